#include "author/exploration.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>
#include <unordered_map>

#include "author/liveness.h"
#include "author/story_model.h"
#include "story/story.h"

namespace pavis::author {

namespace {

constexpr std::uint32_t kNoParent = UINT32_MAX;

// A counter is only ever set or counted up; past the largest constant it is
// compared with, every comparison answers the same, so one value stands for
// all larger ones.
std::array<std::optional<float>, kVarCount> counterCaps(const SceneTable& story) {
  std::array<bool, kVarCount> counter{};
  std::array<float, kVarCount> largest{};
  counter.fill(true);
  const auto compared = [&](const Condition& c) {
    if (!c.answerIs) largest[static_cast<std::size_t>(c.var)] =
        std::max(largest[static_cast<std::size_t>(c.var)], c.constant);
  };
  for (const Scene& s : story.scenes()) {
    forEachActionOf(s, [&](const auto& a) {
      using A = std::decay_t<decltype(a)>;
      if constexpr (std::is_same_v<A, step::When>) compared(a.condition);
      if constexpr (std::is_same_v<A, step::Apply>) {
        const Effect& e = a.effect;
        const bool countsUp = e.op == Effect::Op::Assign || (e.op == Effect::Op::Add && e.constant > 0);
        if (!countsUp) counter[static_cast<std::size_t>(e.target)] = false;
        if (e.op == Effect::Op::AssignDifference)
          counter[static_cast<std::size_t>(e.a)] = counter[static_cast<std::size_t>(e.b)] = false;
      }
    });
    for (const Next& n : s.next)
      if (n.condition) compared(*n.condition);
  }
  counter[static_cast<std::size_t>(Var::NumericAnswer)] = false;  // typed, not counted
  std::array<std::optional<float>, kVarCount> caps;
  for (std::size_t i = 0; i < kVarCount; ++i)
    if (counter[i]) caps[i] = largest[i] + 1;
  return caps;
}

struct Key {
  std::uint32_t scene = 0;
  EntryPoint point = EntryPoint::Entry;
  std::uint8_t answer = 0;
  Values values{};
  bool operator==(const Key& o) const {
    return scene == o.scene && point == o.point && answer == o.answer &&
           std::memcmp(values.data(), o.values.data(), sizeof(Values)) == 0;
  }
};

struct KeyHash {
  std::size_t operator()(const Key& k) const {
    std::size_t h = k.scene * 3 + static_cast<std::size_t>(k.point);
    h = h * 31 + k.answer;
    for (const float v : k.values) {
      std::uint32_t bits = 0;
      std::memcpy(&bits, &v, sizeof bits);
      h = (h ^ bits) * 0x100000001B3ULL;
    }
    return h;
  }
};

struct Node {
  Situation situation;
  std::uint32_t parent = kNoParent;
  std::uint32_t presses = 0;  // keys pressed to get here: answers and space bars
  std::string typed;          // the answer of the move from the parent, if any
  std::string move;           // that move, "J08 key Ss"
  bool answered = false;
  bool spaceWait = false;
};

class Explorer {
 public:
  Explorer(const SceneTable& story, const ExploreOptions& options)
      : story_(story), model_(story), live_(story), caps_(counterCaps(story)), options_(options) {}

  Exploration run() {
    Node start;
    start.situation.at = story_.start();
    if (story_.find(start.situation.at.scene)) {
      result_.arrivals[start.situation.at.scene].from.insert("the start of the run");
      reach(std::move(start), false);
    }
    std::vector<Move> moves;
    while (!queue_.empty()) {
      const std::uint32_t at = queue_.front();
      queue_.pop_front();
      if (expanded_[at] == nodes_[at].presses + 1) continue;  // seen at this distance already
      expanded_[at] = nodes_[at].presses + 1;
      moves.clear();
      model_.movesFrom(nodes_[at].situation, moves);
      for (Move& m : moves) follow(at, m);
    }
    return finish();
  }

