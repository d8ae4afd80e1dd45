// The real program in a pseudo-terminal, ended in every way a run can end:
// each time the terminal must be given back (its modes, the main screen, the
// cursor, autowrap, the whole screen as scroll region, no synchronized frame
// left open) and the process must be gone soon after. A stop must leave the
// terminal given back too, and after continuing the program plays on.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "support/grid_terminal.h"

namespace pavis {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// How long the process may take to go once it has been told to; far more
// than it needs, so this is a bound on a wait, not a measure of speed.
constexpr auto kGoneWithin = 1s;
// How long the program may take to draw a screen it was asked for.
constexpr auto kDrawnWithin = 10s;

// What the child's standard input is.
enum class Keys { Terminal, DevNull, Closed };

// The program on a pseudo-terminal of 80 x 25, in a process group of its
// own as a shell starts a job (a group whose parent is in the session, so a
// stop is not dropped as it is for an orphaned group). The terminal is not
// its controlling one: a hang-up shows as the input failing.
class Played {
 public:
  explicit Played(Keys keys) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ioctl(master_, TIOCSWINSZ, &size);
    tcgetattr(master_, &before_);
    const std::string slave = ptsname(master_);
    pid_ = fork();
    if (pid_ == 0) becomeTheProgram(slave, keys);
  }
  ~Played() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
  }
  Played(const Played&) = delete;
  Played& operator=(const Played&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  void type(std::string_view bytes) const {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Reads what the program writes until `text` has come after `from` (an
  // offset into everything written); false if it does not come in time.
  bool awaitText(std::string_view text, std::size_t from = 0) {
    const auto deadline = Clock::now() + kDrawnWithin;
    while (written_.find(text, from) == std::string::npos) {
      if (Clock::now() > deadline || !readSome(100)) return false;
    }
    return true;
  }
  // From now on `key` is typed again and again while awaitChange() waits.
  void keepPressing(std::string key) { pressing_ = std::move(key); }
  // The master closed: the terminal hangs up.
  void hangUp() {
    ::close(master_);
    master_ = -1;
  }
  // Waits at most kGoneWithin for the process to end (or, with `stopped`,
  // to stop); the wait status, or nothing if it did not.
  std::optional<int> awaitChange(bool stopped = false) {
    const auto deadline = Clock::now() + kGoneWithin;
    for (;;) {
      int status = 0;
      const pid_t got = waitpid(pid_, &status, WNOHANG | (stopped ? WUNTRACED : 0));
      if (got == pid_) {
        if (!stopped) status_ = status;
        drain();
        return status;
      }
      if (Clock::now() > deadline) return std::nullopt;
      if (!pressing_.empty()) type(pressing_);
      readSome(10);
    }
  }

  const std::string& written() const { return written_; }
  // The terminal as the written bytes leave it.
  testing::GridTerminal screen() const {
    testing::GridTerminal term;
    term.write(written_);
    return term;
  }
  bool modesAsBefore() const {
    termios now{};
    if (master_ < 0 || tcgetattr(master_, &now) != 0) return false;
    return now.c_lflag == before_.c_lflag && now.c_iflag == before_.c_iflag &&
           now.c_oflag == before_.c_oflag;
  }
  bool raw() const {
    termios now{};
    return tcgetattr(master_, &now) == 0 && (now.c_lflag & (ICANON | ECHO | ISIG)) == 0;
  }

 private:
  [[noreturn]] static void becomeTheProgram(const std::string& slavePath, Keys keys) {
    setpgid(0, 0);
    const int slave = open(slavePath.c_str(), O_RDWR | O_NOCTTY);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    if (slave > STDERR_FILENO) ::close(slave);
    if (keys == Keys::DevNull) dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
    if (keys == Keys::Closed) ::close(STDIN_FILENO);
    const rlimit noCore{0, 0};  // the fatal signals would leave core files
    setrlimit(RLIMIT_CORE, &noCore);
    for (int s = 1; s < NSIG; ++s) std::signal(s, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // A full-screen terminal whatever the test runner's own environment is.
    char term[] = "TERM=xterm", lang[] = "LANG=C.UTF-8", path[] = "PATH=/usr/bin:/bin";
    char* environment[] = {term, lang, path, nullptr};
    execle(PAVIS3_BINARY, PAVIS3_BINARY, static_cast<char*>(nullptr), environment);
    _exit(127);
  }
  bool readSome(int waitMs) {
    if (master_ < 0) return false;
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, waitMs) <= 0) return true;  // nothing yet, keep waiting
    char buffer[4096];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;  // EIO: no one holds the other side any more
    written_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
  void drain() {
    while (master_ >= 0) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, 0) <= 0 || !readSome(0)) return;
    }
  }

  int master_ = -1;
  pid_t pid_ = -1;
  termios before_{};
  std::string written_;
  std::optional<int> status_;
  std::string pressing_;
};

constexpr std::string_view kTitleDrawn = "==>";
constexpr std::string_view kHubPrompt = "( J, K, R )";
constexpr std::string_view kEndWait = "Press SPACE";

// Title screen, hub, end screen, the last key.
void playToTheEnd(Played& run, std::size_t from = 0) {
  ASSERT_TRUE(run.awaitText(kTitleDrawn, from));
  run.type("C\r");
  ASSERT_TRUE(run.awaitText(kHubPrompt, from));
  run.type("R\r");
  ASSERT_TRUE(run.awaitText(kEndWait, from));
  run.type(" ");
}

