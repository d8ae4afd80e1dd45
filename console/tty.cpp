#include "console/tty.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace pavis {
namespace {

// --- state the signal handlers read (only they need globals) ---------------

// SIGINT too: with the keys piped in, the terminal is not in raw mode and
// its Ctrl-C still interrupts. SIGPIPE: a transcript read by a pipe that
// closes early must not leave the keyboard in raw mode.
constexpr std::array<int, 10> kFatalSignals = {SIGTERM, SIGHUP, SIGINT, SIGPIPE, SIGQUIT,
                                               SIGSEGV, SIGBUS, SIGFPE, SIGILL,  SIGABRT};

struct EmergencyState {
  char bytes[1024];
  volatile std::sig_atomic_t length = 0;  // 0 while the bytes are rewritten
  termios mode;
  volatile std::sig_atomic_t modeFd = -1;  // -1: no mode to put back
  int outFd = -1;
  std::array<struct sigaction, kFatalSignals.size()> previous;
};
EmergencyState gEmergency;

volatile std::sig_atomic_t gWakeWriteFd = -1;
struct sigaction gPreviousWinch;

// Only async-signal-safe calls: write, tcsetattr, signal, raise.
void writeAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
}

extern "C" void restoreAndDie(int signal) {
  writeAll(gEmergency.outFd, gEmergency.bytes, static_cast<std::size_t>(gEmergency.length));
  if (gEmergency.modeFd >= 0) tcsetattr(gEmergency.modeFd, TCSANOW, &gEmergency.mode);
  // The handler was reset on entry: the raised signal, delivered on return,
  // takes the default action (and a fault simply happens again).
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

extern "C" void noteResize(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = ::write(gWakeWriteFd, &byte, 1);
  errno = saved;
}

}  // namespace

// --- raw mode ----------------------------------------------------------------

RawMode::RawMode(int fd) : fd_(fd) {
  if (tcgetattr(fd_, &saved_) != 0) return;
  termios raw = saved_;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR |
                                        ICRNL | IXON);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);  // the display's bytes go out as written
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  active_ = tcsetattr(fd_, TCSANOW, &raw) == 0;
}

void RawMode::restore() {
  if (!active_) return;
  tcsetattr(fd_, TCSANOW, &saved_);
  active_ = false;
}

// --- emergency restore -------------------------------------------------------

EmergencyRestore::EmergencyRestore(int outFd) {
  gEmergency.length = 0;
  gEmergency.modeFd = -1;
  gEmergency.outFd = outFd;
  struct sigaction action {};
  action.sa_handler = restoreAndDie;
  sigemptyset(&action.sa_mask);
  for (int s : kFatalSignals) sigaddset(&action.sa_mask, s);  // one restore at a time
  action.sa_flags = SA_RESETHAND;
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
    sigaction(kFatalSignals[i], &action, &gEmergency.previous[i]);
}

EmergencyRestore::~EmergencyRestore() {
  disarm();
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i)
    sigaction(kFatalSignals[i], &gEmergency.previous[i], nullptr);
}

void EmergencyRestore::setBytes(std::string_view bytes) {
  gEmergency.length = 0;
  const std::size_t length = std::min(bytes.size(), sizeof gEmergency.bytes);
  std::memcpy(gEmergency.bytes, bytes.data(), length);
  gEmergency.length = static_cast<std::sig_atomic_t>(length);
}

void EmergencyRestore::setMode(int fd, const termios& mode) {
  gEmergency.modeFd = -1;
  gEmergency.mode = mode;
  gEmergency.modeFd = fd;
}

void EmergencyRestore::disarm() {
  gEmergency.length = 0;
  gEmergency.modeFd = -1;
}

// --- window resize -----------------------------------------------------------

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
  sigaction(SIGWINCH, &gPreviousWinch, nullptr);
  ::close(gWakeWriteFd);
  gWakeWriteFd = -1;
  ::close(readFd_);
}

// --- input -------------------------------------------------------------------

ReadResult TtyInput::read(std::string& out, std::optional<std::chrono::milliseconds> timeout) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = timeout ? std::optional{Clock::now() + *timeout} : std::nullopt;
  std::array<pollfd, 2> fds = {pollfd{fd_, POLLIN, 0}, pollfd{wakeFd_, POLLIN, 0}};
  const nfds_t count = wakeFd_ >= 0 ? 2 : 1;
  for (;;) {
    int wait = -1;
    if (deadline) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now());
      wait = static_cast<int>(std::max<long long>(0, left.count()));
    }
    const int ready = poll(fds.data(), count, wait);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0) return ReadResult::Ended;
    if (ready == 0) return ReadResult::TimedOut;
    if (count == 2 && (fds[1].revents & POLLIN) && drainWake()) return ReadResult::Resized;
    if (fds[0].revents & POLLNVAL) return ReadResult::Ended;
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char buffer[4096];
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n > 0) {
        out.append(buffer, static_cast<std::size_t>(n));
        return ReadResult::Data;
      }
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      return ReadResult::Ended;  // end of file, hang-up or a read error
    }
  }
}

bool TtyInput::drainWake() {
  bool woke = false;
  char buffer[64];
  while (::read(wakeFd_, buffer, sizeof buffer) > 0) woke = true;
  return woke;
}

// --- output ------------------------------------------------------------------

void FdSink::write(std::string_view bytes) {
  while (!failed_ && !bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{fd_, POLLOUT, 0};  // someone else made it non-blocking
      poll(&p, 1, -1);
    } else {
      failed_ = true;
    }
  }
}

std::optional<TerminalSize> windowSize(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0)
    return std::nullopt;
  return TerminalSize{size.ws_row, size.ws_col};
}

}  // namespace pavis
