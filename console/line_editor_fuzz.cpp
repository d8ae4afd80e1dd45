// Fuzzes the line editor on the console: whatever the keys, at every wait
// for a key the line holds at most 255 bytes, the cursor stands on a cell
// of the screen, and the screen shows the line where it is being edited.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/decoded_keys.h"
#include "console/keyboard.h"
#include "console/line_editor.h"
#include "console/program_end.h"

namespace {

using namespace pavis;

void check(bool holds) {
  if (!holds) std::abort();
}

bool onScreen(int row, int column) { return row >= 1 && row <= kRows && column >= 1 && column <= kColumns; }

// Remembers the cursor the console last showed.
class CursorDisplay : public Display {
 public:
  void open() override {}
  void scrolling(const Screen&) override {}
  void clearing(const Screen&) override {}
  void show(const Screen&, const CursorView& cursor) override {
    if (cursor.visible) check(onScreen(cursor.row, cursor.column));
  }
  void bell() override {}
  void close(const Screen&, const CursorView&) override {}
};

// The line of `state` as the console's screen must show it: every byte in
// its cell, wherever the line has not scrolled off the top.
void checkShown(const Console& console, const EditState& state) {
  check(state.line.size() <= EditState::kMaxLength);
  check(state.position <= state.line.size());
  const long scrolled = console.scrollCount() - state.startScrolls;
  for (std::size_t i = 0; i < state.line.size(); ++i) {
    const long offset = state.startColumn - 1 + static_cast<long>(i);
    const long row = state.startRow - scrolled + offset / kColumns;
    const int column = static_cast<int>(offset % kColumns) + 1;
    if (row < 1) continue;
    check(row <= kRows);
    check(console.screen().at(static_cast<int>(row), column).ch == static_cast<std::uint8_t>(state.line[i]));
  }
}

// The fuzzer's bytes as keys, in reads of 1 to 16 bytes; a read allowed to
// wait finds a pause every other time, so the type-ahead groups vary. At
// every read that blocks, the editor has drawn its line: it is checked.
class CheckedKeys : public ByteSource {
 public:
  explicit CheckedKeys(std::string_view bytes) : bytes_(bytes) {}
  const Console* console = nullptr;
  const LineEditor* editor = nullptr;

  ReadResult read(std::string& out, std::optional<std::chrono::milliseconds> timeout) override {
    if (!timeout && editor) checkShown(*console, editor->state());
    if (bytes_.empty()) return ReadResult::Ended;
    if (timeout && (pauses_++ & 1)) return ReadResult::TimedOut;
    const std::size_t length = std::min<std::size_t>(bytes_.size(), 1 + static_cast<unsigned char>(bytes_[0]) % 16);
    out.append(bytes_.substr(0, length));
    bytes_.remove_prefix(length);
    return ReadResult::Data;
  }

 private:
  std::string_view bytes_;
  unsigned pauses_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  // The first byte places the line: the prompt's length.
  const std::string prompt(data[0] % 200, '?');
  CheckedKeys keys(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  CursorDisplay display;
  DecodedKeys decoded(keys, KeyDecoder{});
  Keyboard keyboard(decoded);
  Console console(display, keyboard);
  keys.console = &console;
  console.open();
  runCaught([&]() -> RunOutcome {
    for (;;) {
      for (char c : prompt) console.putChar(static_cast<std::uint8_t>(c));
      LineEditor editor(console.editSurface());
      keys.editor = &editor;
      editor.run();
      checkShown(console, editor.state());
      keys.editor = nullptr;
      console.newLine();
    }
  });
  return 0;
}