 private:
  void follow(std::uint32_t from, Move& m) {
    const Situation& here = nodes_[from].situation;
    result_.waysTaken.insert({here.at.scene, wayIndex(here.at.scene, m.way)});
    Node next;
    next.parent = from;
    next.presses = nodes_[from].presses + (m.answered ? 1 : 0) + (m.spaceWait ? 1 : 0);
    next.typed = m.typed;
    next.move = here.at.scene + " " + describeWay(story_.at(here.at.scene), m.way);
    next.answered = m.answered;
    next.spaceWait = m.spaceWait;
    next.situation = forget(std::move(m.after));
    if (next.situation.at.scene == kEndScreen) recordEnding(here.at.scene, m.way, next);
    noteArrival(here.at.scene, m.way, next.situation);
    const bool free = !m.answered && !m.spaceWait;
    reach(std::move(next), free);
  }

  std::size_t wayIndex(const std::string& scene, const Way& way) const {
    const std::vector<Way> ways = waysOut(story_.at(scene));
    return static_cast<std::size_t>(std::find(ways.begin(), ways.end(), way) - ways.begin());
  }

  // Drops what nothing will read, stops counters, keeps the score in bounds.
  Situation forget(Situation s) const {
    const VarSet live = live_.liveAt(s.at);
    for (std::size_t i = 0; i < kVarCount; ++i) {
      const bool kept = (live & bitOf(static_cast<Var>(i))) != 0 || static_cast<Var>(i) == Var::Score;
      if (!kept) s.values[i] = 0;
      if (caps_[i]) s.values[i] = std::min(s.values[i], *caps_[i]);
    }
    float& score = s.values[static_cast<std::size_t>(Var::Score)];
    score = std::clamp(score, -options_.scoreBound, options_.scoreBound);
    if ((live & kAnswerBit) == 0) s.answer = 0;
    return s;
  }

  // A breadth-first search where a move without a key costs nothing.
  void reach(Node n, bool free) {
    const Key key{static_cast<std::uint32_t>(story_.indexOf(n.situation.at.scene)), n.situation.at.point,
                  n.situation.answer, n.situation.values};
    const auto [it, added] = index_.emplace(key, static_cast<std::uint32_t>(nodes_.size()));
    if (added) {
      nodes_.push_back(std::move(n));
      expanded_.push_back(0);
    } else if (n.presses < nodes_[it->second].presses) {
      nodes_[it->second] = std::move(n);
    } else {
      return;
    }
    if (free) {
      queue_.push_front(it->second);
    } else {
      queue_.push_back(it->second);
    }
  }

  std::vector<std::string> keysTo(std::uint32_t parent, const Node& last) const {
    std::vector<std::string> keys;
    const auto add = [&keys](const Node& n) {
      if (n.answered) keys.push_back(StoryModel::shown(n.typed));
      if (n.spaceWait) keys.push_back("(space)");
    };
    add(last);
    for (std::uint32_t at = parent; at != kNoParent; at = nodes_[at].parent) add(nodes_[at]);
    std::reverse(keys.begin(), keys.end());
    return keys;
  }

  struct EndRecord {
    float score = 0;
    Node last;  // the arrival at the end screen
  };

  void recordEnding(const std::string& from, const Way& way, const Node& arrival) {
    const Scene& scene = story_.at(from);
    const std::string name = way.kind == Way::Kind::next ? from : from + " " + describeWay(scene, way);
    auto& [low, high] = ends_[name];
    const float score = arrival.situation.values[static_cast<std::size_t>(Var::Score)];
    const EndRecord rec{score, arrival};
    const auto better = [&](const std::optional<EndRecord>& old, bool lower) {
      if (!old) return true;
      if (score != old->score) return lower ? score < old->score : score > old->score;
      return arrival.presses < old->last.presses;
    };
    if (better(low, true)) low = rec;
    if (better(high, false)) high = rec;
    if (std::find(endOrder_.begin(), endOrder_.end(), name) == endOrder_.end()) endOrder_.push_back(name);
  }

