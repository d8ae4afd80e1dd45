#pragma once
// The two storylines as scene tables, and the whole story the program runs.

#include <vector>

#include "engine/scene.h"
#include "engine/scene_table.h"

namespace pavis {

std::vector<Scene> storylineJ();
std::vector<Scene> storylineK();

// The frame screens and both storylines in one table, unchecked.
SceneTable wholeStory();

}  // namespace pavis
