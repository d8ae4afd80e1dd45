/*
 * Carries signals from a handler to ordinary code by way of a non-blocking pipe. The constructor
 * installs one handler for its signals, which writes the signal's number as a byte; take() later
 * drains those bytes. The write end and the earlier actions are globals, since a handler has no
 * object to reach them through.
 */
#include "terminal/signal_pipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <utility>

namespace pavis {
namespace {

volatile std::sig_atomic_t gWriteFd = -1;
std::array<struct sigaction, NSIG> gPrevious;

extern "C" void noteSignal(int signal) {
  const int saved = errno;
  const char byte = static_cast<char>(signal);
  [[maybe_unused]] const ssize_t n = ::write(gWriteFd, &byte, 1);
  errno = saved;
}

// A copy of `fd` numbered 3 or above, the original closed.
int aboveStandard(int fd) {
  if (fd > STDERR_FILENO) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  ::close(fd);
  return moved;
}

}  // namespace

bool pipeAboveStandard(int fds[2]) {
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return false;
  // With only descriptor 0 closed, pipe2 gives 0 and 3; the 0 is then duplicated to 4 and closed
  // again.
  fds[0] = aboveStandard(fds[0]);
  fds[1] = aboveStandard(fds[1]);
  if (fds[0] >= 0 && fds[1] >= 0) return true;
  for (int i : {0, 1})
    if (fds[i] >= 0) ::close(fds[i]);
  return false;
}

SignalPipe::SignalPipe(std::vector<int> signals) : signals_(std::move(signals)) {
  int fds[2];
  if (!pipeAboveStandard(fds)) return;  // the signals then keep their actions
  readFd_ = fds[0];
  gWriteFd = fds[1];
  struct sigaction action {};
  action.sa_handler = noteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int s : signals_) {
    struct sigaction& previous = gPrevious[static_cast<std::size_t>(s)];
    sigaction(s, &action, &previous);
    if (previous.sa_handler == SIG_IGN) sigaction(s, &previous, nullptr);
  }
}

SignalPipe::~SignalPipe() {
  if (readFd_ < 0) return;
  // Actions first, then the descriptors, so that no late signal writes to a closed one.
  for (int s : signals_) sigaction(s, &gPrevious[static_cast<std::size_t>(s)], nullptr);
  ::close(gWriteFd);
  gWriteFd = -1;
  ::close(readFd_);
}

std::vector<int> SignalPipe::take() {
  std::vector<int> came;
  if (readFd_ < 0) return came;
  char buffer[64];
  ssize_t n;
  // The read end does not block, so an empty pipe ends the loop with -1. SIGWINCH, SIGCONT,
  // SIGWINCH come back as SIGWINCH, SIGCONT.
  while ((n = ::read(readFd_, buffer, sizeof buffer)) > 0)
    for (ssize_t i = 0; i < n; ++i)
      if (std::find(came.begin(), came.end(), buffer[i]) == came.end()) came.push_back(buffer[i]);
  return came;
}

}  // namespace pavis
