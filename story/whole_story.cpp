/*
 * Builds the scene table from the compiled story and filters it by storyline name into scene
 * lists, kept in table order; each list call builds the whole table again.
 */
#include "story/story.h"

namespace pavis {

namespace {

std::vector<Scene> storyline(const std::string& name) {
  SceneTable story = wholeStory();
  std::vector<Scene> scenes;
  for (const Scene& s : story.scenes())
    if (story.storylineOf(s.id) == name) scenes.push_back(s);
  return scenes;
}

}  // namespace

SceneTable wholeStory() { return records::tableOf(compiledStory()); }

std::vector<Scene> frameScreens() { return storyline("frame"); }
std::vector<Scene> storylineJ() { return storyline("J"); }
std::vector<Scene> storylineK() { return storyline("K"); }

}  // namespace pavis
