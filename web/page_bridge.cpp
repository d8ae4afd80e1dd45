#include "web/page_bridge.h"

#include <emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

// The page script defines `pavisPage`; see page.js. The bodies are
// JavaScript, which the C++ formatter would break.
// clang-format off
EM_ASYNC_JS(int, pavis_read_keys, (std::int32_t* keys, int most, int timeoutMs), {
  return await pavisPage.readKeys(HEAP32.subarray(keys >> 2, (keys >> 2) + 2 * most), most, timeoutMs);
});
EM_JS(void, pavis_show_frame, (const char* bytes, int size), {
  pavisPage.showFrame(HEAPU8.subarray(bytes, bytes + size));
});
EM_JS(void, pavis_show_text, (const char* bytes, int size), {
  pavisPage.showText(UTF8ToString(bytes, size));
});
EM_JS(int, pavis_time_of_day, (), { return pavisPage.timeOfDay(); });
EM_JS(double, pavis_milliseconds, (), { return performance.now(); });
EM_JS(void, pavis_show_outcome, (const char* text, int size, int again), {
  pavisPage.showOutcome(UTF8ToString(text, size), again !== 0);
});
EM_ASYNC_JS(void, pavis_wait_for_play_again, (), { await pavisPage.waitForPlayAgain(); });
// clang-format on

namespace pavis {
namespace {

constexpr int kMostKeysPerRead = 256;

// A key as the page hands it over, kind then code (see page_keys.js);
// nothing for a pair no key of the page makes.
std::optional<Key> pageKey(std::int32_t kind, std::int32_t code) {
  enum : std::int32_t { kCharacter, kExtended, kBreak };
  switch (kind) {
    case kCharacter:
      if (code >= 0) return keyForCharacter(static_cast<char32_t>(code));
      break;
    case kExtended:
      if (code > 0 && code < 256) return Key::extended(static_cast<std::uint8_t>(code));
      break;
    case kBreak:
      return Key::ctrlBreak();
  }
  return std::nullopt;
}

}  // namespace

ReadResult PageKeys::read(std::vector<Key>& out, std::optional<std::chrono::milliseconds> timeout) {
  std::array<std::int32_t, 2 * kMostKeysPerRead> pairs;
  // -1: no timeout, wait for a key however long it takes.
  const int timeoutMs = timeout ? static_cast<int>(timeout->count()) : -1;
  const int count = pavis_read_keys(pairs.data(), kMostKeysPerRead, timeoutMs);
  if (count < 0) return ReadResult::TimedOut;
  for (int i = 0; i < std::min(count, kMostKeysPerRead); ++i)
    if (std::optional<Key> key = pageKey(pairs[2 * i], pairs[2 * i + 1])) out.push_back(*key);
  return ReadResult::Data;
}

std::chrono::milliseconds PageKeys::steadyTime() { return pageMilliseconds(); }

// The page reads `Date`, or replays the readings of a saved run.
TimeOfDay pageTimeOfDay() {
  const int h = pavis_time_of_day();
  return {h / 360000, h / 6000 % 60, h / 100 % 60, h % 100};
}

void PageScreen::write(std::string_view bytes) { pavis_show_frame(bytes.data(), static_cast<int>(bytes.size())); }

void PageTranscript::write(std::string_view bytes) { pavis_show_text(bytes.data(), static_cast<int>(bytes.size())); }

std::chrono::milliseconds pageMilliseconds() {
  return std::chrono::milliseconds{static_cast<long long>(pavis_milliseconds())};
}

void showOutcome(std::string_view text, bool again) {
  pavis_show_outcome(text.data(), static_cast<int>(text.size()), again ? 1 : 0);
}

void awaitPlayAgain() { pavis_wait_for_play_again(); }

}  // namespace pavis
