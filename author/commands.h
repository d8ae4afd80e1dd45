#pragma once
// The commands of pavis3-story, each a report on the story written to
// `out`; usage and faults go to `err`. Returns the exit status.

#include <ostream>
#include <string>
#include <vector>

#include "author/story_check.h"
#include "engine/scene_table.h"

namespace pavis::author {

// The story, and the findings of the check it keeps on purpose.
struct Subject {
  const SceneTable& story;
  const std::vector<IntendedException>& intended;
};

int runCommand(const Subject& subject, const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace pavis::author
