#include "engine/play.h"

#include <utility>

#include "engine/frame.h"
#include "engine/scene_runner.h"
#include "engine/story_state.h"

namespace pavis {

void playFromTitle(Console& console, const SceneTable& story, Clock clock) {
  StoryState state(std::move(clock));
  SceneRunner runner(console, state, story);
  runner.run(Target{kTitleScreen, EntryPoint::Entry});
}

}  // namespace pavis
