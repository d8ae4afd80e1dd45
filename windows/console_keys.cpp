/*
 * Turns console input records and two signal events into keys. A read waits on all three handles
 * at once; takeRecords decodes a batch through the shared decoder_ and notes a resize in resized_
 * for the read loop to report. Records that yield no key send the loop back to wait for what is
 * left of the timeout.
 */
#include "windows/console_keys.h"

#include <algorithm>
#include <array>

#include "windows/handle_io.h"

namespace pavis {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

ConsoleKeyEvent eventOf(const KEY_EVENT_RECORD& k) {
  return {.keyDown = k.bKeyDown != 0,
          .repeatCount = k.wRepeatCount,
          .virtualKey = k.wVirtualKeyCode,
          .unit = static_cast<char16_t>(k.uChar.UnicodeChar),
          .controlState = k.dwControlKeyState};
}

}  // namespace

std::chrono::milliseconds ConsoleKeys::steadyTime() { return steadyMilliseconds(); }

bool ConsoleKeys::takeRecords(std::vector<Key>& out) {
  std::array<INPUT_RECORD, 64> records;
  DWORD n = 0;
  if (!ReadConsoleInputW(in_, records.data(), static_cast<DWORD>(records.size()), &n)) return false;
  for (DWORD i = 0; i < n; ++i) {
    if (records[i].EventType == KEY_EVENT) decoder_.decode(eventOf(records[i].Event.KeyEvent), out);
    if (records[i].EventType == WINDOW_BUFFER_SIZE_EVENT) resized_ = true;
  }
  return true;
}

ReadResult ConsoleKeys::read(std::vector<Key>& out, std::optional<milliseconds> timeout) {
  const auto deadline = timeout ? std::optional{Clock::now() + *timeout} : std::nullopt;
  const std::array<HANDLE, 3> handles = {in_, signalKeys_[0].event, signalKeys_[1].event};
  bool announced = false;
  const std::size_t before = out.size();
  for (;;) {
    // Checked before waiting: keys taken in the same batch as a resize go out first as Data, and
    // the resize comes on the next read.
    if (resized_) {
      resized_ = false;
      return ReadResult::Resized;
    }
    DWORD wait = INFINITE;
    if (deadline) {
      // Rounded up: 0.4 ms left waits 1 ms, where rounding down to 0 would time out early.
      const auto left = std::chrono::ceil<milliseconds>(*deadline - Clock::now());
      wait = static_cast<DWORD>(std::max<long long>(0, left.count()));
    }
    // Polled without waiting first, so that beforeWait_ runs only when nothing is ready, and at
    // most once per read.
    DWORD woke = WaitForMultipleObjects(3, handles.data(), FALSE, 0);
    if (woke == WAIT_TIMEOUT && wait != 0) {
      if (!announced && beforeWait_) beforeWait_();
      announced = true;
      woke = WaitForMultipleObjects(3, handles.data(), FALSE, wait);
    }
    if (woke == WAIT_TIMEOUT) return ReadResult::TimedOut;
    if (woke == WAIT_OBJECT_0 + 1 || woke == WAIT_OBJECT_0 + 2) {
      out.push_back(signalKeys_[woke - WAIT_OBJECT_0 - 1].key);
      return ReadResult::Data;
    }
    if (woke != WAIT_OBJECT_0 || !takeRecords(out)) return ReadResult::Ended;
    if (out.size() > before) return ReadResult::Data;
    // Only releases, focus or mouse records: wait on for the time left.
  }
}

}  // namespace pavis
