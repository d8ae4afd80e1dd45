#include "terminal/emergency_restore.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

namespace pavis {
namespace {

// The standard signals whose default action ends the process (with or
// without a core file). The real-time ones are added at run time.
constexpr int kEndingSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT,   SIGBUS,  SIGFPE, SIGUSR1,
    SIGSEGV,   SIGUSR2, SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,  SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
#ifdef SIGLOST
    SIGLOST,
#endif
};
constexpr int kStopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};
// Their errors are reported instead (EPIPE, EFBIG).
constexpr int kIgnoredSignals[] = {SIGPIPE, SIGXFSZ};

std::vector<int> endingSignals() {
  std::vector<int> signals(std::begin(kEndingSignals), std::end(kEndingSignals));
#ifdef SIGRTMIN
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) signals.push_back(s);
#endif
  return signals;
}

// State the signal handlers read (only they need globals).
struct EmergencyState {
  char bytes[1024];
  volatile std::sig_atomic_t length = 0;  // 0 while the bytes are rewritten
  termios mode;
  volatile std::sig_atomic_t modeFd = -1;  // -1: no mode to put back
  int outFd = -1;
};
EmergencyState gEmergency;
std::array<struct sigaction, NSIG> gPrevious;
std::array<bool, NSIG> gTaken;

// Only async-signal-safe calls from here to the handlers' end: write,
// tcsetattr, sigaction, sigprocmask, raise, getpgrp, and tcgetpgrp (an
// ioctl).
void writeAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
}

// The terminal is held by its foreground group; a terminal that is not the
// process's controlling one has none (-1) and is held by whoever has it.
bool inBackground(int fd) {
  const pid_t group = tcgetpgrp(fd);
  return group >= 0 && group != getpgrp();
}

void giveBack() {
  const int outFd = gEmergency.outFd;
  if (gEmergency.length > 0 && !inBackground(outFd))
    writeAll(outFd, gEmergency.bytes, static_cast<std::size_t>(gEmergency.length));
  const int modeFd = gEmergency.modeFd;
  if (modeFd >= 0 && !inBackground(modeFd)) tcsetattr(modeFd, TCSANOW, &gEmergency.mode);
}

extern "C" void restoreAndEnd(int signal) {
  giveBack();
  // The handler was reset on entry: the raised signal, delivered on return,
  // takes the default action (and a fault simply happens again).
  std::raise(signal);
}

extern "C" void restoreAndStop(int signal) {
  const int savedErrno = errno;
  giveBack();
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction own {};
  sigaction(signal, &stop, &own);
  sigset_t just;
  sigemptyset(&just);
  sigaddset(&just, signal);
  sigprocmask(SIG_UNBLOCK, &just, nullptr);
  std::raise(signal);  // delivered at once: the process stops here
  sigprocmask(SIG_BLOCK, &just, nullptr);
  sigaction(signal, &own, nullptr);
  std::raise(SIGCONT);
  errno = savedErrno;
}

void take(int signal, void (*handler)(int), int flags, const sigset_t& mask) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = mask;
  action.sa_flags = flags;
  const auto s = static_cast<std::size_t>(signal);
  if (sigaction(signal, &action, &gPrevious[s]) != 0) return;  // one the C library keeps
  gTaken[s] = true;
  if (handler != SIG_IGN && gPrevious[s].sa_handler == SIG_IGN) sigaction(signal, &gPrevious[s], nullptr);
}

}  // namespace

EmergencyRestore::EmergencyRestore(int outFd) {
  gEmergency.length = 0;
  gEmergency.modeFd = -1;
  gEmergency.outFd = outFd;
  gTaken.fill(false);
  const std::vector<int> ending = endingSignals();
  sigset_t mask;  // one restore at a time
  sigemptyset(&mask);
  for (int s : ending) sigaddset(&mask, s);
  for (int s : kStopSignals) sigaddset(&mask, s);
  for (int s : ending) take(s, restoreAndEnd, SA_RESETHAND, mask);
  for (int s : kStopSignals) take(s, restoreAndStop, SA_RESTART, mask);
  for (int s : kIgnoredSignals) take(s, SIG_IGN, 0, mask);
}

EmergencyRestore::~EmergencyRestore() {
  gEmergency.length = 0;
  gEmergency.modeFd = -1;
  for (std::size_t s = 0; s < gTaken.size(); ++s)
    if (gTaken[s]) sigaction(static_cast<int>(s), &gPrevious[s], nullptr);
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

void EmergencyRestore::clearMode() { gEmergency.modeFd = -1; }

}  // namespace pavis
