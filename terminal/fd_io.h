#pragma once
// Byte streams over file descriptors, and the window size of a terminal.

#include <functional>
#include <optional>
#include <utility>

#include "console/byte_io.h"
#include "console/terminal_size.h"

namespace pavis {

class SignalPipe;

// Bytes from a descriptor. The signals of `signals` (if given) that come
// during a read are handed to the handler one by one, and the read returns
// ReadResult::Resized: the screen is to be drawn again. The descriptor is
// never made non-blocking.
class TtyInput : public ByteSource {
 public:
  using SignalHandler = std::function<void(int signal)>;
  explicit TtyInput(int fd, SignalPipe* signals = nullptr, SignalHandler handler = {})
      : fd_(fd), signals_(signals), handler_(std::move(handler)) {}
  ReadResult read(std::string& out, std::optional<std::chrono::milliseconds> timeout) override;
  std::chrono::milliseconds steadyTime() override;
  // Called when a read is about to wait, nothing being ready.
  void beforeWait(std::function<void()> call) { beforeWait_ = std::move(call); }

 private:
  // True if any signal came. A handler may wait (a stop), and the signals
  // that come meanwhile are handled too.
  bool handleSignals();
  int fd_;
  SignalPipe* signals_;
  SignalHandler handler_;
  std::function<void()> beforeWait_;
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

// False if `fd` is not an open descriptor (the process was started with it
// closed).
bool isOpenDescriptor(int fd);

// The window size of the terminal on `fd`, if it is one.
std::optional<TerminalSize> windowSize(int fd);

}  // namespace pavis
