/*
 * Turns short calls into the values a scene table is made of: targets, conditions, steps, menus
 * and the links between scenes. Text comes in as string_view and is copied into a std::string, so
 * a table does not depend on the caller's buffer. Step lists and choices taken by value are moved
 * into place. The helpers build on one another: add, assign and their kin go through apply, and
 * numberMenu starts from what keyMenu returns.
 */
#include "support/scene_dsl.h"

#include <iterator>

namespace pavis::dsl {

Target to(std::string_view id) { return {std::string(id), EntryPoint::Entry}; }
Target menuOf(std::string_view id) { return {std::string(id), EntryPoint::Menu}; }
Target optionsOf(std::string_view id) { return {std::string(id), EntryPoint::Options}; }

Condition is(Var v, Relation r, float constant) { return {v, r, constant, {}}; }
Condition eq(Var v, float c) { return is(v, Relation::Equal, c); }
Condition ne(Var v, float c) { return is(v, Relation::NotEqual, c); }
Condition le(Var v, float c) { return is(v, Relation::LessOrEqual, c); }
Condition ge(Var v, float c) { return is(v, Relation::GreaterOrEqual, c); }
Condition answerIs(std::string_view key) { return {.answerIs = std::string(key)}; }

Step colour(int c) { return {step::Colour{c}}; }
Step blank() { return {step::Blank{}}; }
Step line(std::string_view text) { return {step::Line{std::string(text)}}; }
Step composite(std::string_view first, std::vector<std::pair<Var, std::string>> parts) {
  return {step::CompositeLine{std::string(first), std::move(parts)}};
}
Step option(std::string_view key, std::string_view text) { return {step::Option{std::string(key), std::string(text)}}; }
Step when(Condition c, Steps steps) { return {step::When{std::move(c), std::move(steps)}}; }
Step apply(Effect e) { return {step::Apply{e}}; }
Step add(Var v, float c) { return apply({.op = Effect::Op::Add, .target = v, .constant = c}); }
Step assign(Var v, float c) { return apply({.op = Effect::Op::Assign, .target = v, .constant = c}); }
Step assignDifference(Var target, Var a, Var b) {
  return apply({.op = Effect::Op::AssignDifference, .target = target, .a = a, .b = b});
}
// n shares the constant field with add and assign, and the explicit cast is needed because braces
// reject a narrowing int.
Step assignDraw(Var target, int n) {
  return apply({.op = Effect::Op::AssignDraw, .target = target, .constant = static_cast<float>(n)});
}
Step reseedFromClock() { return apply({.op = Effect::Op::ReseedFromClock}); }
Step clear() { return {step::Clear{}}; }
Step locate(int row, int column) { return {step::Locate{row, column}}; }
Step waitForSpace() { return {step::WaitForSpace{}}; }
Step exitProgram() { return {step::Exit{}}; }

Choice key(std::string_view k, Target t) { return {std::string(k), 0, std::move(t)}; }
// Holds the number both as text and as a value: number(7, t) carries "7" and 7.0, while key(...)
// leaves the value at 0.
Choice number(int n, Target t) { return {std::to_string(n), static_cast<float>(n), std::move(t)}; }
NoMatch again(EntryPoint p) { return {NoMatch::Kind::Again, p, {}}; }
NoMatch continueTo(Target t) { return {NoMatch::Kind::ContinueTo, EntryPoint::Entry, std::move(t)}; }

Steps usualOptions(Steps options) {
  Steps block{colour(9), blank()};
  // The 3 covers the colour and blank already in the block and the closing blank, so two options
  // make five steps.
  block.reserve(options.size() + 3);
  block.insert(block.end(), std::make_move_iterator(options.begin()), std::make_move_iterator(options.end()));
  block.push_back(blank());
  return block;
}

Menu keyMenu(Steps lead, Steps options, std::string_view prompt, std::vector<Choice> choices, NoMatch noMatch) {
  return Menu{.lead = std::move(lead),
              .options = std::move(options),
              .prompt = std::string(prompt),
              .reads = Reads::Answer,
              .blankAfterAnswer = false,
              .choices = std::move(choices),
              .noMatch = std::move(noMatch)};
}

Menu numberMenu(Steps lead, Steps options, std::string_view prompt, std::vector<Choice> choices, NoMatch noMatch) {
  // Starting from keyMenu keeps the other settings the same, so a change to its defaults reaches
  // number menus too.
  Menu menu = keyMenu(std::move(lead), std::move(options), prompt, std::move(choices), std::move(noMatch));
  menu.reads = Reads::NumericAnswer;
  return menu;
}

// Works on its own copy, so a menu passed as an lvalue stays as it was for the caller.
Menu blankAfterAnswer(Menu menu) {
  menu.blankAfterAnswer = true;
  return menu;
}

Next go(Target t) { return {std::nullopt, std::move(t)}; }
Next goIf(Condition c, Target t) { return {std::move(c), std::move(t)}; }

}  // namespace pavis::dsl
