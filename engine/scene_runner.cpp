#include "engine/scene_runner.h"

#include <stdexcept>
#include <variant>

#include "console/program_end.h"

namespace pavis {

void SceneRunner::run(Target start) {
  for (Target current = std::move(start);;) current = enter(current);
}

Target SceneRunner::enter(const Target& target) {
  const Scene& scene = scenes_.at(target.scene);
  if (target.point != EntryPoint::Entry && !scene.menu)
    throw std::logic_error("scene " + scene.id + " has no menu to enter");
  if (target.point == EntryPoint::Entry) {
    runSteps(scene.steps);
    if (!scene.menu) return nextOf(scene);
  }
  const Menu& menu = *scene.menu;
  // No colour is restored anywhere: a lead line without a colour of its own
  // takes whatever colour the output before it left.
  if (target.point != EntryPoint::Options) runSteps(menu.lead);
  runSteps(menu.options);
  return ask(scene, menu);
}

void SceneRunner::runSteps(const Steps& steps) {
  for (const Step& s : steps) runStep(s);
}

void SceneRunner::runStep(const Step& s) {
  std::visit([this](const auto& action) { perform(action); }, s.action);
}

void SceneRunner::perform(const step::Colour& s) { console_.setColor(s.colour); }
void SceneRunner::perform(const step::Blank&) { console_.printLine(""); }
void SceneRunner::perform(const step::Line& s) { console_.printLine(s.text); }
void SceneRunner::perform(const step::Option& s) { console_.printLine(s.text); }
void SceneRunner::perform(const step::Apply& s) { apply(s.effect); }
void SceneRunner::perform(const step::Clear&) { console_.clear(); }
void SceneRunner::perform(const step::Locate& s) { console_.locate(s.row, s.column); }
void SceneRunner::perform(const step::WaitForSpace&) { waitForSpace(); }
void SceneRunner::perform(const step::Exit&) { throw ProgramExit{RunOutcome::Finished}; }

// The condition is read now, with the values the variables have reached.
void SceneRunner::perform(const step::When& s) {
  if (holds(s.condition)) runSteps(s.steps);
}

// One line from its pieces: the texts printed as they come, a number between
// each two, and the last text ends the line.
void SceneRunner::perform(const step::CompositeLine& s) {
  const std::string* text = &s.first;
  for (const auto& [var, following] : s.parts) {
    console_.print(*text);
    console_.printNumber(state_.get(var));
    text = &following;
  }
  console_.printLine(*text);
}

void SceneRunner::apply(const Effect& e) {
  switch (e.op) {
    case Effect::Op::Add: state_.add(e.target, e.constant); break;
    case Effect::Op::Assign: state_.assign(e.target, e.constant); break;
    case Effect::Op::AssignDifference: state_.assignDifference(e.target, e.a, e.b); break;
    case Effect::Op::AssignDraw:
      state_.assignDraw(e.target, static_cast<int>(e.constant));
      break;
    case Effect::Op::ReseedFromClock: state_.reseedFromClock(); break;
  }
}

bool SceneRunner::holds(const Condition& c) const {
  if (c.answerIs) return answer_ == *c.answerIs;
  return state_.compare(c.var, c.relation, c.constant);
}

// Blocks in the kernel until a key comes, then takes it; only a space ends
// the wait, every other key is dropped.
void SceneRunner::waitForSpace() {
  for (;;) {
    console_.waitForKey();
    if (console_.pollKey() == " ") break;
  }
}

Target SceneRunner::nextOf(const Scene& scene) const {
  for (const Next& n : scene.next)
    if (!n.condition || holds(*n.condition)) return n.target;
  throw std::logic_error("scene " + scene.id + " leads nowhere");
}

Target SceneRunner::ask(const Scene& scene, const Menu& menu) {
  if (menu.reads == Reads::Answer) {
    answer_ = console_.inputLine(menu.prompt);
  } else {
    state_.setAnswer(console_.inputNumber(menu.prompt));
  }
  if (menu.blankAfterAnswer) console_.printLine("");
  if (const Choice* chosen = match(menu)) return chosen->target;
  if (menu.noMatch.kind == NoMatch::Kind::ContinueTo) return menu.noMatch.target;
  return {scene.id, menu.noMatch.point};
}

// First key in table order; letter keys byte for byte, numeric keys as
// numbers, so 1 and 1.0 are the same answer.
const Choice* SceneRunner::match(const Menu& menu) const {
  for (const Choice& c : menu.choices) {
    const bool equal = menu.reads == Reads::Answer
                           ? c.key == answer_
                           : state_.compare(Var::NumericAnswer, Relation::Equal, c.number);
    if (equal) return &c;
  }
  return nullptr;
}

}  // namespace pavis
