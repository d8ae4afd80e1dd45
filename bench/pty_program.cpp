/*
 * Runs a program as the child of a pseudo-terminal and talks to it through the master end, or
 * times one run with its input and output on files. The constructor forks the child onto the slave
 * end. After that, callers alternate sending keys with reading until the child sleeps, and every
 * read goes through one poll-and-read helper that also keeps the running byte count. Whether the
 * child is waiting is judged from its state in /proc together with the slave's input queue. The
 * process id is set to -1 once the child has been reaped, which turns later kills into no-ops.
 */
#include "pty_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace bench {
namespace {

// The pointers borrow the strings in `argv`, so that vector must outlive the result; the closing
// null is what exec expects.
std::vector<char*> cArgs(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  return args;
}

// A quiet spell this long, with the program asleep, means it waits for a key.
constexpr int kQuietMs = 3;

}  // namespace

PtyProgram::PtyProgram(const std::vector<std::string>& argv) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) throw std::runtime_error("openpty");
  std::vector<char*> args = cArgs(argv);
  pid_ = fork();
  if (pid_ == 0) {
    dup2(slave_, 0);
    dup2(slave_, 1);
    dup2(slave_, 2);
    close(master_);
    close(slave_);
    // The terminal the figures are for, whatever the bench itself runs in.
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    execv(args[0], args.data());
    // Reached only if execv fails; _exit skips the exit handlers and stdio buffers copied from the
    // parent.
    _exit(127);
  }
  if (pid_ < 0) throw std::runtime_error("fork");
}

PtyProgram::~PtyProgram() {
  kill();
  close(master_);
  close(slave_);
}

void PtyProgram::kill() {
  // Without this guard a pid of -1 would signal every process the user may signal.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

void PtyProgram::send(std::string_view keys) {
  if (::write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
    throw std::runtime_error("write to the terminal");
}

bool PtyProgram::readSome(int timeoutMs, std::string& out) {
  pollfd p{master_, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0) return false;
  char buffer[65536];
  const ssize_t n = ::read(master_, buffer, sizeof buffer);
  if (n <= 0) return false;
  out.append(buffer, static_cast<std::size_t>(n));
  received_ += static_cast<std::size_t>(n);
  return true;
}

// The fields of /proc/PID/stat from the state on, past the command name
// (which may hold blanks); empty once the process is gone.
std::string PtyProgram::statFields() const {
  std::ifstream file("/proc/" + std::to_string(pid_) + "/stat");
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The last parenthesis is sought because the command name may itself contain one.
  const std::size_t close = text.rfind(')');
  return close == std::string::npos ? "" : text.substr(close + 1);
}

char PtyProgram::state() const {
  // Stays '?' when there are no fields to read, which settle() takes as the program being gone.
  char s = '?';
  std::istringstream(statFields()) >> s;
  return s;
}

long PtyProgram::cpuTicks() const {
  std::istringstream fields(statFields());
  std::string skipped;
  // Skips fields 3 to 13, eleven in all, so the next two read are 14 and 15, utime and stime.
  for (int field = 3; field < 14; ++field) fields >> skipped;  // the state to cmajflt
  long utime = 0, stime = 0;
  fields >> utime >> stime;
  return utime + stime;
}

long PtyProgram::peakKiB() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  throw std::runtime_error("no VmHWM for the program");
}

std::string PtyProgram::settle() {
  std::string out;
  int quiet = 0;
  while (quiet < 2) {
    if (readSome(kQuietMs, out)) {
      quiet = 0;
      continue;
    }
    int waiting = 0;
    ioctl(slave_, FIONREAD, &waiting);
    const char s = state();
    if (s == 'Z' || s == '?') throw std::runtime_error("the program ended while it was expected to wait");
    // Unread keys or any state but sleeping start the count again, so two silent polls of 3 ms in
    // a row are needed.
    quiet = waiting == 0 && s == 'S' ? quiet + 1 : 0;
  }
  return out;
}

void PtyProgram::readUntil(std::size_t count) {
  std::string ignored;
  while (received_ < count) readSome(1000, ignored);
}

std::string PtyProgram::finish(rusage& usage) {
  std::string out;
  int status = 0;
  while (wait4(pid_, &status, WNOHANG, &usage) == 0) readSome(kQuietMs, out);
  // The slave is still open here, so no hang-up marks the end; what is left is drained until a
  // poll finds nothing.
  while (readSome(0, out)) {
  }
  pid_ = -1;
  return out;
}

double timedRun(const std::vector<std::string>& argv, const std::string& in, const std::string& out) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args = cArgs(argv);
  // The clock starts once the arguments and file actions are ready, so it covers only the spawn,
  // the run and the wait.
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], &files, nullptr, args.data(), environ) != 0)
    throw std::runtime_error("spawn " + argv[0]);
  waitpid(pid, nullptr, 0);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  posix_spawn_file_actions_destroy(&files);
  return took.count();
}

}  // namespace bench
