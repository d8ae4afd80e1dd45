#include "author/exploration.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <optional>
#include <tuple>
#include <sstream>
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
    if (!c.answerIs)
      largest[static_cast<std::size_t>(c.var)] = std::max(largest[static_cast<std::size_t>(c.var)], c.constant);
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
  VarSet set = 0;
  VarSet carried = 0;
  Values values{};
  bool operator==(const Key& o) const {
    return scene == o.scene && point == o.point && answer == o.answer && set == o.set && carried == o.carried &&
           std::memcmp(values.data(), o.values.data(), sizeof(Values)) == 0;
  }
};

struct KeyHash {
  std::size_t operator()(const Key& k) const {
    std::size_t h = k.scene * 3 + static_cast<std::size_t>(k.point);
    h = ((h * 31 + k.answer) * 31 + k.set) * 31 + k.carried;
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
  VarSet set = 0;      // the followed line's variables some effect has set
  VarSet carried = 0;  // those only carried to the line now, their values set aside
};

VarSet printedBy(const step::CompositeLine* line) {
  VarSet vars = 0;
  if (line)
    for (const auto& part : line->parts) vars |= bitOf(part.first);
  return vars;
}

class Explorer {
 public:
  Explorer(const SceneTable& story, const ExploreOptions& options)
      : story_(story),
        model_(story, options.numbersOf ? PrintWatch([this](const step::CompositeLine& line, const StoryState& state,
                                                            VarSet written) { printed(line, state, written); })
                                        : PrintWatch{}),
        live_(story, options.numbersOf),
        read_(story),
        caps_(counterCaps(story)),
        options_(options),
        followed_(printedBy(options.numbersOf)) {}

