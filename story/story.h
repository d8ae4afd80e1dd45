#pragma once
// The two storylines as scene tables.

#include <vector>

#include "engine/scene.h"

namespace pavis {

std::vector<Scene> storylineJ();
std::vector<Scene> storylineK();

}  // namespace pavis
