#pragma once
// Every line built from numbers, printed as the player would see it with
// each kind of value it can take: the least and the greatest, 0, 1, a
// negative one, and the value of a run that never set what it counts. Each
// comes with a shortest answer sequence to it and where its values were set
// on the way.

#include <ostream>

#include "engine/scene_table.h"

namespace pavis::author {

void writeNumbers(const SceneTable& story, float bound, std::ostream& out);

}  // namespace pavis::author
