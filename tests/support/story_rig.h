#pragma once
// The story on the in-memory console: scripted keys, a clock the test sets,
// and one runner over a scene table, with the screen rows to read back. The
// engine, frame and storyline tests all build their runs on it.

#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "console/console.h"
#include "console/decoded_keys.h"
#include "console/cp437.h"
#include "console/keyboard.h"
#include "console/program_end.h"
#include "engine/scene_runner.h"
#include "engine/scene_table.h"
#include "engine/story_state.h"
#include "support/fakes.h"

namespace pavis::testing {

class StoryRig {
  // Declared first: `table` refers to it when the rig has scenes of its own.
  SceneTable owned_;

 public:
  // Over a table the test keeps, such as a whole storyline shared by rigs;
  // the keys decoded as `decoder` does.
  explicit StoryRig(const SceneTable& shared, KeyDecoder decoder = KeyDecoder{})
      : decoded(input, decoder), table(shared), runner(console, state, table) {
    console.open();
  }
  // Over a few scenes of the test's own.
  explicit StoryRig(std::initializer_list<Scene> scenes)
      : owned_(std::vector<Scene>(scenes)), decoded(input, KeyDecoder{}), table(owned_), runner(console, state, table) {
    console.open();
  }
  StoryRig(const StoryRig&) = delete;
  StoryRig& operator=(const StoryRig&) = delete;

  // Keys exactly as a terminal sends them, arriving at one read.
  StoryRig& type(const std::string& bytes) {
    input.type(bytes);
    return *this;
  }
  // One typed line, given in code page 437 and sent as a UTF-8 terminal
  // sends it, its Enter added; each answer arrives as one read.
  StoryRig& answer(const std::string& line) {
    std::string bytes;
    for (const unsigned char b : line) cp437::appendUtf8(bytes, b);
    return type(bytes + "\r");
  }
  StoryRig& answers(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) answer(line);
    return *this;
  }
  // A storyline entered from the hub: score and tally as the title screen
  // leaves them.
  StoryRig& fromTheHub() {
    state.assign(Var::Score, 1);
    state.assign(Var::Tally, 1);
    return *this;
  }
  // Runs from `start` until the run ends; how it ended.
  RunOutcome runToExit(const Target& start) {
    return runCaught([&] { return runner.run(start); }).outcome;
  }

  std::string row(int r) const { return rowText(console.screen(), r); }
  int colourAt(int r, int c = 1) const { return foregroundOf(console.screen().at(r, c).attr); }
  // The rows that read exactly `text`, top to bottom.
  std::vector<int> rowsOf(const std::string& text) const {
    std::vector<int> rows;
    for (int r = 1; r <= kRows; ++r)
      if (row(r) == text) rows.push_back(r);
    return rows;
  }
  // The first row that reads `text`, or 0.
  int rowOf(const std::string& text) const {
    const std::vector<int> rows = rowsOf(text);
    return rows.empty() ? 0 : rows.front();
  }

  // What the story state reads when a scene reseeds from the clock.
  TimeOfDay now{12, 34, 56, 78};

  ScriptedInput input;
  DecodedKeys decoded;
  Keyboard keyboard{decoded};
  RecordingDisplay display;
  Console console{display, keyboard};
  StoryState state{[this] { return now; }};
  const SceneTable& table;
  SceneRunner runner;
};

// A target as a scene table reads: "J08", "J08 menu", "J08 options".
inline std::string describe(const Target& t) {
  static const char* const kPoints[] = {"", " menu", " options"};
  return t.scene + kPoints[static_cast<int>(t.point)];
}

// Every text a step list can print, in order: lines, option lines, each
// piece of a composite line, and the lines of `when` steps whatever their
// condition.
inline void collectTexts(const Steps& steps, std::vector<std::string>& out) {
  for (const Step& s : steps) {
    if (const auto* l = std::get_if<step::Line>(&s.action)) out.push_back(l->text);
    if (const auto* o = std::get_if<step::Option>(&s.action)) out.push_back(o->text);
    if (const auto* c = std::get_if<step::CompositeLine>(&s.action)) {
      out.push_back(c->first);
      for (const auto& part : c->parts) out.push_back(part.second);
    }
    if (const auto* w = std::get_if<step::When>(&s.action)) collectTexts(w->steps, out);
  }
}

}  // namespace pavis::testing
