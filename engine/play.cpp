/*
 * Runs a story from its start scene to its outcome, on state built for that one call.
 */
#include "engine/play.h"

#include <utility>

#include "engine/scene_runner.h"
#include "engine/story_state.h"

namespace pavis {

RunOutcome playFromTitle(Console& console, const SceneTable& story, Clock clock) {
  StoryState state(std::move(clock));
  SceneRunner runner(console, state, story);
  return runner.run(story.start());
}

}  // namespace pavis
