// Storyline J as one table: act one followed by act two.

#include "engine/scene_dsl.h"
#include "story/story.h"
#include "story/storyline_j_parts.h"

namespace pavis {

std::vector<Scene> storylineJ() { return dsl::chapters({storylineJActOne, storylineJActTwo}); }

}  // namespace pavis
