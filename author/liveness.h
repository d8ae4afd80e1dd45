#pragma once
// Which variables can still matter at each scene and entry point: those a
// later condition may read before a step overwrites them. The exploration
// forgets the others, so that situations differing only in a value that
// nothing will read again count as one.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene.h"
#include "engine/scene_table.h"
#include "engine/story_state.h"

namespace pavis::author {

// One bit per story variable, and one for the last letter answer.
using VarSet = std::uint16_t;
inline constexpr VarSet kAnswerBit = VarSet{1} << kVarCount;
inline constexpr VarSet bitOf(Var v) { return static_cast<VarSet>(VarSet{1} << static_cast<int>(v)); }

class Liveness {
 public:
  // With `printing`, the variables that line prints count as read where it
  // stands, so that they are kept until it has printed them.
  explicit Liveness(const SceneTable& story, const step::CompositeLine* printing = nullptr);
  // The variables that may still be read on arrival at `target`.
  VarSet liveAt(const Target& target) const;

 private:
  struct Node {
    VarSet reads = 0;   // read before being written
    VarSet writes = 0;  // always written before any read
    std::vector<std::size_t> next;
    VarSet live = 0;
  };
  std::size_t nodeOf(const Target& target) const;
  void summarise(const Scene& scene, EntryPoint point, Node& node) const;

  const SceneTable& story_;
  const step::CompositeLine* printing_;
  std::vector<Node> nodes_;  // three per scene: entry, menu, options
};

}  // namespace pavis::author