void expectGivenBack(const Played& run, bool modesReadable = true) {
  const testing::GridTerminal term = run.screen();
  EXPECT_FALSE(term.alternateScreen()) << "main screen";
  EXPECT_TRUE(term.cursorVisible()) << "cursor";
  EXPECT_EQ(term.cursorShape(), 0) << "cursor shape";
  EXPECT_TRUE(term.autowrap()) << "autowrap";
  EXPECT_EQ(term.scrollTop(), 1) << "scroll region";
  EXPECT_EQ(term.scrollBottom(), 25) << "scroll region";
  EXPECT_FALSE(term.synchronizing()) << "synchronized frame";
  if (modesReadable) {
    EXPECT_TRUE(run.modesAsBefore()) << "terminal modes";
  }
}

struct Exit {
  int status = -1;  // exit status, or
  int signal = 0;   // the signal it died of
};

struct WayOut {
  const char* name;
  Keys keys;
  // Waits for the title screen (where the program draws on the terminal)
  // and ends the run.
  std::function<void(Played&)> end;
  Exit expected;
  bool terminalLeft = true;  // false when the terminal itself went away
};

std::function<void(Played&)> signalled(int signal) {
  return [signal](Played& run) {
    ASSERT_TRUE(run.awaitText(kTitleDrawn));
    kill(run.pid(), signal);
  };
}

const WayOut kWaysOut[] = {
    {"normal end", Keys::Terminal, [](Played& run) { playToTheEnd(run); }, {0, 0}},
    {"break", Keys::Terminal,
     [](Played& run) {
       ASSERT_TRUE(run.awaitText(kTitleDrawn));
       run.type("\x03");
       ASSERT_TRUE(run.awaitText("Hit any key"));
       run.keepPressing("x");  // keys in the break's pause are dropped
     },
     {0, 0}},
    {"end of input", Keys::DevNull, [](Played&) {}, {1, 0}},
    {"input closed at start", Keys::Closed, [](Played&) {}, {1, 0}},
    {"hang-up", Keys::Terminal,
     [](Played& run) {
       ASSERT_TRUE(run.awaitText(kTitleDrawn));
       run.hangUp();
     },
     {1, 0}, false},
    {"SIGTERM", Keys::Terminal, signalled(SIGTERM), {-1, SIGTERM}},
    {"SIGHUP", Keys::Terminal, signalled(SIGHUP), {-1, SIGHUP}},
    {"SIGINT", Keys::Terminal, signalled(SIGINT), {-1, SIGINT}},
    {"SIGQUIT", Keys::Terminal, signalled(SIGQUIT), {-1, SIGQUIT}},
    {"SIGSEGV", Keys::Terminal, signalled(SIGSEGV), {-1, SIGSEGV}},
    {"SIGABRT", Keys::Terminal, signalled(SIGABRT), {-1, SIGABRT}},
    {"SIGPIPE", Keys::Terminal, signalled(SIGPIPE), {-1, SIGPIPE}},
};

void PrintTo(const WayOut& way, std::ostream* os) { *os << way.name; }

class WaysOut : public ::testing::TestWithParam<WayOut> {};

TEST_P(WaysOut, GiveTheTerminalBackAndEnd) {
  const WayOut& way = GetParam();
  Played run(way.keys);
  if (!run.started()) GTEST_SKIP() << "no pseudo-terminals here";
  way.end(run);
  const std::optional<int> status = run.awaitChange();
  ASSERT_TRUE(status) << "still running " << kGoneWithin.count() << " s after the end";
  if (way.expected.signal != 0) {
    ASSERT_TRUE(WIFSIGNALED(*status)) << "exit status " << WEXITSTATUS(*status);
    EXPECT_EQ(WTERMSIG(*status), way.expected.signal);
  } else {
    ASSERT_TRUE(WIFEXITED(*status)) << "signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), way.expected.status);
  }
  if (way.terminalLeft) expectGivenBack(run);
}

INSTANTIATE_TEST_SUITE_P(Program, WaysOut, ::testing::ValuesIn(kWaysOut),
                         [](const auto& test) {
                           std::string name;
                           for (const char c : std::string_view(test.param.name))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST(WaysOut, StopGivesTheTerminalBackAndContinuePlaysOn) {
  Played run(Keys::Terminal);
  if (!run.started()) GTEST_SKIP() << "no pseudo-terminals here";
  ASSERT_TRUE(run.awaitText(kTitleDrawn));
  const std::size_t typedAt = run.written().size();
  run.type("AB");
  ASSERT_TRUE(run.awaitText("AB", typedAt)) << "echoed";
  kill(run.pid(), SIGTSTP);
  const std::optional<int> stopped = run.awaitChange(true);
  ASSERT_TRUE(stopped) << "not stopped " << kGoneWithin.count() << " s after SIGTSTP";
  ASSERT_TRUE(WIFSTOPPED(*stopped));
  expectGivenBack(run);

  const std::size_t continuedAt = run.written().size();
  kill(run.pid(), SIGCONT);
  ASSERT_TRUE(run.awaitText(kTitleDrawn, continuedAt)) << "the screen drawn again";
  ASSERT_TRUE(run.awaitText("\x1b[?2026l", continuedAt)) << "the frame complete";
  EXPECT_TRUE(run.raw());
  const testing::GridTerminal term = run.screen();
  EXPECT_TRUE(term.alternateScreen());
  EXPECT_EQ(term.rowUtf8(20), "                                  ==> AB<==") << "the edited line too";

  run.type("\x15");  // Ctrl-U empties the line
  playToTheEnd(run, continuedAt);
  const std::optional<int> status = run.awaitChange();
  ASSERT_TRUE(status);
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0);
  expectGivenBack(run);
}

}  // namespace
}  // namespace pavis
