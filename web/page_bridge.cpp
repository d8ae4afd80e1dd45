#include "web/page_bridge.h"

#include <emscripten.h>

// The page script defines `pavisPage`; see page.js.
EM_ASYNC_JS(int, pavis_read_keys, (char* buffer, int size, int timeoutMs), {
  return await pavisPage.readKeys(HEAPU8.subarray(buffer, buffer + size), timeoutMs);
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

namespace pavis {

ReadResult PageKeys::read(std::string& out, std::optional<std::chrono::milliseconds> timeout) {
  char buffer[256];
  // -1: no timeout, wait for a key however long it takes.
  const int size = pavis_read_keys(buffer, sizeof buffer, timeout ? static_cast<int>(timeout->count()) : -1);
  if (size < 0) return ReadResult::TimedOut;
  out.append(buffer, static_cast<std::size_t>(size));
  return ReadResult::Data;
}

std::chrono::milliseconds PageKeys::steadyTime() { return pageMilliseconds(); }

// The page reads `Date`, or replays the readings of a saved run.
TimeOfDay pageTimeOfDay() {
  const int h = pavis_time_of_day();
  return {h / 360000, h / 6000 % 60, h / 100 % 60, h % 100};
}

void PageScreen::write(std::string_view bytes) {
  pavis_show_frame(bytes.data(), static_cast<int>(bytes.size()));
}

void PageTranscript::write(std::string_view bytes) {
  pavis_show_text(bytes.data(), static_cast<int>(bytes.size()));
}

std::chrono::milliseconds pageMilliseconds() {
  return std::chrono::milliseconds{static_cast<long long>(pavis_milliseconds())};
}

void showOutcome(std::string_view text, bool again) {
  pavis_show_outcome(text.data(), static_cast<int>(text.size()), again ? 1 : 0);
}

void awaitPlayAgain() { pavis_wait_for_play_again(); }

}  // namespace pavis
