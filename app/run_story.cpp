/*
 * Hands runOn a callback that plays the story from its title on the host's console.
 */
#include "app/run_story.h"

#include "engine/play.h"

namespace pavis {

RunResult runStory(ConsoleHost& host, const SceneTable& story, const Clock& clock) {
  return runOn(host, [&](Console& console) { return playFromTitle(console, story, clock); });
}

}  // namespace pavis
