#pragma once
// Storyline J is written in two acts by two authors: act one from the
// midnight phone call to the locked box (J01-J48), act two from the keypad to
// the endings (J49-J83).

#include <vector>

#include "engine/scene.h"

namespace pavis {

Scenes storylineJActOne();
Scenes storylineJActTwo();

}  // namespace pavis
