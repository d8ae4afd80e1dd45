#pragma once
// The two storylines as scene tables, and the whole story the program runs.

#include <vector>

#include "engine/scene.h"
#include "engine/scene_table.h"
#include "engine/story_records.h"

namespace pavis {

std::vector<Scene> storylineJ();
std::vector<Scene> storylineK();

// The story files' records, compiled in by the build.
const records::StoryRecords& compiledStory();

// The frame screens and both storylines in one table, unchecked.
SceneTable wholeStory();

}  // namespace pavis
