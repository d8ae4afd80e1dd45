#pragma once
// The run every host's entry makes: the story played on the host's console
// from the title screen until the end screen (or a break key) ends it.

#include "console/console_host.h"
#include "console/time_of_day.h"
#include "engine/scene_table.h"

namespace pavis {

// Checks the host, opens its console, plays `story` with the time of day
// from `clock`, closes the console and tells how the run ended.
RunResult runStory(ConsoleHost& host, const SceneTable& story, const Clock& clock);

}  // namespace pavis
