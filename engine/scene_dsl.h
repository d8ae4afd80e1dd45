#pragma once
// Short constructors for writing scene tables by hand, so that a scene reads
// almost like its outline:
//
//   Scene{"J03", {add(score, -1), colour(10), blank(), line("..."), blank()},
//         std::nullopt, {go(menuOf("J01"))}}
//   Scene{"J13", {add(score, 1), colour(10), blank(), line("...")},
//         keyMenu({}, usualOptions({option("J", " J = ..."), option("K", " K = ...")}),
//                 " ( J, K ) : ", {key("J", to("J15")), key("K", to("J14"))},
//                 again(EntryPoint::Entry)),
//         {}}

#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene.h"

namespace pavis::dsl {

inline constexpr Var score = Var::Score, tally = Var::Tally, poolStart = Var::PoolStart,
                     draw = Var::Draw, pool = Var::Pool, flagA = Var::FlagA, flagB = Var::FlagB,
                     flagC = Var::FlagC, repeatCount = Var::RepeatCount,
                     numericAnswer = Var::NumericAnswer;

// --- targets ---------------------------------------------------------------
inline Target to(std::string id) { return {std::move(id), EntryPoint::Entry}; }
inline Target menuOf(std::string id) { return {std::move(id), EntryPoint::Menu}; }
inline Target optionsOf(std::string id) { return {std::move(id), EntryPoint::Options}; }

// --- conditions ------------------------------------------------------------
inline Condition is(Var v, Relation r, float constant) { return {v, r, constant, {}}; }
inline Condition eq(Var v, float c) { return is(v, Relation::Equal, c); }
inline Condition ne(Var v, float c) { return is(v, Relation::NotEqual, c); }
inline Condition le(Var v, float c) { return is(v, Relation::LessOrEqual, c); }
inline Condition ge(Var v, float c) { return is(v, Relation::GreaterOrEqual, c); }
inline Condition answerIs(std::string key) { return {.answerIs = std::move(key)}; }

// --- steps -----------------------------------------------------------------
inline Step colour(int c) { return {step::Colour{c}}; }
inline Step blank() { return {step::Blank{}}; }
inline Step line(std::string text) { return {step::Line{std::move(text)}}; }
inline Step composite(std::string first, std::vector<std::pair<Var, std::string>> parts) {
  return {step::CompositeLine{std::move(first), std::move(parts)}};
}
inline Step option(std::string key, std::string text) {
  return {step::Option{std::move(key), std::move(text)}};
}
inline Step when(Condition c, Steps steps) { return {step::When{std::move(c), std::move(steps)}}; }
inline Step apply(Effect e) { return {step::Apply{e}}; }
inline Step add(Var v, float c) { return apply({.op = Effect::Op::Add, .target = v, .constant = c}); }
inline Step assign(Var v, float c) {
  return apply({.op = Effect::Op::Assign, .target = v, .constant = c});
}
inline Step assignDifference(Var target, Var a, Var b) {
  return apply({.op = Effect::Op::AssignDifference, .target = target, .a = a, .b = b});
}
inline Step assignDraw(Var target, int n) {
  return apply({.op = Effect::Op::AssignDraw, .target = target, .constant = static_cast<float>(n)});
}
inline Step reseedFromClock() { return apply({.op = Effect::Op::ReseedFromClock}); }
inline Step clear() { return {step::Clear{}}; }
inline Step locate(int row, int column) { return {step::Locate{row, column}}; }
inline Step waitForSpace() { return {step::WaitForSpace{}}; }
inline Step exitProgram() { return {step::Exit{}}; }

// --- menus -----------------------------------------------------------------
inline Choice key(std::string k, Target t) { return {std::move(k), 0, std::move(t)}; }
inline Choice number(int n, Target t) {
  return {std::to_string(n), static_cast<float>(n), std::move(t)};
}
inline NoMatch again(EntryPoint p) { return {NoMatch::Kind::Again, p, {}}; }
inline NoMatch continueTo(Target t) { return {NoMatch::Kind::ContinueTo, EntryPoint::Entry, std::move(t)}; }

// The option block most menus share: colour 9, a blank line, the option
// lines, and a blank line before the prompt.
inline Steps usualOptions(Steps options) {
  Steps block{colour(9), blank()};
  block.reserve(options.size() + 3);
  block.insert(block.end(), std::make_move_iterator(options.begin()), std::make_move_iterator(options.end()));
  block.push_back(blank());
  return block;
}

// A menu that reads a typed key (a letter, a word, `$`) and matches it byte
// for byte against its choices.
inline Menu keyMenu(Steps lead, Steps options, std::string prompt, std::vector<Choice> choices,
                    NoMatch noMatch) {
  return Menu{.lead = std::move(lead),
              .options = std::move(options),
              .prompt = std::move(prompt),
              .reads = Reads::Answer,
              .blankAfterAnswer = false,
              .choices = std::move(choices),
              .noMatch = std::move(noMatch)};
}
// A menu that reads a number and matches it against its number(...) choices.
inline Menu numberMenu(Steps lead, Steps options, std::string prompt,
                       std::vector<Choice> choices, NoMatch noMatch) {
  Menu menu = keyMenu(std::move(lead), std::move(options), std::move(prompt), std::move(choices),
                      std::move(noMatch));
  menu.reads = Reads::NumericAnswer;
  return menu;
}
// The menu as given, printing a blank line once the answer is read.
inline Menu blankAfterAnswer(Menu menu) {
  menu.blankAfterAnswer = true;
  return menu;
}

// --- what follows a scene without a menu -----------------------------------
inline Next go(Target t) { return {std::nullopt, std::move(t)}; }
inline Next goIf(Condition c, Target t) { return {std::move(c), std::move(t)}; }

// --- storylines -------------------------------------------------------------
// A storyline is written as chapters, each a function returning its scenes.
using Chapter = Scenes (*)();
// The scenes of every chapter, one chapter after the other.
inline std::vector<Scene> chapters(std::initializer_list<Chapter> parts) {
  std::vector<Scene> scenes;
  for (const Chapter part : parts) {
    Scenes more = part();
    scenes.insert(scenes.end(), std::make_move_iterator(more.begin()),
                  std::make_move_iterator(more.end()));
  }
  return scenes;
}

}  // namespace pavis::dsl
