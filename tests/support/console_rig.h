#pragma once
// A console on the in-memory host: scripted keys, a display that records
// what it is told, and the screen's rows to read back. Opened on creation.

#include <string>
#include <vector>

#include "console/console.h"
#include "console/decoded_keys.h"
#include "console/keyboard.h"
#include "support/fakes.h"

namespace pavis::testing {

template <typename DisplayType>
struct ConsoleRigWith {
  explicit ConsoleRigWith(KeyDecoder decoder = KeyDecoder{}) : decoded(input, decoder) { console.open(); }

  // Each chunk arrives on a read of its own with a pause after it, so the
  // characters of one chunk are the type-ahead of one group and no group
  // runs into the next chunk.
  ConsoleRigWith& press(const std::vector<std::string>& chunks) {
    for (const std::string& c : chunks) input.type(c).pause();
    return *this;
  }
  // Rows first..last, trailing blanks removed.
  std::vector<std::string> rows(int first, int last) const { return rowTexts(console.screen(), first, last); }

  ScriptedInput input;
  DecodedKeys decoded;
  DisplayType display;
  Keyboard keyboard{decoded};
  Console console{display, keyboard};
};

using ConsoleRig = ConsoleRigWith<RecordingDisplay>;

}  // namespace pavis::testing
