/*
 * Terminal input and output over plain descriptors. A read polls the input, the signal pipe and
 * the descriptor of pending output together; signals are dealt with before input and reach the
 * caller as a Ctrl-C byte or a resize. The sink writes until everything is out or a write fails,
 * and keeps that first failure.
 */
#include "terminal/fd_io.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "terminal/signal_pipe.h"

namespace pavis {
namespace {

// poll() for up to `wait` ms (-1: forever), calling `beforeWait` first if
// nothing is ready and it has to wait.
int pollFor(pollfd* fds, nfds_t count, int wait, const std::function<void()>& beforeWait) {
  // A zero-wait probe first, so the callback is skipped when something is ready or poll() fails.
  if (wait != 0 && beforeWait) {
    const int ready = poll(fds, count, 0);
    if (ready != 0) return ready;
    beforeWait();
  }
  return poll(fds, count, wait);
}

}  // namespace

std::chrono::milliseconds TtyInput::steadyTime() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

ReadResult TtyInput::read(std::string& out, std::optional<std::chrono::milliseconds> timeout) {
  using Clock = std::chrono::steady_clock;
  // Fixed once, before the loop: interruptions and output wake-ups use up the timeout instead of
  // restarting it.
  const auto deadline = timeout ? std::optional{Clock::now() + *timeout} : std::nullopt;
  const int wakeFd = signals_ ? signals_->fd() : -1;
  if (onRead_) onRead_();
  for (;;) {
    int wait = -1;
    if (deadline) {
      // Rounded up: with 0.4 ms left, truncation would pass 0 to poll() and time out early; this
      // waits 1 ms.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
      wait = static_cast<int>(std::max<long long>(0, left.count()));
    }
    // poll() passes over an entry whose descriptor is -1.
    std::array<pollfd, 3> fds = {pollfd{fd_, POLLIN, 0}, pollfd{wakeFd, POLLIN, 0},
                                 pollfd{pending_ ? pending_() : -1, POLLOUT, 0}};
    const int ready = pollFor(fds.data(), fds.size(), wait, beforeWait_);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return ReadResult::Ended;
    if (ready == 0) return ReadResult::TimedOut;
    if (fds[1].revents & POLLIN)
      if (const std::optional<ReadResult> result = handleSignals(out)) return *result;
    if (fds[0].revents & POLLNVAL) return ReadResult::Ended;
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char buffer[4096];
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n > 0) {
        out.append(buffer, static_cast<std::size_t>(n));
        return ReadResult::Data;
      }
      // Nothing to read after all: poll again for the time that is left.
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      return ReadResult::Ended;  // end of file, hang-up or a read error
    }
    // Reached only when the input has nothing; the loop then polls again.
    if (fds[2].revents != 0 && beforeWait_) beforeWait_();
  }
}

// Empties the pipe, handing each signal to the handler. SIGINT outranks the others and becomes
// byte 0x03; any other signal yields Resized, and none yields nullopt, so the read goes on.
std::optional<ReadResult> TtyInput::handleSignals(std::string& out) {
  bool other = false, interrupted = false;
  for (std::vector<int> came = signals_->take(); !came.empty(); came = signals_->take()) {
    for (int signal : came) {
      if (handler_) handler_(signal);
      (signal == SIGINT ? interrupted : other) = true;
    }
  }
  if (interrupted) {
    out += '\x03';
    return ReadResult::Data;
  }
  return other ? std::optional(ReadResult::Resized) : std::nullopt;
}

std::string failureText(std::string_view name, int error) { return std::string(name) + ": " + std::strerror(error); }

void FdSink::write(std::string_view bytes) {
  // Once a failure is recorded, later writes are dropped.
  while (!failure_ && !bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{fd_, POLLOUT, 0};  // someone else made it non-blocking
      poll(&p, 1, -1);
    } else {
      failure_ = n < 0 ? failureText(name_, errno) : name_ + ": nothing more could be written";
    }
  }
}

// errno counts only when fcntl() failed; an error other than EBADF still means an open descriptor.
bool isOpenDescriptor(int fd) { return fcntl(fd, F_GETFD) != -1 || errno != EBADF; }

std::optional<TerminalSize> windowSize(int fd) {
  winsize size{};
  // A zero row or column count is treated as an unknown size.
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return std::nullopt;
  return TerminalSize{size.ws_row, size.ws_col};
}

}  // namespace pavis
