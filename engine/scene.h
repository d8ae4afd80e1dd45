#pragma once
// Scenes as data. A scene is a list of steps (effects on the story state and
// the lines it prints) followed by a choice menu or by the scene that comes
// next. The SceneRunner is the one interpreter of these records.

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/story_state.h"

namespace pavis {

// Where a scene is entered: from the top, at its menu's lead lines, or at
// its option block.
enum class EntryPoint : std::uint8_t { Entry, Menu, Options };

struct Target {
  std::string scene;
  EntryPoint point = EntryPoint::Entry;
  friend bool operator==(const Target&, const Target&) = default;
};

struct Condition {
  // A variable against a constant, or (when `answerIs` is set) the last
  // letter answer equal to a key.
  Var var = Var::Score;
  Relation relation = Relation::Equal;
  float constant = 0;
  std::optional<std::string> answerIs;
  friend bool operator==(const Condition&, const Condition&) = default;
};

struct Effect {
  enum class Op : std::uint8_t { Add, Assign, AssignDifference, AssignDraw, ReseedFromClock };
  Op op = Op::Add;
  Var target = Var::Score;
  float constant = 0;  // Add, Assign; the n of a draw
  Var a = Var::Score;  // AssignDifference: target := a - b
  Var b = Var::Score;
  friend bool operator==(const Effect&, const Effect&) = default;
};

struct Step;
using Steps = std::vector<Step>;

namespace step {
struct Colour {
  int colour;
  friend bool operator==(const Colour&, const Colour&) = default;
};
struct Blank {
  friend bool operator==(const Blank&, const Blank&) = default;
};
struct Line {
  std::string text;
  friend bool operator==(const Line&, const Line&) = default;
};
// print(first), then for each part printNumber(var) and print(text); the
// last text ends the line.
struct CompositeLine {
  std::string first;
  std::vector<std::pair<Var, std::string>> parts;
  friend bool operator==(const CompositeLine&, const CompositeLine&) = default;
};
struct Apply {
  pavis::Effect effect;
  friend bool operator==(const Apply&, const Apply&) = default;
};
struct When {
  Condition condition;
  Steps steps;
  friend bool operator==(const When&, const When&) = default;
};
// An option line: " K = label"; `key` is for reference, matching uses the
// menu's choices.
struct Option {
  std::string key;
  std::string text;
  friend bool operator==(const Option&, const Option&) = default;
};
struct Clear {
  friend bool operator==(const Clear&, const Clear&) = default;
};
struct Locate {
  int row;
  int column;
  friend bool operator==(const Locate&, const Locate&) = default;
};
struct WaitForSpace {
  friend bool operator==(const WaitForSpace&, const WaitForSpace&) = default;
};
struct Exit {
  friend bool operator==(const Exit&, const Exit&) = default;
};
}  // namespace step

struct Step {
  std::variant<step::Colour, step::Blank, step::Line, step::CompositeLine, step::Apply, step::When, step::Option,
               step::Clear, step::Locate, step::WaitForSpace, step::Exit>
      action;
  friend bool operator==(const Step&, const Step&) = default;
};

enum class Reads : std::uint8_t { Answer, NumericAnswer };

struct Choice {
  std::string key;   // letter menus: the exact answer
  float number = 0;  // the numeric menu: the number read
  Target target;
  friend bool operator==(const Choice&, const Choice&) = default;
};

struct NoMatch {
  enum class Kind : std::uint8_t { Again, ContinueTo };
  Kind kind = Kind::Again;
  EntryPoint point = EntryPoint::Entry;  // Again: where this scene is re-entered
  Target target;                         // ContinueTo
  friend bool operator==(const NoMatch&, const NoMatch&) = default;
};

struct Menu {
  Steps lead;
  Steps options;
  std::string prompt;
  Reads reads = Reads::Answer;
  bool blankAfterAnswer = false;
  std::vector<Choice> choices;
  NoMatch noMatch;
  friend bool operator==(const Menu&, const Menu&) = default;
};

// For a scene without a menu: the first pair whose condition holds; the
// last has none.
struct Next {
  std::optional<Condition> condition;
  Target target;
  friend bool operator==(const Next&, const Next&) = default;
};

struct Scene {
  std::string id;
  Steps steps;
  std::optional<Menu> menu;
  std::vector<Next> next;
  friend bool operator==(const Scene&, const Scene&) = default;
};

}  // namespace pavis