  Exploration run() {
    Node start;
    start.situation.at = story_.start();
    if (story_.find(start.situation.at.scene)) {
      result_.arrivals[start.situation.at.scene].from.insert("the start of the run");
      carry(start);
      reach(std::move(start), false);
    }
    std::vector<Move> moves;
    while (!queue_.empty()) {
      const std::uint32_t at = queue_.front();
      queue_.pop_front();
      if (expanded_[at] == nodes_[at].presses + 1) continue;  // seen at this distance already
      expanded_[at] = nodes_[at].presses + 1;
      moves.clear();
      current_ = at;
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
    const VarSet kept = followed_ & live_.liveAt(m.after.at);
    next.set = (nodes_[from].set | m.written) & kept;
    next.carried = nodes_[from].carried & ~m.written & kept;
    next.situation = forget(std::move(m.after));
    carry(next);
    if (next.situation.at.scene == kEndScreen) recordEnding(here.at.scene, m.way, next);
    noteArrival(here.at.scene, m.way, next.situation);
    const bool free = !m.answered && !m.spaceWait;
    reach(std::move(next), free);
  }

  std::size_t wayIndex(const std::string& scene, const Way& way) const {
    const std::vector<Way> ways = waysOut(story_.at(scene));
    return static_cast<std::size_t>(std::find(ways.begin(), ways.end(), way) - ways.begin());
  }

  // Drops what nothing will read, stops counters, keeps the score and what
  // the followed line prints in bounds. The score is kept for the endings
  // unless a line is followed.
  Situation forget(Situation s) const {
    const VarSet live = live_.liveAt(s.at);
    const VarSet bounded = followed_ | bitOf(Var::Score);
    for (std::size_t i = 0; i < kVarCount; ++i) {
      const VarSet bit = bitOf(static_cast<Var>(i));
      const bool kept = (live & bit) != 0 || (!options_.numbersOf && static_cast<Var>(i) == Var::Score);
      if (!kept) s.values[i] = 0;
      if (caps_[i] && (followed_ & bit) == 0) s.values[i] = std::min(s.values[i], *caps_[i]);
      if ((bounded & bit) != 0) s.values[i] = std::clamp(s.values[i], -options_.scoreBound, options_.scoreBound);
    }
    if ((live & kAnswerBit) == 0) s.answer = 0;
    return s;
  }

  // A followed value, once set, that nothing reads or changes any more on
  // the way to the line is set aside with the move that brought it there,
  // and forgotten, so that runs differing only in it are explored once.
  // Where a run carrying such a value reaches the line, the line prints
  // every value set aside: the scene records lead on from each place it was
  // set aside to the line with nothing on the way to change it.
  void carry(Node& n) {
    const VarSet carriable = live_.liveAt(n.situation.at) & ~read_.liveAt(n.situation.at) & n.set;
    for (std::size_t i = 0; i < kVarCount; ++i) {
      const VarSet bit = bitOf(static_cast<Var>(i));
      if ((carriable & bit) == 0 || (n.carried & bit) != 0) continue;
      float& value = n.situation.values[i];
      const auto [it, added] = carriedFrom_.try_emplace({bit, value}, n);
      if (!added && n.presses < it->second.presses) it->second = n;
      value = 0;
      n.carried |= bit;
    }
  }

  // A breadth-first search where a move without a key costs nothing.
  void reach(Node n, bool free) {
    const Key key{static_cast<std::uint32_t>(story_.indexOf(n.situation.at.scene)),
                  n.situation.at.point,
                  n.situation.answer,
                  n.set,
                  n.carried,
                  n.situation.values};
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

  // The followed line as it prints, from the node being expanded; each set
  // of values keeps the node with the fewest keys pressed.
  void printed(const step::CompositeLine& line, const StoryState& state, VarSet written) {
    if (&line != options_.numbersOf) return;
    std::vector<float> values;
    for (const auto& part : line.parts) values.push_back(state.get(part.first));
    const Node& at = nodes_[current_];
    const auto unset = static_cast<VarSet>(followed_ & ~(at.set | written));
    const auto carried = static_cast<VarSet>(at.carried & ~written);
    auto [it, added] = printings_.try_emplace({std::move(values), unset, carried}, current_);
    if (!added && at.presses < nodes_[it->second].presses) it->second = current_;
  }

  // Where the followed values were set on the way to `last`, from the start.
  std::vector<std::string> changesTo(const Node& last) const {
    std::vector<std::string> changes;
    for (const Node* at = &last; at->parent != kNoParent; at = &nodes_[at->parent]) {
      const Node& n = *at;
      const Values& before = nodes_[n.parent].situation.values;
      std::string change;
      for (std::size_t i = 0; i < kVarCount; ++i) {
        const auto v = static_cast<Var>(i);
        if ((followed_ & bitOf(v)) == 0 || (live_.liveAt(n.situation.at) & bitOf(v)) == 0 ||
            n.situation.values[i] == before[i])
          continue;
        std::ostringstream value;
        value << n.situation.values[i];
        change += std::string(change.empty() ? "" : ", ") + varName(v) + " " + value.str();
      }
      if (!change.empty()) changes.push_back(n.move + ": " + change);
    }
    std::reverse(changes.begin(), changes.end());
    return changes;
  }

  Printing printing(std::vector<float> values, VarSet unset, const Node& last) const {
    return {std::move(values), unset, keysTo(last.parent, last), changesTo(last), mostRepeated(last)};
  }

  // Each printing that carried values to the line, once for every value set
  // aside; the way is the one to where the first of them was set aside,
  // and the line's scene is reached from there.
  void addCarried(const std::vector<float>& printed, VarSet unset, VarSet carried, const std::string& scene) {
    std::vector<std::pair<std::vector<float>, const Node*>> found{{printed, nullptr}};
    const auto& parts = options_.numbersOf->parts;
    for (std::size_t p = 0; p < parts.size(); ++p) {
      const VarSet bit = bitOf(parts[p].first);
      if ((carried & bit) == 0) continue;
      std::vector<std::pair<std::vector<float>, const Node*>> wider;
      for (const auto& [key, node] : carriedFrom_) {
        if (key.first != bit) continue;
        for (auto [values, via] : found) {
          values[p] = key.second;
          wider.push_back({values, via ? via : &node});
        }
      }
      found = std::move(wider);
    }
    for (const auto& [values, via] : found) {
      Printing p = printing(values, unset, *via);
      if (via->situation.at.scene != scene) p.changes.push_back("then on to " + scene);
      result_.printings.push_back(std::move(p));
    }
  }

  Exploration finish() {
    for (const auto& [key, node] : printings_) {
      const auto& [values, unset, carried] = key;
      if (carried) {
        addCarried(values, unset, carried, nodes_[node].situation.at.scene);
      } else {
        result_.printings.push_back(printing(values, unset, nodes_[node]));
      }
    }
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
  Liveness read_;  // what conditions and effects still read, the line aside
  std::array<std::optional<float>, kVarCount> caps_;
  ExploreOptions options_;
  VarSet followed_;
  std::uint32_t current_ = 0;  // the node being expanded
  std::map<std::tuple<std::vector<float>, VarSet, VarSet>, std::uint32_t> printings_;
  std::map<std::pair<VarSet, float>, Node> carriedFrom_;  // by variable and value
  std::vector<Node> nodes_;
  std::vector<std::uint32_t> expanded_;  // 1 + the distance a node was expanded at, or 0
  std::unordered_map<Key, std::uint32_t, KeyHash> index_;
  std::deque<std::uint32_t> queue_;
  std::map<std::string, std::pair<std::optional<EndRecord>, std::optional<EndRecord>>> ends_;
  std::vector<std::string> endOrder_;
  Exploration result_;
};

}  // namespace

Exploration explore(const SceneTable& story, const ExploreOptions& options) { return Explorer(story, options).run(); }

Exploration explore(const SceneTable& story) {
  const ExploreOptions options;
  Exploration found = explore(story, options);
  const Exploration wider = explore(story, {options.scoreBound * 2});
  for (Ending& e : found.endings) {
    const auto same =
        std::find_if(wider.endings.begin(), wider.endings.end(), [&](const Ending& w) { return w.name == e.name; });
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
