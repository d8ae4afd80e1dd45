#pragma once
// The rules of running a scene that need no console: which step lists run
// from each entry point, what an effect does to the story state, which
// choice an answer matches and where an unmatched one leads. The
// SceneRunner follows them, and so do the author's tools that follow every
// path at once, so the two can never disagree.

#include <array>
#include <cstddef>
#include <string>

#include "engine/scene.h"
#include "engine/story_state.h"

namespace pavis {

// At most three step lists, in the order they run. Held in place: the runner
// asks for them at every scene it enters.
class StepLists {
 public:
  void add(const Steps& steps) { lists_[count_++] = &steps; }
  const Steps* const* begin() const { return lists_.data(); }
  const Steps* const* end() const { return lists_.data() + count_; }

 private:
  std::array<const Steps*, 3> lists_{};
  std::size_t count_ = 0;
};

// The steps that run each time the scene is entered at `point`, in order:
// its own steps from the top only, its lead lines unless entered at the
// option block, then the option block.
StepLists stepsFrom(const Scene& scene, EntryPoint point);

void applyEffect(StoryState& state, const Effect& effect);

// First choice in table order; letter keys byte for byte against `answer`,
// numeric keys as numbers against the number read, so 1 and 1.0 are the
// same answer. nullptr when none matches.
const Choice* matchingChoice(const Menu& menu, const std::string& answer, const StoryState& state);

// Where a menu's scene goes on when no choice matches: on to the no-match
// target, or into itself again.
Target unmatchedTarget(const Scene& scene, const Menu& menu);

}  // namespace pavis
