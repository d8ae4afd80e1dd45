#pragma once
// In-memory stand-ins for the host, so the console and the whole program run
// in tests without a terminal.

#include <deque>
#include <string>
#include <vector>

#include "console/byte_io.h"
#include "console/display.h"
#include "console/key_source.h"
#include "console/screen.h"

namespace pavis::testing {

// Input as the host would deliver it: each chunk arrives whole at one read,
// a pause makes a read that waits return TimedOut, and after the last chunk
// the input has ended. Never blocks. A chunk is bytes from a terminal, or
// keys from a host with key events of its own.
template <typename Source, typename Chunk>
class Scripted : public Source {
 public:
  Scripted& type(Chunk chunk) {
    items_.push_back(Item{std::move(chunk), false});
    return *this;
  }
  Scripted& pause() {
    items_.push_back(Item{{}, true});
    return *this;
  }
  Scripted& resize() {
    items_.push_back(Item{{}, false, true});
    return *this;
  }
  bool exhausted() const { return items_.empty(); }
  int reads() const { return reads_; }

  ReadResult read(Chunk& out, std::optional<std::chrono::milliseconds> timeout) override {
    ++reads_;
    while (!items_.empty() && items_.front().pause && !timeout) items_.pop_front();
    if (items_.empty()) return ReadResult::Ended;
    Item item = std::move(items_.front());
    items_.pop_front();
    if (item.pause) return ReadResult::TimedOut;
    if (item.resize) return ReadResult::Resized;
    out.insert(out.end(), item.chunk.begin(), item.chunk.end());
    return ReadResult::Data;
  }

 private:
  struct Item {
    Chunk chunk;
    bool pause = false;
    bool resize = false;
  };
  std::deque<Item> items_;
  int reads_ = 0;
};

using ScriptedInput = Scripted<ByteSource, std::string>;
using ScriptedKeys = Scripted<KeySource, std::vector<Key>>;

// A display that only counts what it is told; tests read the console's own
// screen model.
class RecordingDisplay : public Display {
 public:
  int opens = 0, closes = 0, scrolls = 0, clears = 0, shows = 0, bells = 0;
  CursorView lastCursor;

  void open() override { ++opens; }
  void scrolling(const Screen&) override { ++scrolls; }
  void clearing(const Screen&) override { ++clears; }
  void show(const Screen&, const CursorView& cursor) override {
    ++shows;
    lastCursor = cursor;
  }
  void bell() override { ++bells; }
  void close(const Screen&, const CursorView& cursor) override {
    ++closes;
    lastCursor = cursor;
  }
};

// The bytes of one row, columns 1-80.
inline std::string rowBytes(const Screen& screen, int row) {
  std::string s;
  for (int c = 1; c <= kColumns; ++c) s += static_cast<char>(screen.at(row, c).ch);
  return s;
}

// The row with trailing blanks removed.
inline std::string rowText(const Screen& screen, int row) {
  std::string s = rowBytes(screen, row);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

// Rows first..last, trailing blanks removed.
inline std::vector<std::string> rowTexts(const Screen& screen, int first, int last) {
  std::vector<std::string> out;
  for (int r = first; r <= last; ++r) out.push_back(rowText(screen, r));
  return out;
}

}  // namespace pavis::testing
