// Storyline J as one table: act one followed by act two.

#include <iterator>

#include "story/story.h"
#include "story/storyline_j_parts.h"

namespace pavis {

std::vector<Scene> storylineJ() {
  std::vector<Scene> scenes = storylineJActOne();
  std::vector<Scene> actTwo = storylineJActTwo();
  scenes.insert(scenes.end(), std::make_move_iterator(actTwo.begin()),
                std::make_move_iterator(actTwo.end()));
  return scenes;
}

}  // namespace pavis
