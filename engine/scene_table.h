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
  // A fault of the table, and the record it lies in: a step, a key, a next
  // or a menu of the scene it names; nullptr for the scene as a whole.
  struct Fault {
    std::string text;
    const void* record = nullptr;
  };

  SceneTable() = default;
  explicit SceneTable(std::vector<Scene> scenes) { add(std::move(scenes)); }

  // The scenes of one storyline (or the frame), named so that the author's
  // tools can tell the storylines apart.
  void add(std::vector<Scene> scenes, const std::string& storyline = "");
  // nullptr when no scene has that id.
  const Scene* find(const std::string& id) const;
  // Throws std::out_of_range naming the id when it is missing.
  const Scene& at(const std::string& id) const;
  std::size_t size() const { return scenes_.size(); }
  // In the order they were added.
  const std::vector<Scene>& scenes() const { return scenes_; }
  // The scene's place in scenes(); throws like at() when it is missing.
  std::size_t indexOf(const std::string& id) const;
  // The storyline the scene was added with; empty for none or no scene.
  const std::string& storylineOf(const std::string& id) const;

  // Where a run begins: the scene named, else the first one added.
  Target start() const;
  void setStart(Target start) { start_ = std::move(start); }

  // Every fault of the table, in the author's words; empty when it is sound.
  std::vector<std::string> problems() const;
  std::vector<Fault> faults() const;

 private:
  std::vector<Scene> scenes_;
  std::vector<std::string> storylines_;  // one for each scene
  Target start_;
  std::unordered_map<std::string, std::size_t> index_;
  std::vector<std::string> duplicates_;
};

}  // namespace pavis
