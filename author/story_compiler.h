#pragma once
// The story compiler: story files in, the checked scene records out as C++.
// Every check the author's `check` makes runs here, so a story with a fault
// never builds; each fault names its file, line and column, then the scene.

#include <ostream>
#include <string>
#include <vector>

#include "author/story_check.h"
#include "author/story_source.h"

namespace pavis::author {

// The faults of the story the files make, each at its place; empty when it
// builds. A finding the files keep on purpose is no fault, and one they keep
// that no longer turns up is.
std::vector<std::string> compileFaults(const StorySource& source);

// Reads, checks and writes: 0 with the records on `out`, or 1 with every
// fault on `err` and nothing on `out`.
int compileStory(const std::vector<StoryFile>& files, std::ostream& out, std::ostream& err);

}  // namespace pavis::author
