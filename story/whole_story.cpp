#include "engine/frame.h"
#include "story/story.h"

namespace pavis {

SceneTable wholeStory() {
  SceneTable table;
  table.add(frameScreens());
  table.add(storylineJ());
  table.add(storylineK());
  return table;
}

}  // namespace pavis
