// The program's own terminal session on a pseudo-terminal, in a child
// process: whatever ends the run, the terminal is given back before a word
// is said about it.

#include "terminal/terminal_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>

#include "app/run_outcomes.h"

namespace pavis {
namespace {

// One way for a run to end: `body` throws inside the run, and the child must then exit with
// `status` after writing text that contains `message`. `body` is a plain function pointer, so the
// lambdas in the table cannot capture anything.
struct Ending {
  const char* name;
  void (*body)();
  int status;
  const char* message;
};

const Ending kEndings[] = {
    {"runtime error", [] { throw std::runtime_error("boom"); }, 70, "pavis3: internal error: boom"},
    {"logic error", [] { throw std::logic_error("no such scene"); }, 70, "pavis3: internal error: no such scene"},
    {"out of memory", [] { throw std::bad_alloc(); }, 70, "pavis3: internal error: std::bad_alloc"},
    {"not an exception class", [] { throw 42; }, 70, "pavis3: internal error: an exception of unknown type"},
    {"illegal function call", [] { throw IllegalFunctionCall(); }, 70, "Illegal function call"},
    {"output failed", [] { throw OutputFailed("t.txt: No space left on device"); }, 74,
     "pavis3: t.txt: No space left on device"},
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter; without it
// a failing case would be shown as the raw bytes of the struct.
void PrintTo(const Ending& ending, std::ostream* os) { *os << ending.name; }

class TerminalSessionEnding : public ::testing::TestWithParam<Ending> {};

// Everything the child wrote to the terminal, up to its last close.
std::string drain(int master) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n > 0)
      text.append(buffer, static_cast<std::size_t>(n));
    else if (n < 0 && errno == EINTR)
      continue;
    else
      return text;  // EIO once no one holds the other side
  }
}

TEST_P(TerminalSessionEnding, RestoresTheTerminalBeforeTheMessage) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) GTEST_SKIP() << "no pseudo-terminals";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    // Standard error goes to the same pseudo-terminal as the session's output, so the restore
    // sequence and the message arrive in one stream and their order can be compared.
    dup2(slave, STDERR_FILENO);
    TerminalSession session(slave, slave);
    const RunResult result = runOn(session, [](Console&) -> RunOutcome {
      GetParam().body();
      return RunOutcome::Finished;
    });
    // `_exit` keeps the child from running the test program's own exit handlers. It also skips the
    // destructor of `session`, so the restore sequence has to be written before this point.
    _exit(reportExit(result, stderr));
  }
  // Draining comes before waitpid: a child blocked on a full terminal buffer would never exit. The
  // parent never opens the slave side, so the read ends once the child is gone.
  const std::string written = drain(master);
  ::close(master);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), GetParam().status);
  // The last restore is compared with the first message, the strictest pairing: even a repeated
  // restore must come before the words. The sequence leaves the alternate screen, and a message
  // written earlier would vanish with it.
  const std::size_t restore = written.rfind("\x1b[?1049l");
  const std::size_t message = written.find(GetParam().message);
  ASSERT_NE(restore, std::string::npos) << written;
  ASSERT_NE(message, std::string::npos) << written;
  EXPECT_LT(restore, message);
}

INSTANTIATE_TEST_SUITE_P(Faults, TerminalSessionEnding, ::testing::ValuesIn(kEndings));

}  // namespace
}  // namespace pavis
