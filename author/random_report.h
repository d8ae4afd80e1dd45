#pragma once
// Random playthroughs as an author reads them: the size of each storyline,
// the time taken, each ending's share and scores, how often each scene and
// key came up, the longest run and a sample transcript.

#include <ostream>

#include "author/playthroughs.h"
#include "engine/scene_table.h"

namespace pavis::author {

void writeRandomRuns(const SceneTable& story, const PlayOptions& options, std::ostream& out);

}  // namespace pavis::author
