/*
 * Buffers transcript bytes in held_ and writes as many as the descriptor accepts. write() and
 * finish() both go through sendHeld(), and the first failure drops the buffer and ends further
 * sending.
 */
#include "terminal/transcript_sink.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "terminal/fd_io.h"

namespace pavis {

void TranscriptSink::write(std::string_view bytes) {
  if (failure_) return;
  held_ += bytes;
  sendHeld();
  if (!failure_ && held_.size() > kHoldLimit)
    fail(name_ + ": the program reading it has stopped taking the transcript");
}

void TranscriptSink::sendHeld() {
  std::size_t sent = 0;
  while (!failure_ && sent < held_.size()) {
    const ssize_t n = ::write(fd_, held_.data() + sent, held_.size() - sent);
    if (n > 0)
      sent += static_cast<std::size_t>(n);
    else if (n < 0 && errno == EINTR)
      continue;
    else if (n < 0 && errno == EAGAIN)
      break;
    else
      fail(n < 0 ? failureText(name_, errno) : name_ + ": nothing more could be written");
  }
  // After a failure held_ is already empty, and erasing from position 0 is still valid.
  held_.erase(0, sent);
}

void TranscriptSink::finish(std::chrono::milliseconds patience) {
  sendHeld();
  while (waitingFd() >= 0) {
    pollfd p{fd_, POLLOUT, 0};
    // Each round waits afresh, so patience limits a pause in the reading, not the total time.
    const int ready = poll(&p, 1, static_cast<int>(patience.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      fail(name_ + ": the program reading it stopped before the end of the transcript");
      return;
    }
    sendHeld();
  }
}

void TranscriptSink::fail(std::string why) {
  failure_ = std::move(why);
  held_.clear();
}

}  // namespace pavis
