#pragma once
// The story compiler's output: a scene table written out as C++ source of
// constant records (engine/story_records.h), which the program is built
// with.

#include <ostream>
#include <vector>

#include "author/story_check.h"
#include "engine/scene_table.h"

namespace pavis::author {

// Defines `const records::StoryRecords& pavis::compiledStory()`.
void writeRecords(const SceneTable& story, const std::vector<IntendedException>& intended, std::ostream& out);

}  // namespace pavis::author
