#pragma once
// A story as the story compiler writes it into the program: flat, constant
// tables of plain records that the compiler fills and the linker places in
// read-only memory, with no code to run until the story is asked for. Lists
// within a record (a scene's steps, a `when`'s steps, a menu's keys) are
// ranges of a table: `first` and `count`.

#include <cstddef>
#include <cstdint>

#include "engine/scene.h"
#include "engine/scene_table.h"

namespace pavis::records {

struct Range {
  std::uint32_t first = 0;
  std::uint32_t count = 0;
};

struct TargetRecord {
  const char* scene = "";
  EntryPoint point = EntryPoint::Entry;
};

// A variable against a constant, or the last letter answer against
// `answerIs` when that is set.
struct ConditionRecord {
  Var var = Var::Score;
  Relation relation = Relation::Equal;
  float constant = 0;
  const char* answerIs = nullptr;
};

enum class StepKind : std::uint8_t {
  Colour,
  Blank,
  Line,
  CompositeLine,
  Apply,
  When,
  Option,
  Clear,
  Locate,
  WaitForSpace,
  Exit,
};

struct StepRecord {
  StepKind kind = StepKind::Blank;
  int x = 0;                   // the colour; the row of a locate
  int y = 0;                   // the column of a locate
  const char* text = nullptr;  // a line, an option line, a composite line's first text
  const char* key = nullptr;   // an option line's key
  Effect effect{};
  ConditionRecord condition{};  // a `when`
  Range children{};             // a `when`'s steps; a composite line's parts
};

// A number in a composite line, and the text that follows it.
struct PartRecord {
  Var var = Var::Score;
  const char* text = "";
};

struct ChoiceRecord {
  const char* key = "";
  float number = 0;
  TargetRecord target{};
};

struct MenuRecord {
  Range lead{};
  Range options{};
  const char* prompt = "";
  Reads reads = Reads::Answer;
  bool blankAfterAnswer = false;
  Range choices{};
  NoMatch::Kind noMatch = NoMatch::Kind::Again;
  EntryPoint againAt = EntryPoint::Entry;
  TargetRecord continueTo{};
};

struct NextRecord {
  bool conditional = false;
  ConditionRecord condition{};
  TargetRecord target{};
};

inline constexpr std::int32_t kNoMenu = -1;

struct SceneRecord {
  const char* id = "";
  Range steps{};
  std::int32_t menu = kNoMenu;  // its place in the menus, or kNoMenu
  Range next{};
};

// A storyline (or the frame) and its scenes, as one story file gives them.
struct StorylineRecord {
  const char* name = "";
  Range scenes{};
};

// A finding of the author's check that the story keeps on purpose, and why.
struct IntendedRecord {
  const char* finding = "";
  const char* reason = "";
};

template <typename T>
struct Table {
  const T* data = nullptr;
  std::size_t size = 0;
};

struct StoryRecords {
  Table<StepRecord> steps;
  Table<PartRecord> parts;
  Table<ChoiceRecord> choices;
  Table<MenuRecord> menus;
  Table<NextRecord> nexts;
  Table<SceneRecord> scenes;
  Table<StorylineRecord> storylines;
  TargetRecord start;
  Table<IntendedRecord> intended;
};

// The scene table the records hold, each storyline under its name and the
// start scene named.
SceneTable tableOf(const StoryRecords& story);

}  // namespace pavis::records
