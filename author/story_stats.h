#pragma once
// How big each storyline is: scenes, menus, keys, printed lines and words.

#include <map>
#include <string>

#include "engine/scene_table.h"

namespace pavis::author {

struct StorylineSize {
  std::size_t scenes = 0, menus = 0, keys = 0, lines = 0, words = 0;
  friend bool operator==(const StorylineSize&, const StorylineSize&) = default;
};

// By storyline: "J", "K" and "frame".
std::map<std::string, StorylineSize> storylineSizes(const SceneTable& story);

}  // namespace pavis::author
