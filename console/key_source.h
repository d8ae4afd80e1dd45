#pragma once
// Where the keyboard's keys come from. A host with key events of its own
// (the page, a console window) hands them over as they are: characters and
// extended keys with their scan codes (see key.h). A host whose keys come
// as bytes (a terminal, a pipe) reads them through DecodedKeys.

#include <chrono>
#include <optional>
#include <vector>

#include "console/key.h"
#include "console/read_result.h"

namespace pavis {

class KeySource {
 public:
  virtual ~KeySource() = default;
  // Appends the keys typed since the last read to `out`, waiting at most
  // `timeout` for the first; without a timeout it waits until something
  // comes. Data may append no key (what came was no key at all).
  virtual ReadResult read(std::vector<Key>& out, std::optional<std::chrono::milliseconds> timeout) = 0;
  // The keys come as lines of text, from a pipe or a file.
  virtual bool readsLines() const { return false; }
  // Lines typed at a terminal in its own line editing: an empty line
  // answers a space-bar wait as a line holding a space does.
  virtual bool emptyLineIsSpace() const { return false; }
  // The time on a clock that only goes forward, for a wait that runs to a
  // deadline; see ByteSource::steadyTime, whose rule it keeps.
  virtual std::chrono::milliseconds steadyTime() { return ++looks_; }

 private:
  std::chrono::milliseconds looks_{0};
};

}  // namespace pavis
