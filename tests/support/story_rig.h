#pragma once
// A storyline on the in-memory console: scripted answers, a clock the test
// sets, and one runner over a scene table, with the screen rows to read back.

#include <string>

#include "console/console.h"
#include "console/keyboard.h"
#include "engine/scene_runner.h"
#include "engine/scene_table.h"
#include "engine/story_state.h"
#include "support/fakes.h"

namespace pavis::testing {

struct StoryRig {
  explicit StoryRig(const SceneTable& table) : runner(console, state, table) { console.open(); }

  // One typed line, its Enter added; each answer arrives as one read.
  StoryRig& answer(const std::string& line) {
    input.type(line + "\r");
    return *this;
  }
  std::string row(int r) const { return rowText(console.screen(), r); }
  int colourAt(int r, int c) const { return foregroundOf(console.screen().at(r, c).attr); }

  // What the story state reads when a scene reseeds from the clock.
  TimeOfDay now{12, 34, 56, 78};

  ScriptedInput input;
  Keyboard keyboard{input, KeyDecoder{}};
  RecordingDisplay display;
  Console console{display, keyboard};
  StoryState state{[this] { return now; }};
  SceneRunner runner;
};

}  // namespace pavis::testing
