#pragma once
// The terminal given back whenever a signal takes the process away from it:
// every signal whose default action ends the process, and the job-control
// stops.

#include <termios.h>

#include <string_view>

namespace pavis {

// While it lives:
// - every catchable signal whose default action ends the process (SIGTERM,
//   SIGHUP, SIGINT, SIGQUIT, the faults, SIGUSR1/2, the timers, SIGIO,
//   SIGPWR, the real-time signals and the rest) first writes the restore
//   bytes to `outFd` and puts the saved terminal mode back, then takes its
//   default action, so the exit status still names it;
// - SIGTSTP, SIGTTIN and SIGTTOU give the terminal back the same way, stop
//   the process with their own default action and, once it is continued,
//   raise SIGCONT, on which the program takes the terminal again (also when
//   the kernel dropped the stop, as it does for an orphaned process group);
// - SIGPIPE and SIGXFSZ are ignored: a write to a closed pipe or past the
//   file size limit fails with EPIPE or EFBIG, which the program reports.
// A process in the background does not hold the terminal, so it gives
// nothing back. A signal the process was started with ignored stays
// ignored. One at a time.
class EmergencyRestore {
 public:
  explicit EmergencyRestore(int outFd);
  ~EmergencyRestore();
  EmergencyRestore(const EmergencyRestore&) = delete;
  EmergencyRestore& operator=(const EmergencyRestore&) = delete;

  // Set before the first byte of the modes they undo goes out; "" once the
  // modes are undone. Bytes beyond the fixed buffer (far more than any
  // restore needs) are cut.
  void setBytes(std::string_view bytes);
  // Set before the terminal leaves `mode`; cleared once it is back in it.
  void setMode(int fd, const termios& mode);
  void clearMode();
};

}  // namespace pavis
