/*
 * Forks a child on the slave side of a new pseudo-terminal and plays the scripted steps against it
 * from the master side. Terminal, piped and error output are gathered separately by one polling
 * loop, which runs both while a step waits for its text and after the last step until the terminal
 * closes. The child is then reaped and what remains in the pipes is read.
 */
#include "program/pty_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>

namespace pavis::testing {
namespace {

using Clock = std::chrono::steady_clock;
// One limit for the whole run, not for each step.
constexpr auto kPatience = std::chrono::seconds(20);

void setSize(int fd, int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(fd, TIOCSWINSZ, &size);
}

// Runs in the forked child and never returns: execve replaces the process, or the exit status is
// 127.
[[noreturn]] void startChild(const PtyRun& run, int master, int out, int err) {
  // Only a session leader without a controlling terminal can take one, so this comes before the
  // slave is opened.
  setsid();
  const int slave = open(ptsname(master), O_RDWR);  // becomes the controlling terminal
  ioctl(slave, TIOCSCTTY, 0);
  dup2(slave, STDIN_FILENO);
  dup2(out >= 0 ? out : slave, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  // The guard spares descriptors 0 to 2 and skips the -1 that stands for no output pipe.
  for (int fd : {slave, master, out, err})
    if (fd > STDERR_FILENO) ::close(fd);
  std::vector<char*> argv{const_cast<char*>(PAVIS3_BINARY)};
  for (const std::string& a : run.arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const std::string& e : run.environment) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  execve(PAVIS3_BINARY, argv.data(), envp.data());
  _exit(127);
}

// Reads whatever is ready on the descriptors within `wait`; false once the
// terminal side has closed.
bool pump(int master, std::string& terminal, int pipeFd, std::string& piped, int errFd, std::string& errors,
          int waitMs) {
  // poll ignores a negative descriptor, so a pipeFd of -1 needs no case of its own.
  pollfd fds[3] = {{master, POLLIN, 0}, {pipeFd, POLLIN, 0}, {errFd, POLLIN, 0}};
  std::string* sinks[3] = {&terminal, &piped, &errors};
  // A timeout counts as still open, which lets the caller check its deadline again.
  if (poll(fds, 3, waitMs) <= 0) return true;
  bool open = true;
  for (int i = 0; i < 3; ++i) {
    if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    char buffer[4096];
    // Only the terminal's end closes the run; a pipe that ends first is passed over.
    const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
    if (n > 0)
      sinks[i]->append(buffer, static_cast<std::size_t>(n));
    else if (i == 0)
      open = false;
  }
  return open;
}

void drain(int fd, std::string& into) {
  char buffer[4096];
  ssize_t n;
  while (fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0) into.append(buffer, static_cast<std::size_t>(n));
}

}  // namespace

std::vector<std::string> environmentWith(const std::vector<std::string>& extra) {
  std::vector<std::string> env = {"LANG=C.UTF-8", "TERM=xterm", "PATH=/usr/bin:/bin"};
  for (const std::string& e : extra) {
    const std::string name = e.substr(0, e.find('=') + 1);
    std::erase_if(env, [&](const std::string& have) { return have.starts_with(name); });
    if (e.find('=') != std::string::npos) env.push_back(e);  // "NAME" alone only removes
  }
  return env;
}

PtyResult runInPty(const PtyRun& run) {
  PtyResult result;
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
    result.skipped = true;
    return result;
  }
  // Set before the fork, so the program finds this size when it starts.
  setSize(master, run.rows, run.columns);
  int outPipe[2] = {-1, -1}, errPipe[2];
  if (run.outputToPipe && pipe(outPipe) != 0) return result;
  if (pipe(errPipe) != 0) return result;
  const pid_t child = fork();
  if (child == 0) startChild(run, master, outPipe[1], errPipe[1]);
  // While the parent held a write end, drain would never meet the end of the pipe.
  if (outPipe[1] >= 0) ::close(outPipe[1]);
  ::close(errPipe[1]);

  const Clock::time_point deadline = Clock::now() + kPatience;
  bool open = true;
  std::size_t seen = 0;  // the output before this lies before the last step's keys
  for (std::size_t i = 0; i < run.steps.size() && open; ++i) {
    const PtyStep& step = run.steps[i];
    const std::string& watched = run.outputToPipe ? result.piped : result.terminal;
    // An empty waitFor is found at once. At the deadline the wait is given up, and the step's keys
    // are still typed.
    while (open && watched.find(step.waitFor, seen) == std::string::npos && Clock::now() < deadline)
      open = pump(master, result.terminal, outPipe[0], result.piped, errPipe[0], result.errors, 50);
    if (i == 0) {
      termios mode{};
      tcgetattr(master, &mode);  // the pair shares one mode
      result.outputProcessing = (mode.c_oflag & OPOST) != 0;
      result.canonical = (mode.c_lflag & ICANON) != 0;
    }
    if (step.rows > 0) setSize(master, step.rows, step.columns);
    // Marked before the keys are written, so the output they cause, echo included, counts for the
    // next step.
    seen = watched.size();
    if (!step.keys.empty() && ::write(master, step.keys.data(), step.keys.size()) < 0) break;
  }
  while (open && Clock::now() < deadline)
    open = pump(master, result.terminal, outPipe[0], result.piped, errPipe[0], result.errors, 50);
  // Still open here means the deadline passed; death by a signal then gives status -1.
  if (open) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  drain(outPipe[0], result.piped);
  drain(errPipe[0], result.errors);
  ::close(master);
  if (outPipe[0] >= 0) ::close(outPipe[0]);
  ::close(errPipe[0]);
  return result;
}

}  // namespace pavis::testing
