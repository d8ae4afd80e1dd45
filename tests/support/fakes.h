#pragma once
// In-memory stand-ins for the host, so the console and the whole program run
// in tests without a terminal.

#include <deque>
#include <string>

#include "console/byte_io.h"
#include "console/display.h"
#include "console/screen.h"

namespace pavis::testing {

// Input as the host would deliver it: each chunk arrives whole at one read,
// a pause makes a read that waits return TimedOut, and after the last chunk
// the input has ended. Never blocks.
class ScriptedInput : public ByteSource {
 public:
  ScriptedInput& type(std::string bytes) {
    items_.push_back(Item{std::move(bytes), false});
    return *this;
  }
  ScriptedInput& pause() {
    items_.push_back(Item{{}, true});
    return *this;
  }
  ScriptedInput& resize() {
    items_.push_back(Item{{}, false, true});
    return *this;
  }
  bool exhausted() const { return items_.empty(); }
  int reads() const { return reads_; }

  ReadResult read(std::string& out, std::optional<std::chrono::milliseconds> timeout) override {
    ++reads_;
    while (!items_.empty() && items_.front().pause && !timeout) items_.pop_front();
    if (items_.empty()) return ReadResult::Ended;
    Item item = std::move(items_.front());
    items_.pop_front();
    if (item.pause) return ReadResult::TimedOut;
    if (item.resize) return ReadResult::Resized;
    out += item.bytes;
    return ReadResult::Data;
  }

 private:
  struct Item {
    std::string bytes;
    bool pause = false;
    bool resize = false;
  };
  std::deque<Item> items_;
  int reads_ = 0;
};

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

}  // namespace pavis::testing
