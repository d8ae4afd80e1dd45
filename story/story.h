#pragma once
// The story the program runs: the frame and the two storylines, compiled in
// from the story files (story/*.story) by the build.

#include <vector>

#include "engine/scene.h"
#include "engine/scene_table.h"
#include "engine/story_records.h"

namespace pavis {

// The frame's screens, by the names the story files give them; the tests and
// the author's tools look for them.
inline constexpr const char* kTitleScreen = "title screen";
inline constexpr const char* kInfoScreen = "info screen";
inline constexpr const char* kHub = "hub";
inline constexpr const char* kEndScreen = "end screen";

// The story files' records, compiled in by the build.
const records::StoryRecords& compiledStory();

// The whole story, each storyline under its name, starting where the frame
// says.
SceneTable wholeStory();

// The scenes of one part each, in the order the files give them.
std::vector<Scene> frameScreens();
std::vector<Scene> storylineJ();
std::vector<Scene> storylineK();

}  // namespace pavis
