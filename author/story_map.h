#pragma once
// The scene graph as Graphviz DOT: scenes as nodes with their id and first
// words, the frame and the two storylines in clusters, keys, unmatched
// answers, repeats and conditions each drawn their own way, and every ending
// marked with the scores it can show.

#include <ostream>

#include "author/exploration.h"
#include "engine/scene_table.h"

namespace pavis::author {

void writeMap(const SceneTable& story, const Exploration& found, std::ostream& out);

}  // namespace pavis::author
