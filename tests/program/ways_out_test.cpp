// The real program in a pseudo-terminal, ended in every way a run can end:
// each time the terminal must be given back (its modes, the main screen, the
// cursor, autowrap, the whole screen as scroll region, no synchronized frame
// left open), the program must say why where it has a word to say, and the
// process must be gone soon after with the status that tells the way. A stop
// must leave the terminal given back too, and after continuing the program
// plays on. Killed at random moments by random signals, it gives the
// terminal back every time.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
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
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "testkit/grid_terminal.h"

namespace pavis {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// How long the process may take to go once it has been told to; far more
// than it needs, so this is a bound on a wait, not a measure of speed.
constexpr auto kGoneWithin = 1s;
// How long the program may take to draw a screen it was asked for.
constexpr auto kDrawnWithin = 10s;

// What the child's standard input and output are.
enum class Keys { Terminal, DevNull, Closed };
enum class Output { Terminal, Closed, DevFull };

struct Start {
  Keys keys = Keys::Terminal;
  Output output = Output::Terminal;
  std::vector<std::string> arguments = {};
  rlim_t fileSizeLimit = RLIM_INFINITY;
  // TERM=dumb, and the terminal the controlling one, whose interrupt key
  // sends SIGINT.
  bool plain = false;
};

// The program on a pseudo-terminal of 80 x 25, in a process group of its
// own as a shell starts a job (a group whose parent is in the session, so a
// stop is not dropped as it is for an orphaned group). The terminal is not
// its controlling one unless it plays plain: a hang-up shows as the input
// failing.
class Played {
 public:
  explicit Played(const Start& start = {}) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ioctl(master_, TIOCSWINSZ, &size);
    tcgetattr(master_, &before_);
    const std::string slave = ptsname(master_);
    // A signal sent to the child before it has set its own actions waits
    // (the test's may ignore some); it comes once they are the defaults.
    sigset_t all, before;
    sigfillset(&all);
    sigprocmask(SIG_BLOCK, &all, &before);
    pid_ = fork();
    if (pid_ == 0) becomeTheProgram(slave, start);
    sigprocmask(SIG_SETMASK, &before, nullptr);
    // Here too, so that no signal sent from now on finds it still in the
    // test's group (which may be orphaned, and drop a stop).
    if (pid_ > 0 && !start.plain) setpgid(pid_, pid_);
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
  // Waits at most `within` for the process to end (or, with `stopped`, to
  // stop); the wait status, or nothing if it did not.
  std::optional<int> awaitChange(bool stopped = false, std::chrono::milliseconds within = kGoneWithin) {
    const auto deadline = Clock::now() + within;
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
  // The terminal as the written bytes leave it; `cut`: output may have been
  // cut short by a signal.
  testing::GridTerminal screen(bool cut = false) const {
    testing::GridTerminal term(25, 80, {.cutSequences = cut});
    term.write(written_);
    return term;
  }
  bool modesAsBefore() const {
    termios now{};
    if (master_ < 0 || tcgetattr(master_, &now) != 0) return false;
    return now.c_lflag == before_.c_lflag && now.c_iflag == before_.c_iflag && now.c_oflag == before_.c_oflag;
  }
  bool raw() const {
    termios now{};
    return tcgetattr(master_, &now) == 0 && (now.c_lflag & (ICANON | ECHO | ISIG)) == 0;
  }

 private:
  [[noreturn]] static void becomeTheProgram(const std::string& slavePath, const Start& start) {
    if (start.plain)
      setsid();
    else
      setpgid(0, 0);
    const int slave = open(slavePath.c_str(), O_RDWR | (start.plain ? 0 : O_NOCTTY));
    if (start.plain) ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    if (slave > STDERR_FILENO) ::close(slave);
    if (start.keys == Keys::DevNull) dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
    if (start.keys == Keys::Closed) ::close(STDIN_FILENO);
    if (start.output == Output::DevFull) dup2(open("/dev/full", O_WRONLY), STDOUT_FILENO);
    if (start.output == Output::Closed) ::close(STDOUT_FILENO);
    const rlimit noCore{0, 0};  // the fatal signals would leave core files
    setrlimit(RLIMIT_CORE, &noCore);
    const rlimit fileSize{start.fileSizeLimit, start.fileSizeLimit};
    setrlimit(RLIMIT_FSIZE, &fileSize);
    for (int s = 1; s < NSIG; ++s) std::signal(s, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // A full-screen terminal whatever the test runner's own environment is.
    // Built with the sanitizers, the program would otherwise have their
    // handlers for the fault signals before its own: a signal sent then
    // would be reported as a fault of theirs.
    char term[] = "TERM=xterm", dumb[] = "TERM=dumb", lang[] = "LANG=C.UTF-8", path[] = "PATH=/usr/bin:/bin";
    char sanitizers[] = "ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0";
    char* environment[] = {start.plain ? dumb : term, lang, path, sanitizers, nullptr};
    std::vector<char*> argv{const_cast<char*>(PAVIS3_BINARY)};
    for (const std::string& a : start.arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execve(PAVIS3_BINARY, argv.data(), environment);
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

void expectGivenBack(const Played& run, bool cut = false) {
  const testing::GridTerminal term = run.screen(cut);
  EXPECT_FALSE(term.alternateScreen()) << "main screen";
  EXPECT_TRUE(term.cursorVisible()) << "cursor";
  EXPECT_EQ(term.cursorShape(), 0) << "cursor shape";
  EXPECT_TRUE(term.autowrap()) << "autowrap";
  EXPECT_EQ(term.scrollTop(), 1) << "scroll region";
  EXPECT_EQ(term.scrollBottom(), 25) << "scroll region";
  EXPECT_FALSE(term.synchronizing()) << "synchronized frame";
  EXPECT_TRUE(run.modesAsBefore()) << "terminal modes";
}

struct Exit {
  int status = -1;  // exit status, or
  int signal = 0;   // the signal it died of
};

// Files a run writes to, in a folder of its own that goes with it, and
// what else a run needs around it: the readers of its named pipes, a
// game playing beside it.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pavis3-ways-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
  }
  ~Scratch() {
    closeReaders();
    other_.reset();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  std::string path(const std::string& name) const { return folder_ + "/" + name; }
  // A named pipe with no reader.
  std::string fifo(const std::string& name) const {
    mkfifo(path(name).c_str(), 0600);
    return path(name);
  }
  // A named pipe whose reader is open and never reads; `full`: with its
  // buffer filled up first, so that nothing more goes in.
  std::string stalledFifo(const std::string& name, bool full) {
    const std::string at = fifo(name);
    readers_.push_back(open(at.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (full) {
      const int writer = open(at.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      const std::string block(4096, 'x');
      while (::write(writer, block.data(), block.size()) > 0) {
      }
      ::close(writer);
    }
    return at;
  }
  void closeReaders() {
    for (int fd : readers_) ::close(fd);
    readers_.clear();
  }
  // Another game, started on `start` and left at its title screen.
  bool playBeside(const Start& start);

 private:
  std::string folder_;
  std::vector<int> readers_;
  std::unique_ptr<Played> other_;
};

bool Scratch::playBeside(const Start& start) {
  other_ = std::make_unique<Played>(start);
  return other_->awaitText(kTitleDrawn);
}

struct WayOut {
  const char* name;
  std::function<Start(Scratch&)> start;
  // Waits for the title screen (where the program draws on the terminal)
  // and ends the run.
  std::function<void(Played&, Scratch&)> end;
  Exit expected;
  std::string_view message = "";  // what it says, if anything
  bool terminalLeft = true;       // false when the terminal itself went away
  std::chrono::milliseconds within = kGoneWithin;
};

std::function<Start(Scratch&)> keys(Keys keys) {
  return [keys](Scratch&) { return Start{.keys = keys}; };
}
std::function<Start(Scratch&)> output(Output output) {
  return [output](Scratch&) { return Start{.output = output}; };
}
const auto kTerminal = keys(Keys::Terminal);

std::function<void(Played&, Scratch&)> signalled(int signal) {
  return [signal](Played& run, Scratch&) {
    ASSERT_TRUE(run.awaitText(kTitleDrawn));
    kill(run.pid(), signal);
  };
}

// Sent and ignored: the game plays on.
std::function<void(Played&, Scratch&)> shrugsOff(int signal) {
  return [signal](Played& run, Scratch&) {
    ASSERT_TRUE(run.awaitText(kTitleDrawn));
    kill(run.pid(), signal);
    playToTheEnd(run);
  };
}

void breakAtTheTitle(Played& run, Scratch&) {
  ASSERT_TRUE(run.awaitText(kTitleDrawn));
  run.type("\x03");
  ASSERT_TRUE(run.awaitText("Hit any key"));
  run.keepPressing("x");  // keys in the break's pause are dropped
}

void awaitTheTitle(Played& run, Scratch&) { ASSERT_TRUE(run.awaitText(kTitleDrawn)); }
void nothing(Played&, Scratch&) {}

const WayOut kWaysOut[] = {
    {"normal end", kTerminal, [](Played& run, Scratch&) { playToTheEnd(run); }, {0, 0}},
    {"break", kTerminal, breakAtTheTitle, {0, 0}},
    {"end of input", keys(Keys::DevNull), nothing, {1, 0}, "pavis3: the input ended before the story did"},
    {"input closed at start", keys(Keys::Closed), nothing, {1, 0}, "pavis3: standard input is closed"},
    {"output closed at start", output(Output::Closed), nothing, {1, 0}, "pavis3: standard output is closed"},
    {"output to a full device",
     output(Output::DevFull),
     nothing,
     {74, 0},
     "pavis3: standard output: No space left on device"},
    {"hang-up",
     kTerminal,
     [](Played& run, Scratch&) {
       ASSERT_TRUE(run.awaitText(kTitleDrawn));
       run.hangUp();
     },
     {1, 0},
     "",
     false},
    {"transcript on a full device",
     [](Scratch&) {
       return Start{.arguments = {"--transcript", "/dev/full"}};
     },
     awaitTheTitle,
     {74, 0},
     "pavis3: /dev/full: No space left on device"},
    {"transcript past the file size limit",
     [](Scratch& files) {
       return Start{.arguments = {"--transcript", files.path("t.txt")}, .fileSizeLimit = 100};
     },
     awaitTheTitle,
     {74, 0},
     "t.txt: File too large"},
    {"transcript reader gone",
     [](Scratch& files) {
       return Start{.arguments = {"--transcript", files.stalledFifo("t", false)}};
     },
     [](Played& run, Scratch& files) {
       ASSERT_TRUE(run.awaitText(kTitleDrawn));
       files.closeReaders();
       run.type("C\r");
     },
     {74, 0},
     "t: Broken pipe"},
    {"transcript with no reader",
     [](Scratch& files) {
       return Start{.arguments = {"--transcript", files.fifo("t")}};
     },
     nothing,
     {1, 0},
     "t: no program is reading from it"},
    {"transcript reader stalled, break",
     [](Scratch& files) {
       return Start{.arguments = {"--transcript", files.stalledFifo("t", true)}};
     },
     breakAtTheTitle,
     {74, 0},
     "t: the program reading it stopped before the end of the transcript",
     true,
     5s},
    {"transcript in use by another game",
     [](Scratch& files) {
       const Start start{.arguments = {"--transcript", files.path("t.txt")}};
       EXPECT_TRUE(files.playBeside(start));
       return start;
     },
     nothing,
     {1, 0},
     "t.txt is in use: another game is writing its transcript there"},
    {"plain mode break",
     [](Scratch&) { return Start{.plain = true}; },
     [](Played& run, Scratch&) {
       ASSERT_TRUE(run.awaitText(kTitleDrawn));
       run.type("\x03");  // the terminal's interrupt key: SIGINT
       ASSERT_TRUE(run.awaitText("*Break*"));
       ASSERT_TRUE(run.awaitText("Hit any key"));
       run.keepPressing("\n");
     },
     {0, 0}},
    {"SIGPIPE ignored", kTerminal, shrugsOff(SIGPIPE), {0, 0}},
    {"SIGXFSZ ignored", kTerminal, shrugsOff(SIGXFSZ), {0, 0}},
    {"SIGTERM", kTerminal, signalled(SIGTERM), {-1, SIGTERM}},
    {"SIGHUP", kTerminal, signalled(SIGHUP), {-1, SIGHUP}},
    {"SIGINT", kTerminal, signalled(SIGINT), {-1, SIGINT}},
    {"SIGQUIT", kTerminal, signalled(SIGQUIT), {-1, SIGQUIT}},
    {"SIGSEGV", kTerminal, signalled(SIGSEGV), {-1, SIGSEGV}},
    {"SIGABRT", kTerminal, signalled(SIGABRT), {-1, SIGABRT}},
    {"SIGXCPU", kTerminal, signalled(SIGXCPU), {-1, SIGXCPU}},
    {"SIGUSR1", kTerminal, signalled(SIGUSR1), {-1, SIGUSR1}},
    {"SIGUSR2", kTerminal, signalled(SIGUSR2), {-1, SIGUSR2}},
    {"SIGALRM", kTerminal, signalled(SIGALRM), {-1, SIGALRM}},
    {"SIGVTALRM", kTerminal, signalled(SIGVTALRM), {-1, SIGVTALRM}},
    {"SIGPROF", kTerminal, signalled(SIGPROF), {-1, SIGPROF}},
    {"SIGTRAP", kTerminal, signalled(SIGTRAP), {-1, SIGTRAP}},
    {"SIGSYS", kTerminal, signalled(SIGSYS), {-1, SIGSYS}},
    {"SIGSTKFLT", kTerminal, signalled(SIGSTKFLT), {-1, SIGSTKFLT}},
    {"SIGIO", kTerminal, signalled(SIGIO), {-1, SIGIO}},
    {"SIGPWR", kTerminal, signalled(SIGPWR), {-1, SIGPWR}},
    {"SIGRTMIN", kTerminal, signalled(SIGRTMIN), {-1, SIGRTMIN}},
    {"SIGRTMAX", kTerminal, signalled(SIGRTMAX), {-1, SIGRTMAX}},
};

void PrintTo(const WayOut& way, std::ostream* os) { *os << way.name; }

class WaysOut : public ::testing::TestWithParam<WayOut> {};

void expectExit(int status, const Exit& expected) {
  if (expected.signal != 0) {
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), expected.signal);
  } else {
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), expected.status);
  }
}

TEST_P(WaysOut, GiveTheTerminalBackAndEnd) {
  const WayOut& way = GetParam();
  Scratch files;
  Played run(way.start(files));
  if (!run.started()) GTEST_SKIP() << "no pseudo-terminals here";
  way.end(run, files);
  const std::optional<int> status = run.awaitChange(false, way.within);
  ASSERT_TRUE(status) << "still running " << way.within.count() << " ms after the end";
  expectExit(*status, way.expected);
  if (!way.message.empty()) {
    EXPECT_NE(run.written().find(way.message), std::string::npos) << run.written();
  }
  if (way.terminalLeft) expectGivenBack(run);
}

INSTANTIATE_TEST_SUITE_P(Program, WaysOut, ::testing::ValuesIn(kWaysOut), [](const auto& test) {
  std::string name;
  for (const char c : std::string_view(test.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

class Stops : public ::testing::TestWithParam<int> {};

TEST_P(Stops, GiveTheTerminalBackAndContinuePlaysOn) {
  const int signal = GetParam();
  Played run;
  if (!run.started()) GTEST_SKIP() << "no pseudo-terminals here";
  ASSERT_TRUE(run.awaitText(kTitleDrawn));
  const std::size_t typedAt = run.written().size();
  run.type("AB");
  ASSERT_TRUE(run.awaitText("AB", typedAt)) << "echoed";
  kill(run.pid(), signal);
  const std::optional<int> stopped = run.awaitChange(true);
  ASSERT_TRUE(stopped) << "not stopped " << kGoneWithin.count() << " s after the signal";
  ASSERT_TRUE(WIFSTOPPED(*stopped));
  EXPECT_EQ(WSTOPSIG(*stopped), signal);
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
  expectExit(*status, {0, 0});
  expectGivenBack(run);
}

// Signals sent at random moments, from start-up to the exit: whatever one
// it is and wherever it lands, the terminal is given back. A few in the
// quick tests; PAVIS3_KILLS of them in `make soak`, with PAVIS3_SEED to
// play a failure again.
int kills() {
  const char* count = std::getenv("PAVIS3_KILLS");
  return count ? std::atoi(count) : 40;
}

std::vector<int> catchableEndingsAndStops() {
  std::vector<int> signals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,
                              SIGUSR1, SIGSEGV, SIGUSR2,   SIGALRM, SIGTERM, SIGXCPU, SIGVTALRM, SIGPROF,
                              SIGIO,   SIGSYS,  SIGSTKFLT, SIGPWR,  SIGTSTP, SIGTTIN, SIGTTOU};
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) signals.push_back(s);
  return signals;
}

std::string signalName(int signal) {
  const char* name = sigabbrev_np(signal);
  return name ? name : "RT" + std::to_string(signal - SIGRTMIN);  // the real-time ones have none
}

bool isStop(int signal) { return signal == SIGTSTP || signal == SIGTTIN || signal == SIGTTOU; }

TEST(RandomKills, LeaveTheTerminalGivenBackEveryTime) {
  const char* seedText = std::getenv("PAVIS3_SEED");
  const unsigned seed = seedText ? static_cast<unsigned>(std::atol(seedText)) : std::random_device{}();
  std::mt19937 random(seed);
  const std::vector<int> signals = catchableEndingsAndStops();
  const int count = kills();
  for (int i = 0; i < count; ++i) {
    Played run;
    if (!run.started()) GTEST_SKIP() << "no pseudo-terminals here";
    const int signal = signals[std::uniform_int_distribution<std::size_t>(0, signals.size() - 1)(random)];
    SCOPED_TRACE("kill " + std::to_string(i + 1) + " of " + std::to_string(count) +
                 ", PAVIS3_SEED=" + std::to_string(seed) + ", signal " + signalName(signal));
    // Half of them during start-up and the title, half at the exit.
    if (random() % 2 == 1) playToTheEnd(run);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 8000)(random)));
    kill(run.pid(), signal);
    const std::optional<int> status = run.awaitChange(isStop(signal));
    ASSERT_TRUE(status) << "neither gone nor stopped " << kGoneWithin.count() << " s after the signal";
    ASSERT_TRUE(WIFSTOPPED(*status) || WIFSIGNALED(*status) || (WIFEXITED(*status) && WEXITSTATUS(*status) == 0))
        << "exit status " << WEXITSTATUS(*status);
    expectGivenBack(run, true);
    if (::testing::Test::HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Program, Stops, ::testing::Values(SIGTSTP, SIGTTIN, SIGTTOU),
                         [](const auto& test) { return signalName(test.param); });

}  // namespace
}  // namespace pavis
