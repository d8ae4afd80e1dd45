#pragma once
// The transcript written without ever holding the game up: what the file
// does not take at once (a pipe whose reader is slow or has stopped) is
// held and sent on as it can take it, up to a bound. Past the bound, or on
// a failed write (a full disk, a file too large, a reader gone), the
// transcript stops and failure() says why; the run is then ended by its
// owner.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "console/byte_io.h"

namespace pavis {

class TranscriptSink : public ByteSink {
 public:
  // Several hundred screens beyond what a pipe holds itself.
  static constexpr std::size_t kHoldLimit = 256 * 1024;

  // `fd` is non-blocking (or a file, which never blocks); `name` is what
  // the failure calls it.
  TranscriptSink(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}
  void write(std::string_view bytes) override;
  // Sends what the file takes now of what is held.
  void sendHeld();
  // The descriptor to wait on while bytes are held, else -1.
  int waitingFd() const { return held_.empty() || failure_ ? -1 : fd_; }
  // At the end of the run: sends what is held, waiting while the reader
  // takes it; gives up once it has taken nothing for `patience`.
  void finish(std::chrono::milliseconds patience);
  const std::optional<std::string>& failure() const { return failure_; }

 private:
  void fail(std::string why);

  int fd_;
  std::string name_;
  std::string held_;
  std::optional<std::string> failure_;
};

}  // namespace pavis
