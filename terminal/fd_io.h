#pragma once
// Byte streams over file descriptors, and the window size of a terminal.

#include <optional>

#include "console/byte_io.h"
#include "console/terminal_size.h"

namespace pavis {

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

// Opens `path` to append to (made if missing); -1 and errno if it cannot.
int openForAppend(const char* path);

// The window size of the terminal on `fd`, if it is one.
std::optional<TerminalSize> windowSize(int fd);

}  // namespace pavis
