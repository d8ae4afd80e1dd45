#pragma once
// The exploration as an author reads it: every ending with the scores it
// can show and the shortest answers to each end of the range, the keys no
// path can use, and the scenes no path reaches.

#include <ostream>

#include "author/exploration.h"
#include "engine/scene_table.h"

namespace pavis::author {

void writePaths(const SceneTable& story, const Exploration& found, std::ostream& out);

}  // namespace pavis::author
