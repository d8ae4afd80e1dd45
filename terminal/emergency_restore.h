#pragma once
// The terminal given back when a fatal signal ends the process.

#include <termios.h>

#include <string_view>

namespace pavis {

// While it lives, a fatal signal (SIGTERM, SIGHUP, SIGINT, SIGPIPE, SIGQUIT,
// SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) first writes the restore bytes to `outFd`
// and puts the saved terminal mode back, then takes its default action. One
// at a time.
class EmergencyRestore {
 public:
  explicit EmergencyRestore(int outFd);
  ~EmergencyRestore();
  EmergencyRestore(const EmergencyRestore&) = delete;
  EmergencyRestore& operator=(const EmergencyRestore&) = delete;

  // Bytes beyond the fixed buffer (far more than any restore needs) are cut.
  void setBytes(std::string_view bytes);
  void setMode(int fd, const termios& mode);
  // Nothing left to restore: the run gave the terminal back itself.
  void disarm();
};

}  // namespace pavis
