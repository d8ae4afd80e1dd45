#pragma once
// For every scene and entry point, where the story can come from and what
// the variables its lines and conditions read can hold on arrival, so that
// a writer can check that the scene reads right from every arrival.

#include <ostream>

#include "author/exploration.h"
#include "engine/scene_table.h"

namespace pavis::author {

void writeArrivals(const SceneTable& story, const Exploration& found, float scoreBound, std::ostream& out);

}  // namespace pavis::author
