/*
 * Builds engine scenes from flat constant tables by following the ranges and indexes between them.
 * tableOf() walks the storylines, has a Builder make each scene with its steps, menu and next
 * scenes, adds them under the storyline's name and sets the start last. A range or index is
 * followed as given, so it must lie inside its table.
 */
#include "engine/story_records.h"

#include <utility>
#include <vector>

namespace pavis::records {

namespace {

class Builder {
 public:
  explicit Builder(const StoryRecords& story) : story_(story) {}

  Scene scene(const SceneRecord& r) const {
    Scene s{r.id, steps(r.steps), std::nullopt, {}};
    if (r.menu != kNoMenu) s.menu = menu(story_.menus.data[r.menu]);
    s.next.reserve(r.next.count);
    for (const NextRecord& n : in(story_.nexts, r.next)) {
      Next next{std::nullopt, target(n.target)};
      if (n.conditional) next.condition = condition(n.condition);
      s.next.push_back(std::move(next));
    }
    return s;
  }

 private:
  template <typename T>
  struct Slice {
    const T* first;
    const T* last;
    const T* begin() const { return first; }
    const T* end() const { return last; }
  };
  // A first of 4 and a count of 3 give records 4, 5 and 6; a count of 0 gives an empty loop.
  template <typename T>
  static Slice<T> in(const Table<T>& table, Range range) {
    return {table.data + range.first, table.data + range.first + range.count};
  }

  static Target target(const TargetRecord& t) { return {t.scene, t.point}; }

  static Condition condition(const ConditionRecord& c) {
    Condition out{c.var, c.relation, c.constant, std::nullopt};
    // Stays unset for a null pointer. Once set, SceneRunner::holds compares the letter answer and
    // ignores the variable.
    if (c.answerIs) out.answerIs = c.answerIs;
    return out;
  }

  // Calls step(), which calls back here for a When's children, so nested lists are built to their
  // full depth. A When's range must not take in the When itself, or this would not end.
  Steps steps(Range range) const {
    Steps out;
    out.reserve(range.count);
    for (const StepRecord& r : in(story_.steps, range)) out.push_back(step(r));
    return out;
  }

  Step step(const StepRecord& r) const {
    switch (r.kind) {
      case StepKind::Colour:
        return {step::Colour{r.x}};
      case StepKind::Blank:
        return {step::Blank{}};
      case StepKind::Line:
        return {step::Line{r.text}};
      // The children here are a range of the parts table, while for a When they are a range of the
      // steps table.
      case StepKind::CompositeLine: {
        step::CompositeLine line{r.text, {}};
        line.parts.reserve(r.children.count);
        for (const PartRecord& p : in(story_.parts, r.children)) line.parts.emplace_back(p.var, p.text);
        return {std::move(line)};
      }
      case StepKind::Apply:
        return {step::Apply{r.effect}};
      case StepKind::When:
        return {step::When{condition(r.condition), steps(r.children)}};
      case StepKind::Option:
        return {step::Option{r.key, r.text}};
      case StepKind::Clear:
        return {step::Clear{}};
      case StepKind::Locate:
        return {step::Locate{r.x, r.y}};
      case StepKind::WaitForSpace:
        return {step::WaitForSpace{}};
      case StepKind::Exit:
        return {step::Exit{}};
    }
    return {step::Blank{}};  // unreachable: the switch names every kind
  }

  // Both no-match fallbacks are copied; unmatchedTarget() later reads the point or the target,
  // depending on the kind.
  Menu menu(const MenuRecord& r) const {
    Menu m{.lead = steps(r.lead),
           .options = steps(r.options),
           .prompt = r.prompt,
           .reads = r.reads,
           .blankAfterAnswer = r.blankAfterAnswer,
           .choices = {},
           .noMatch = {r.noMatch, r.againAt, target(r.continueTo)}};
    m.choices.reserve(r.choices.count);
    for (const ChoiceRecord& c : in(story_.choices, r.choices))
      m.choices.push_back({c.key, c.number, target(c.target)});
    return m;
  }

  const StoryRecords& story_;
};

}  // namespace

SceneTable tableOf(const StoryRecords& story) {
  const Builder builder(story);
  SceneTable table;
  for (std::size_t i = 0; i < story.storylines.size; ++i) {
    const StorylineRecord& line = story.storylines.data[i];
    std::vector<Scene> scenes;
    scenes.reserve(line.scenes.count);
    for (std::uint32_t k = 0; k < line.scenes.count; ++k)
      scenes.push_back(builder.scene(story.scenes.data[line.scenes.first + k]));
    table.add(std::move(scenes), line.name);
  }
  table.setStart({story.start.scene, story.start.point});
  return table;
}

}  // namespace pavis::records
