#pragma once
// One whole run of a story on a console, the same on every host.

#include "console/console.h"
#include "engine/scene_table.h"

namespace pavis {

// A fresh story state, the title screen first, until a step ends the run.
[[noreturn]] void playFromTitle(Console& console, const SceneTable& story);

}  // namespace pavis
