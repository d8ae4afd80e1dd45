/*
 * Answers console control signals either by setting an event that a key read can wait on, or by
 * putting the terminal back and passing the signal on. The handler shares one file-level record
 * with CtrlSignals, which arm fills and disarm switches off. A second live CtrlSignals would
 * overwrite the first one's handles there.
 */
#include "windows/ctrl_signals.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace pavis {
namespace {

// The handler runs on a thread of its own that the system starts, with no
// way to pass it anything: what it restores lives here, published by `armed`.
struct Restore {
  HANDLE out = INVALID_HANDLE_VALUE;
  ConsoleControl* console = nullptr;
  HANDLE breakEvent = nullptr;
  HANDLE ctrlCEvent = nullptr;
  char bytes[512] = {};
  DWORD byteCount = 0;
  SavedMode modes[4] = {};
  std::size_t modeCount = 0;
  bool signalsAreKeys = false;
  std::atomic<bool> armed{false};
};

Restore restore;

void giveBack() {
  // The exchange lets one caller through per arming, so two signals close together do not restore
  // twice.
  if (!restore.armed.exchange(false)) return;
  DWORD written = 0;
  // The bytes go out before the modes change back, while the output still reads escape sequences.
  WriteFile(restore.out, restore.bytes, restore.byteCount, &written, nullptr);
  for (std::size_t i = restore.modeCount; i-- > 0;)
    restore.console->setMode(restore.modes[i].stream, restore.modes[i].mode);
}

BOOL WINAPI onSignal(DWORD signal) {
  const bool key = restore.armed.load() && restore.signalsAreKeys;
  if (key && (signal == CTRL_BREAK_EVENT || signal == CTRL_C_EVENT)) {
    SetEvent(signal == CTRL_BREAK_EVENT ? restore.breakEvent : restore.ctrlCEvent);
    return TRUE;
  }
  giveBack();
  return FALSE;
}

}  // namespace

// Both events reset themselves when a wait takes them, so a signal is not read again as a second
// key.
CtrlSignals::CtrlSignals(HANDLE out, ConsoleControl& console)
    : breakEvent_(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      ctrlCEvent_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {
  restore.out = out;
  restore.console = &console;
  restore.breakEvent = breakEvent_;
  restore.ctrlCEvent = ctrlCEvent_;
  SetConsoleCtrlHandler(onSignal, TRUE);
}

CtrlSignals::~CtrlSignals() {
  disarm();
  SetConsoleCtrlHandler(onSignal, FALSE);
  CloseHandle(breakEvent_);
  CloseHandle(ctrlCEvent_);
}

void CtrlSignals::arm(const std::vector<SavedMode>& modes, std::string_view bytes, bool signalsAreKeys) {
  // Disarmed while the fields change and armed last, so a handler starting midway skips a
  // half-filled record.
  restore.armed = false;
  restore.byteCount = static_cast<DWORD>(std::min(bytes.size(), sizeof restore.bytes));
  std::memcpy(restore.bytes, bytes.data(), restore.byteCount);
  restore.modeCount = std::min(modes.size(), std::size(restore.modes));
  std::copy_n(modes.begin(), restore.modeCount, restore.modes);
  restore.signalsAreKeys = signalsAreKeys;
  restore.armed = true;
}

void CtrlSignals::disarm() { restore.armed = false; }

}  // namespace pavis
