#pragma once
// The author's check of a whole story: the start-up check of the scene
// table, then what only a look at every menu and at the whole graph finds.
// Every finding names the scene first and reads as advice to its author.

#include <string>
#include <vector>

#include "engine/scene_table.h"

namespace pavis::author {

// A finding the story keeps on purpose, word for word, and why.
struct IntendedException {
  std::string finding;
  std::string reason;
};

struct CheckReport {
  std::vector<std::string> faults;
  std::vector<IntendedException> kept;    // findings the story means
  std::vector<IntendedException> unused;  // exceptions that no finding matches any more
  bool sound() const { return faults.empty() && unused.empty(); }
};

// Option lines against their keys, prompts against their menus.
std::vector<std::string> menuFindings(const SceneTable& story);
// Reachability from the title screen, waiting in every loop, and the one
// way out through the end screen.
std::vector<std::string> flowFindings(const SceneTable& story);
// All of it, the start-up check first, with the intended ones set aside.
CheckReport checkStory(const SceneTable& story, const std::vector<IntendedException>& intended);

}  // namespace pavis::author
