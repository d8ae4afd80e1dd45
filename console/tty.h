#pragma once
// The host terminal as file descriptors: raw keyboard mode with its undo, the
// restore on a fatal signal, the window-size signal, and byte streams over
// the descriptors.

#include <termios.h>

#include <optional>
#include <string_view>

#include "console/ansi_display.h"
#include "console/byte_io.h"

namespace pavis {

// Keys one at a time, no echo, no interrupt keys (Ctrl-C arrives as byte 3).
// Applied at once (TCSANOW) so type-ahead is kept. Does nothing if `fd` is
// not a terminal. The destructor restores the saved mode.
class RawMode {
 public:
  explicit RawMode(int fd);
  ~RawMode() { restore(); }
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

  void restore();
  bool active() const { return active_; }
  const termios& saved() const { return saved_; }

 private:
  int fd_;
  termios saved_{};
  bool active_ = false;
};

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

// While it lives, SIGWINCH makes fd() readable (a self-pipe), which wakes a
// TtyInput blocked in its read.
class ResizeWatch {
 public:
  ResizeWatch();
  ~ResizeWatch();
  ResizeWatch(const ResizeWatch&) = delete;
  ResizeWatch& operator=(const ResizeWatch&) = delete;

  int fd() const { return readFd_; }

 private:
  int readFd_ = -1;
};

// Bytes from a descriptor; `wakeFd` (a ResizeWatch's, or -1) turns a window
// resize into ReadResult::Resized. The descriptor is never made non-blocking.
class TtyInput : public ByteSource {
 public:
  explicit TtyInput(int fd, int wakeFd = -1) : fd_(fd), wakeFd_(wakeFd) {}
  ReadResult read(std::string& out, std::optional<std::chrono::milliseconds> timeout) override;

 private:
  bool drainWake();
  int fd_;
  int wakeFd_;
};

// Writes every byte, across interrupted and partial writes. If the
// descriptor fails for good (the terminal went away) output is dropped.
class FdSink : public ByteSink {
 public:
  explicit FdSink(int fd) : fd_(fd) {}
  void write(std::string_view bytes) override;

 private:
  int fd_;
  bool failed_ = false;
};

// The window size of the terminal on `fd`, if it is one.
std::optional<TerminalSize> windowSize(int fd);

}  // namespace pavis
