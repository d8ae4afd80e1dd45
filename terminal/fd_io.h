#pragma once
// Byte streams over file descriptors, and the window size of a terminal.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/byte_io.h"
#include "console/terminal_size.h"

namespace pavis {

class SignalPipe;

// Bytes from a descriptor. The signals of `signals` (if given) that come
// during a read are handed to the handler one by one, and the read returns
// ReadResult::Resized: the screen is to be drawn again. A SIGINT among them
// is the terminal's own interrupt key (the pipe takes it only where that
// key is the break): handed over too, it arrives as the byte Ctrl-C. The
// descriptor is never made non-blocking.
class TtyInput : public ByteSource {
 public:
  using SignalHandler = std::function<void(int signal)>;
  explicit TtyInput(int fd, SignalPipe* signals = nullptr, SignalHandler handler = {})
      : fd_(fd), signals_(signals), handler_(std::move(handler)) {}
  ReadResult read(std::string& out, std::optional<std::chrono::milliseconds> timeout) override;
  std::chrono::milliseconds steadyTime() override;
  // Called when a read is about to wait, nothing being ready.
  void beforeWait(std::function<void()> call) { beforeWait_ = std::move(call); }
  // Called as every read begins (keys from a file never wait).
  void onRead(std::function<void()> call) { onRead_ = std::move(call); }
  // While `pending` gives a descriptor (not -1) with output held for it,
  // a wait also wakes when that one can be written to, and calls
  // beforeWait again.
  void watchWritable(std::function<int()> pending) { pending_ = std::move(pending); }

 private:
  // Takes the signals that came, and those that come while the handler
  // acts on them; the interrupt key, if it came, is put into `out`.
  std::optional<ReadResult> handleSignals(std::string& out);
  int fd_;
  SignalPipe* signals_;
  SignalHandler handler_;
  std::function<void()> beforeWait_;
  std::function<void()> onRead_;
  std::function<int()> pending_;
};

// "name: the system's reason" for a failed write or open.
std::string failureText(std::string_view name, int error);

// Writes every byte, across interrupted and partial writes, blocking as a
// terminal or a pipe needs. Once a write fails for good (a full disk, a
// closed pipe, a terminal gone) the rest is dropped and failure() says why.
class FdSink : public ByteSink {
 public:
  // `name` is what the failure calls it: "standard output", a file's path.
  explicit FdSink(int fd, std::string name = {}) : fd_(fd), name_(std::move(name)) {}
  void write(std::string_view bytes) override;
  const std::optional<std::string>& failure() const { return failure_; }

 private:
  int fd_;
  std::string name_;
  std::optional<std::string> failure_;
};

// False if `fd` is not an open descriptor (the process was started with it
// closed).
bool isOpenDescriptor(int fd);

// The window size of the terminal on `fd`, if it is one.
std::optional<TerminalSize> windowSize(int fd);

}  // namespace pavis
