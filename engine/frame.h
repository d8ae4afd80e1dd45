#pragma once
// The fixed frame around the two storylines: the title screen, the author's
// notes, the hub that leads into storylines J and K, and the end screen with
// the totals. They are scenes like any other, run by the SceneRunner.

#include <vector>

#include "engine/scene.h"

namespace pavis {

// The ids of the four screens, which the storylines lead back to.
inline constexpr const char* kTitleScreen = "title screen";
inline constexpr const char* kInfoScreen = "info screen";
inline constexpr const char* kHub = "hub";
inline constexpr const char* kEndScreen = "end screen";

// The four screens. The hub leads to J01 and K01, which the storylines
// provide.
std::vector<Scene> frameScreens();

}  // namespace pavis
