#pragma once
// A scene as a reader meets it, once for each way into it: the last lines
// on the screen before it, its own text, options and prompt as they print
// from that entry point, and where each answer goes. Plain text in UTF-8,
// for a writer or an editor to read the story as the player does.

#include <ostream>

#include "author/exploration.h"
#include "engine/scene_table.h"

namespace pavis::author {

// What the marks of the view mean, to stand once above it.
void writeReadingLegend(std::ostream& out);

// `found` tells the ways no run takes, which are shown and marked so.
void writeReading(const SceneTable& story, const Exploration& found, const Scene& scene, std::ostream& out);

}  // namespace pavis::author
