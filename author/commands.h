#pragma once
// The commands of pavis3-story, each a report on the story written to
// `out`; usage and faults go to `err`. Returns the exit status.

#include <ostream>
#include <string>
#include <vector>

#include "engine/scene_table.h"

namespace pavis::author {

int runCommand(const SceneTable& story, const std::vector<std::string>& args, std::ostream& out,
               std::ostream& err);

}  // namespace pavis::author
