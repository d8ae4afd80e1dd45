#include "web/page_bridge.h"

#include <emscripten.h>

// The page script defines `pavisPage`; see page.js.
EM_JS(int, pavis_keys_ready, (), { return pavisPage.keysReady(); });
EM_ASYNC_JS(void, pavis_wait_for_keys, (int timeoutMs), { await pavisPage.waitForKeys(timeoutMs); });
EM_JS(int, pavis_take_keys, (char* buffer, int size), {
  return pavisPage.takeKeys(HEAPU8.subarray(buffer, buffer + size));
});
EM_JS(void, pavis_show_frame, (const char* bytes, int size), {
  pavisPage.showFrame(HEAPU8.subarray(bytes, bytes + size));
});
EM_JS(void, pavis_show_outcome, (const char* text, int size, int again), {
  pavisPage.showOutcome(UTF8ToString(text, size), again !== 0);
});
EM_ASYNC_JS(void, pavis_wait_for_play_again, (), { await pavisPage.waitForPlayAgain(); });
EM_JS(double, pavis_steady_ms, (), { return performance.now(); });
// The local time of day in hundredths of a second since midnight.
EM_JS(int, pavis_hundredths_of_day, (), {
  const now = new Date();
  return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 100 +
         Math.floor(now.getMilliseconds() / 10);
});

namespace pavis {

ReadResult PageKeys::read(std::string& out, std::optional<std::chrono::milliseconds> timeout) {
  if (!pavis_keys_ready()) {
    if (timeout && timeout->count() == 0) return ReadResult::TimedOut;
    // -1: no timeout, wait for a key however long it takes.
    pavis_wait_for_keys(timeout ? static_cast<int>(timeout->count()) : -1);
    if (!pavis_keys_ready()) return ReadResult::TimedOut;
  }
  char buffer[256];
  const int size = pavis_take_keys(buffer, sizeof buffer);
  out.append(buffer, static_cast<std::size_t>(size));
  return ReadResult::Data;
}

std::chrono::milliseconds PageKeys::steadyTime() {
  return std::chrono::milliseconds(static_cast<long long>(pavis_steady_ms()));
}

TimeOfDay pageTimeOfDay() {
  const int h = pavis_hundredths_of_day();
  return {h / 360000, h / 6000 % 60, h / 100 % 60, h % 100};
}

void PageScreen::write(std::string_view bytes) {
  pavis_show_frame(bytes.data(), static_cast<int>(bytes.size()));
}

void showOutcome(std::string_view text, bool again) {
  pavis_show_outcome(text.data(), static_cast<int>(text.size()), again ? 1 : 0);
}

void awaitPlayAgain() { pavis_wait_for_play_again(); }

}  // namespace pavis
