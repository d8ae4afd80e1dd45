#pragma once
// All scenes of the run, found by id, and the start-up check that the graph
// holds together: a broken link in a hand-written table must stop the
// program before anything is shown, not strand a player mid-story.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene.h"

namespace pavis {

class SceneTable {
 public:
  SceneTable() = default;
  explicit SceneTable(std::vector<Scene> scenes) { add(std::move(scenes)); }

  void add(std::vector<Scene> scenes);
  // nullptr when no scene has that id.
  const Scene* find(const std::string& id) const;
  // Throws std::out_of_range naming the id when it is missing.
  const Scene& at(const std::string& id) const;
  std::size_t size() const { return scenes_.size(); }
  // In the order they were added.
  const std::vector<Scene>& scenes() const { return scenes_; }
  // The scene's place in scenes(); throws like at() when it is missing.
  std::size_t indexOf(const std::string& id) const;

  // Every fault of the table, in the author's words; empty when it is sound.
  std::vector<std::string> problems() const;

 private:
  std::vector<Scene> scenes_;
  std::unordered_map<std::string, std::size_t> index_;
  std::vector<std::string> duplicates_;
};

}  // namespace pavis