  // The move made most often on the way to the end screen.
  std::string mostRepeated(const Node& last) const {
    std::map<std::string, std::size_t> counts;
    ++counts[last.move];
    for (std::uint32_t at = last.parent; at != kNoParent; at = nodes_[at].parent) ++counts[nodes_[at].move];
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
  }

  ScoreEnd scoreEnd(const EndRecord& r) const {
    return {r.score, keysTo(r.last.parent, r.last), false, mostRepeated(r.last)};
  }

  void noteArrival(const std::string& from, const Way& way, const Situation& s) {
    Arrival& a = result_.arrivals[describeTarget(s.at)];
    const Scene& source = story_.at(from);
    a.from.insert(from + " " + describeWay(source, way));
    const Scene* scene = story_.find(s.at.scene);
    if (!scene) return;
    const VarSet live = live_.liveAt(s.at);
    const auto record = [&](Var v, bool tested) {
      const bool followed = (live & bitOf(v)) != 0 || v == Var::Score;
      if (followed) {
        a.values[varName(v)].insert(s.values[static_cast<std::size_t>(v)]);
      } else if (!tested) {
        a.unfollowed.insert(varName(v));
      }
    };
    for (const Steps* steps : stepsFrom(*scene, s.at.point)) {
      forEachAction(*steps, [&](const auto& act) {
        using A = std::decay_t<decltype(act)>;
        if constexpr (std::is_same_v<A, step::When>) {
          if (act.condition.answerIs) {
            a.answers.insert(s.answer ? "\"" + model_.testedAnswers()[s.answer] + "\"" : "another answer");
          } else {
            record(act.condition.var, true);
          }
        }
        if constexpr (std::is_same_v<A, step::CompositeLine>)
          for (const auto& part : act.parts) record(part.first, false);
      });
    }
    if (s.at.point == EntryPoint::Entry)
      for (const Next& n : scene->next)
        if (n.condition && !n.condition->answerIs) record(n.condition->var, true);
  }

  Exploration finish() {
    for (const std::string& name : endOrder_) {
      const auto& [low, high] = ends_.at(name);
      result_.endings.push_back({name, scoreEnd(*low), scoreEnd(*high)});
    }
    for (const Node& n : nodes_) result_.scenesReached.insert(n.situation.at.scene);
    result_.situations = nodes_.size();
    return std::move(result_);
  }

  const SceneTable& story_;
  StoryModel model_;
  Liveness live_;
  std::array<std::optional<float>, kVarCount> caps_;
  ExploreOptions options_;
  std::vector<Node> nodes_;
  std::vector<std::uint32_t> expanded_;  // 1 + the distance a node was expanded at, or 0
  std::unordered_map<Key, std::uint32_t, KeyHash> index_;
  std::deque<std::uint32_t> queue_;
  std::map<std::string, std::pair<std::optional<EndRecord>, std::optional<EndRecord>>> ends_;
  std::vector<std::string> endOrder_;
  Exploration result_;
};

}  // namespace

Exploration explore(const SceneTable& story, const ExploreOptions& options) {
  return Explorer(story, options).run();
}

Exploration explore(const SceneTable& story) {
  const ExploreOptions options;
  Exploration found = explore(story, options);
  const Exploration wider = explore(story, {options.scoreBound * 2});
  for (Ending& e : found.endings) {
    const auto same = std::find_if(wider.endings.begin(), wider.endings.end(),
                                   [&](const Ending& w) { return w.name == e.name; });
    const auto mark = [](ScoreEnd& end, const ScoreEnd& further) {
      if (further.score == end.score) return;
      end = further;
      end.unbounded = true;
      end.keys.clear();
    };
    mark(e.lowest, same->lowest);
    mark(e.highest, same->highest);
  }
  return found;
}

}  // namespace pavis::author
