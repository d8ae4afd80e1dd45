// Fuzzes the whole story through the runner: the fuzzer's bytes are the keys
// a terminal sends, with window resizes mixed in. On the real terminal
// display, writing into the in-memory terminal, the terminal shows the model
// cell for cell after every frame, with no synchronized frame left open, and
// is given back at the end. On the transcript display every byte written is
// valid UTF-8.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/decoded_keys.h"
#include "console/keyboard.h"
#include "console/program_end.h"
#include "display/ansi_display.h"
#include "display/transcript_display.h"
#include "engine/scene_runner.h"
#include "engine/story_state.h"
#include "story/story.h"
#include "testkit/grid_model.h"
#include "testkit/grid_terminal.h"

namespace {

using namespace pavis;

void check(bool holds) {
  if (!holds) std::abort();
}

// A 0 byte (a key no terminal sends as anything) and the two bytes after it
// resize the window, to 20-31 rows by 72-87 columns: too small now and then.
constexpr char kResize = '\0';

// The keys in reads that end at each resize or after 24 bytes. At every read
// that blocks, the console has brought its display up to date; `onWait` is
// called then.
class FuzzedTerminal : public ByteSource {
 public:
  FuzzedTerminal(std::string_view bytes, testing::GridTerminal* grid) : bytes_(bytes), grid_(grid) {}
  std::function<void()> onWait;

  ReadResult read(std::string& out, std::optional<std::chrono::milliseconds> timeout) override {
    if (!timeout && onWait) onWait();
    if (bytes_.empty()) return ReadResult::Ended;
    if (bytes_[0] == kResize && bytes_.size() >= 3) {
      if (grid_)
        grid_->resize(20 + static_cast<unsigned char>(bytes_[1]) % 12, 72 + static_cast<unsigned char>(bytes_[2]) % 16);
      bytes_.remove_prefix(3);
      return ReadResult::Resized;
    }
    const std::size_t length = std::min(bytes_.find(kResize, 1), std::min<std::size_t>(bytes_.size(), 24));
    out.append(bytes_.substr(0, length));
    bytes_.remove_prefix(length);
    return ReadResult::Data;
  }

 private:
  std::string_view bytes_;
  testing::GridTerminal* grid_;
};

// A clock that always tells the same time, so every run is repeatable.
TimeOfDay noon() { return TimeOfDay{12, 0, 0, 0}; }

void play(Console& console, const SceneTable& story) {
  StoryState state(noon);
  SceneRunner runner(console, state, story);
  console.open();
  runCaught([&] { return runner.run(Target{kTitleScreen, EntryPoint::Entry}); });
  console.close();
}

void onTheTerminal(std::string_view bytes, const SceneTable& story) {
  testing::GridTerminal grid;
  FuzzedTerminal keys(bytes, &grid);
  AnsiDisplay display(grid, [&grid] { return TerminalSize{grid.rows(), grid.columns()}; });
  DecodedKeys decoded(keys, KeyDecoder{});
  Keyboard keyboard(decoded);
  Console console(display, keyboard);
  keys.onWait = [&] {
    check(!grid.synchronizing());
    if (grid.rows() >= kRows && grid.columns() >= kColumns)
      check(testing::gridMismatch(grid, console.screen()).empty());
  };
  play(console, story);
  check(!grid.alternateScreen() && !grid.synchronizing() && grid.autowrap() && grid.cursorVisible());
}

bool validUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const std::size_t length = lead < 0x80                    ? 1
                               : lead >= 0xC2 && lead <= 0xDF ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || i + length > s.size()) return false;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      c = (c << 6) | (b & 0x3F);
    }
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

class CheckedText : public ByteSink {
 public:
  void write(std::string_view bytes) override { check(validUtf8(bytes)); }
};

void inTheTranscript(std::string_view bytes, const SceneTable& story) {
  FuzzedTerminal keys(bytes, nullptr);
  CheckedText text;
  TranscriptDisplay display(text);
  DecodedKeys decoded(keys, KeyDecoder{});
  Keyboard keyboard(decoded);
  Console console(display, keyboard);
  play(console, story);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const SceneTable story = wholeStory();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  onTheTerminal(bytes, story);
  inTheTranscript(bytes, story);
  return 0;
}
