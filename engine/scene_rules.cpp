/*
 * Turns a scene and an entry point into its step lists, and an answer into a choice or a fallback
 * target. The lists and the choice point into the records passed in, which must outlive them.
 */
#include "engine/scene_rules.h"

namespace pavis {

StepLists stepsFrom(const Scene& scene, EntryPoint point) {
  StepLists lists;
  if (point == EntryPoint::Entry) lists.add(scene.steps);
  if (scene.menu) {
    if (point != EntryPoint::Options) lists.add(scene.menu->lead);
    lists.add(scene.menu->options);
  }
  return lists;
}

void applyEffect(StoryState& state, const Effect& e) {
  switch (e.op) {
    case Effect::Op::Add:
      state.add(e.target, e.constant);
      break;
    case Effect::Op::Assign:
      state.assign(e.target, e.constant);
      break;
    case Effect::Op::AssignDifference:
      state.assignDifference(e.target, e.a, e.b);
      break;
    case Effect::Op::AssignDraw:
      // The cast drops any fraction; a constant of 6 draws a whole number from 1 to 6.
      state.assignDraw(e.target, static_cast<int>(e.constant));
      break;
    case Effect::Op::ReseedFromClock:
      state.reseedFromClock();
      break;
  }
}

const Choice* matchingChoice(const Menu& menu, const std::string& answer, const StoryState& state) {
  for (const Choice& c : menu.choices) {
    // A numeric answer is taken from the state, so setAnswer() must have run before this call.
    const bool equal =
        menu.reads == Reads::Answer ? c.key == answer : state.compare(Var::NumericAnswer, Relation::Equal, c.number);
    if (equal) return &c;
  }
  return nullptr;
}

Target unmatchedTarget(const Scene& scene, const Menu& menu) {
  if (menu.noMatch.kind == NoMatch::Kind::ContinueTo) return menu.noMatch.target;
  return {scene.id, menu.noMatch.point};
}

}  // namespace pavis
