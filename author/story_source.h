#pragma once
// Story files: the text an author writes, read into scene records. Each file
// holds one storyline (or the frame): its name, then its scenes. Every record
// keeps the place in the file it was written at, so that a fault found in it
// later can point there, as a compiler points at a line.
//
// The format is described in docs/story-format.md.

#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "author/story_check.h"
#include "engine/scene.h"
#include "engine/scene_table.h"

namespace pavis::author {

struct Place {
  std::string file;
  int line = 0;
  int column = 0;  // in characters, from 1
};

// "story/storyline_j.story:123:5: J20: the fault"; the scene is left out
// where the fault lies outside any.
std::string placed(const Place& place, const std::string& scene, const std::string& what);

// A fault in the text of a story file, at its place.
class StoryFault : public std::runtime_error {
 public:
  StoryFault(const Place& place, const std::string& scene, const std::string& what)
      : std::runtime_error(placed(place, scene, what)) {}
};

struct StoryFile {
  std::string path;  // as faults name it
  std::string text;  // UTF-8
};

// The story the files make, and where each of its records was written.
struct StorySource {
  SceneTable story;
  std::unordered_map<const void*, Place> places;  // a step, key, next or menu
  std::unordered_map<std::string, Place> scenePlaces;
  Place startPlace;
  std::vector<IntendedException> intended;
  std::vector<Place> intendedPlaces;  // one for each
};

// Reads the files in order into one table, each under its storyline. Throws
// StoryFault at the first fault of the text; the table's own checks are the
// caller's to run.
StorySource readStory(const std::vector<StoryFile>& files);

}  // namespace pavis::author
