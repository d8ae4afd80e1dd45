/*
 * Turns SIGWINCH into a byte on a non-blocking pipe, through a handler that finds the write end in
 * a global.
 */
#include "terminal/resize_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace pavis {
namespace {

volatile std::sig_atomic_t gWakeWriteFd = -1;
struct sigaction gPreviousWinch;

extern "C" void noteResize(int) {
  // The handler may interrupt code that is about to read errno, which write() can change.
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(gWakeWriteFd, &byte, 1);
  errno = saved;
}

}  // namespace

ResizeWatch::ResizeWatch() {
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return;  // resizes then go unnoticed
  readFd_ = fds[0];
  gWakeWriteFd = fds[1];
  struct sigaction action {};
  action.sa_handler = noteResize;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &action, &gPreviousWinch);
}

ResizeWatch::~ResizeWatch() {
  if (readFd_ < 0) return;
  // The old action returns before the pipe closes, so that no later signal makes the handler write
  // to a closed descriptor.
  sigaction(SIGWINCH, &gPreviousWinch, nullptr);
  ::close(gWakeWriteFd);
  gWakeWriteFd = -1;
  ::close(readFd_);
}

}  // namespace pavis
