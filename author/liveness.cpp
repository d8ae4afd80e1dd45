/*
 * Works backwards over a graph with one node for each scene and entry point. The constructor first
 * sums up what a node's own steps read and write, then passes live sets from successors to
 * predecessors until nothing changes. After that liveAt is only a lookup.
 */
#include "author/liveness.h"

#include "author/story_graph.h"

namespace pavis::author {

namespace {

// Also the stride of nodes_: EntryPoint values serve as offsets 0 to 2, so a further entry point
// needs a larger stride.
constexpr std::size_t kPoints = 3;

VarSet readsOf(const Condition& c) { return c.answerIs ? kAnswerBit : bitOf(c.var); }

// Walks one step list in order; `always` is false inside a `when`, whose
// writes may not happen.
struct Walk {
  VarSet& reads;
  VarSet& writes;
  const step::CompositeLine* printing;

  // Counts only variables not yet surely written, so calls must follow the order in which the
  // steps run.
  void read(VarSet vars) { reads |= static_cast<VarSet>(vars & ~writes); }
  void write(VarSet vars, bool always) {
    if (always) writes |= vars;
  }

  void steps(const Steps& list, bool always) {
    for (const Step& s : list) {
      std::visit(
          [&](const auto& a) {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, step::When>) {
              read(readsOf(a.condition));
              steps(a.steps, false);
            } else if constexpr (std::is_same_v<A, step::Apply>) {
              effect(a.effect, always);
            } else if constexpr (std::is_same_v<A, step::CompositeLine>) {
              // Compared by address: the followed line must be the very object in this story's
              // table, not an equal copy.
              if (&a == printing)
                for (const auto& part : a.parts) read(bitOf(part.first));
            }
          },
          s.action);
    }
  }

  void effect(const Effect& e, bool always) {
    switch (e.op) {
      // Adding needs the old value, so the target is read and not marked as overwritten.
      case Effect::Op::Add:
        read(bitOf(e.target));
        break;
      case Effect::Op::AssignDifference:
        read(static_cast<VarSet>(bitOf(e.a) | bitOf(e.b)));
        write(bitOf(e.target), always);
        break;
      case Effect::Op::Assign:
      case Effect::Op::AssignDraw:
        write(bitOf(e.target), always);
        break;
      case Effect::Op::ReseedFromClock:
        break;
    }
  }
};

}  // namespace

Liveness::Liveness(const SceneTable& story, const step::CompositeLine* printing) : story_(story), printing_(printing) {
  const std::vector<Scene>& scenes = story.scenes();
  nodes_.resize(scenes.size() * kPoints);
  for (std::size_t i = 0; i < scenes.size(); ++i)
    for (std::size_t p = 0; p < kPoints; ++p) summarise(scenes[i], static_cast<EntryPoint>(p), nodes_[i * kPoints + p]);
  // Backwards to a fixed point: what a successor may read is live here
  // unless this node always writes it first.
  for (bool changed = true; changed;) {
    changed = false;
    for (Node& n : nodes_) {
      VarSet later = 0;
      for (const std::size_t s : n.next) later |= nodes_[s].live;
      // With reads 001, writes 010 and later 110, live becomes 101. Sets start empty and only
      // grow, so the loop ends.
      const auto live = static_cast<VarSet>(n.reads | (later & ~n.writes));
      changed = changed || live != n.live;
      n.live = live;
    }
  }
}

// Scene index 4 at point 2 gives node 14. The scene must exist, which both callers check with find
// first.
std::size_t Liveness::nodeOf(const Target& target) const {
  return story_.indexOf(target.scene) * kPoints + static_cast<std::size_t>(target.point);
}

VarSet Liveness::liveAt(const Target& target) const {
  return story_.find(target.scene) ? nodes_[nodeOf(target)].live : 0;
}

void Liveness::summarise(const Scene& scene, EntryPoint point, Node& node) const {
  Walk walk{node.reads, node.writes, printing_};
  for (const Steps* steps : stepsFrom(scene, point)) walk.steps(*steps, true);
  if (scene.menu) {
    // The answer is read and then matched: the old one is gone.
    walk.write(scene.menu->reads == Reads::Answer ? kAnswerBit : bitOf(Var::NumericAnswer), true);
  } else {
    // Every condition counts as read, even one that an earlier match would keep from being tested.
    for (const Next& n : scene.next)
      if (n.condition) walk.read(readsOf(*n.condition));
  }
  for (const Way& w : waysOut(scene))
    if (story_.find(w.to.scene)) node.next.push_back(nodeOf(w.to));
}

}  // namespace pavis::author
