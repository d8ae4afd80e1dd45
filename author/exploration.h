#pragma once
// Every situation the story can reach from the title screen, found breadth
// first by the number of keys pressed: each answer a menu can take, each
// value a draw can give. Variables that no later condition reads are
// forgotten, counters stop where no comparison can tell them apart, and the
// score is followed exactly within a bound. An end of a score range that
// moves when the bound is doubled has no limit: a loop adds or takes points
// each time round. Given one line of numbers to follow, it also keeps what
// that line prints until it prints it, and collects every set of values the
// line can show with a shortest way to each.

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "author/liveness.h"
#include "author/story_graph.h"
#include "engine/scene_table.h"

namespace pavis::author {

struct ExploreOptions {
  float scoreBound = 200;  // scores are followed within -bound .. +bound
  // A line of numbers to follow: what it prints is kept up to it, within the
  // bound, and the score only as far as that needs it.
  const step::CompositeLine* numbersOf = nullptr;
};

// One end of an ending's score range, and a shortest answer sequence to it;
// or, when it has no limit, the move that repeats most on the way to the
// bound.
struct ScoreEnd {
  float score = 0;
  std::vector<std::string> keys;
  bool unbounded = false;
  std::string loop;  // "J08 key Ss"
};

struct Ending {
  std::string name;  // the way into the end screen: "J24", "J07 key O"
  ScoreEnd lowest, highest;
};

// What arrives at one scene and entry point.
struct Arrival {
  std::set<std::string> from;                     // "J07 key O", "J08 no match", "J09 next"
  std::map<std::string, std::set<float>> values;  // the variables the scene reads
  std::set<std::string> answers;                  // the last answer, where the scene tests it
  std::set<std::string> unfollowed;               // variables it prints that nothing tests
};

// One set of values the followed line prints, with a shortest way there.
struct Printing {
  std::vector<float> values;         // one per number of the line, in order
  VarSet unset = 0;                  // printed variables no effect has set yet
  std::vector<std::string> keys;     // a shortest answer sequence to the line's scene
  std::vector<std::string> changes;  // "J19 key PUM: pool 58", each printed value set on the way
  std::string loop;                  // the move made most often on the way
};

struct Exploration {
  std::vector<Ending> endings;
  std::set<std::string> scenesReached;
  std::set<std::pair<std::string, std::size_t>> waysTaken;  // scene id, index in waysOut
  std::map<std::string, Arrival> arrivals;                  // by describeTarget
  std::vector<Printing> printings;                          // of the followed line
  std::size_t situations = 0;
};

// One exploration within the bound, the ends of the ranges as found.
Exploration explore(const SceneTable& story, const ExploreOptions& options);
// Two, the second with the bound doubled, to tell the ends without a limit.
Exploration explore(const SceneTable& story);

}  // namespace pavis::author
