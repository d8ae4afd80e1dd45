#pragma once
// The scene runner's rules without a console, for exploring every path at
// once: from a situation (where the story stands and what its variables
// hold) it lists every move a player can make, each answer a menu can be
// given and each value a draw can take. Text is not printed; the effects,
// matching and no-match rules are the SceneRunner's own (engine/
// scene_rules.h), conditions are read as it reads them.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "author/liveness.h"
#include "author/story_graph.h"
#include "engine/scene_table.h"
#include "engine/story_state.h"

namespace pavis::author {

using Values = std::array<float, kVarCount>;

struct Situation {
  Target at;
  Values values{};
  // Which of the answers that conditions test the last letter answer is:
  // 0 for none of them, i for the story's i-th such answer.
  std::uint8_t answer = 0;
};

struct Move {
  Way way;
  std::string typed;  // the answer given; empty for a next
  bool answered = false;
  bool spaceWait = false;  // the player pressed the space bar on the way
  VarSet written = 0;      // the variables an effect set on the way
  Situation after;
};

// Called at each line of numbers as it is printed, with the values it
// prints and the variables set so far in the scene.
using PrintWatch = std::function<void(const step::CompositeLine&, const StoryState&, VarSet written)>;

class StoryModel {
 public:
  explicit StoryModel(const SceneTable& story, PrintWatch watch = {});

  const SceneTable& story() const { return story_; }
  // Every move from `from`; none once a step has ended the run.
  void movesFrom(const Situation& from, std::vector<Move>& out) const;
  // The answers conditions test, the first at index 1.
  const std::vector<std::string>& testedAnswers() const { return tested_; }
  // What a typed answer is shown as: the empty answer as "(Enter)".
  static std::string shown(const std::string& typed);

 private:
  struct Branch {
    StoryState state;
    bool waited = false;
    bool ended = false;
    VarSet written = 0;
  };
  void runSteps(const Steps& steps, std::uint8_t answer, std::vector<Branch>& branches) const;
  void runStep(const Step& step, std::uint8_t answer, std::vector<Branch>& branches) const;
  bool holds(const Condition& c, const StoryState& state, std::uint8_t answer) const;
  std::uint8_t classOf(const std::string& answer) const;
  std::vector<std::string> answersFor(const Menu& menu) const;
  void answerMenu(const Scene& scene, const Branch& b, std::vector<Move>& out) const;
  void followNext(const Scene& scene, const Branch& b, std::uint8_t answer, std::vector<Move>& out) const;

  const SceneTable& story_;
  PrintWatch watch_;
  std::vector<std::string> tested_;  // tested_[0] is the placeholder for "none"
  std::vector<float> testedNumbers_;
};

// A story state holding `values`, and the values of a story state.
StoryState stateOf(const Values& values);
Values valuesOf(const StoryState& state);

}  // namespace pavis::author
