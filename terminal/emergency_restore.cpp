#include "terminal/emergency_restore.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace pavis {
namespace {

// State the signal handlers read (only they need globals).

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

}  // namespace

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

}  // namespace pavis
