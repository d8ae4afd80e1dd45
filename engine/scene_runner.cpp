#include "engine/scene_runner.h"

#include <stdexcept>
#include <variant>

#include "engine/scene_rules.h"

namespace pavis {

RunOutcome SceneRunner::run(Target start) {
  for (Target current = std::move(start); !ended_;) current = enter(current);
  return RunOutcome::Finished;
}

Target SceneRunner::enter(const Target& target) {
  const Scene& scene = scenes_.at(target.scene);
  if (target.point != EntryPoint::Entry && !scene.menu)
    throw std::logic_error("scene " + scene.id + " has no menu to enter");
  // No colour is restored anywhere: a lead line without a colour of its own
  // takes whatever colour the output before it left.
  for (const Steps* steps : stepsFrom(scene, target.point)) runSteps(*steps);
  if (ended_) return {};
  return scene.menu ? ask(scene, *scene.menu) : nextOf(scene);
}

// Up to the step that ends the run, if one does.
void SceneRunner::runSteps(const Steps& steps) {
  for (auto s = steps.begin(); s != steps.end() && !ended_; ++s) runStep(*s);
}

void SceneRunner::runStep(const Step& s) {
  std::visit([this](const auto& action) { perform(action); }, s.action);
}

void SceneRunner::perform(const step::Colour& s) { console_.setColor(s.colour); }
void SceneRunner::perform(const step::Blank&) { console_.printLine(""); }
void SceneRunner::perform(const step::Line& s) { console_.printLine(s.text); }
void SceneRunner::perform(const step::Option& s) { console_.printLine(s.text); }
void SceneRunner::perform(const step::Apply& s) { applyEffect(state_, s.effect); }
void SceneRunner::perform(const step::Clear&) { console_.clear(); }
void SceneRunner::perform(const step::Locate& s) { console_.locate(s.row, s.column); }
void SceneRunner::perform(const step::WaitForSpace&) { waitForSpace(); }
void SceneRunner::perform(const step::Exit&) { ended_ = true; }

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
  const Choice* chosen = matchingChoice(menu, answer_, state_);
  return chosen ? chosen->target : unmatchedTarget(scene, menu);
}

}  // namespace pavis
