#pragma once
// The console's signals while the run has the console. While keys are read
// one by one, Ctrl-Break and Ctrl-C are keys: each signals its event and the
// process goes on (a console whose Ctrl-C stays a signal whatever the mode,
// as Wine's on a terminal, then still gets it as a key). Every other signal
// (Ctrl-C where the console's own line editing reads the keys, the console
// closed, logoff, shutdown) first gives the console back, writing the
// restore bytes and putting the saved modes back, then takes its default
// action. One restore at most.

#include <windows.h>

#include <string_view>
#include <vector>

#include "windows/console_modes.h"

namespace pavis {

class CtrlSignals {
 public:
  // `console` puts modes back; it must outlive this.
  CtrlSignals(HANDLE out, ConsoleControl& console);
  ~CtrlSignals();
  CtrlSignals(const CtrlSignals&) = delete;
  CtrlSignals& operator=(const CtrlSignals&) = delete;

  HANDLE breakEvent() const { return breakEvent_; }
  HANDLE ctrlCEvent() const { return ctrlCEvent_; }
  // Bytes beyond the fixed buffer (far more than any restore needs) are
  // cut; modes beyond it are not saved.
  void arm(const std::vector<SavedMode>& modes, std::string_view bytes, bool signalsAreKeys);
  // Nothing left to restore: the run gave the console back itself.
  void disarm();

 private:
  HANDLE breakEvent_;
  HANDLE ctrlCEvent_;
};

}  // namespace pavis
