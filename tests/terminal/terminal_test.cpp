/*
 * Exercises the layer between the game and the operating system on real descriptors: pipes,
 * pseudo-terminals, FIFOs and files. Whatever would kill, stop or blind the test runner happens in
 * a forked child, which reports through a pipe or its exit status, since an expectation failing
 * there would not reach the parent. Slow or waiting peers are played by threads. Reading a pipe to
 * its end finishes only when every copy of its write end is closed, so the order of closing,
 * reading, joining and waiting matters throughout.
 */
#include "terminal/emergency_restore.h"
#include "terminal/fd_io.h"
#include "host/held_output.h"
#include "terminal/local_time.h"
#include "terminal/raw_mode.h"
#include "terminal/signal_pipe.h"
#include "terminal/terminal_session.h"
#include "terminal/transcript_file.h"
#include "terminal/transcript_sink.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace pavis {
namespace {

using namespace std::chrono_literals;

struct Pipe {
  Pipe() { EXPECT_EQ(pipe(fds), 0); }
  ~Pipe() {
    closeRead();
    closeWrite();
  }
  void closeRead() { closeEnd(0); }
  void closeWrite() { closeEnd(1); }
  // Setting the slot to -1 makes closing repeatable: a test may close an end early and the
  // destructor then skips it, rather than closing a number that may since have been given to
  // another file.
  void closeEnd(int i) {
    if (fds[i] >= 0) ::close(fds[i]);
    fds[i] = -1;
  }
  int read() const { return fds[0]; }
  int write() const { return fds[1]; }
  int fds[2] = {-1, -1};
};

// Returns at end of file or on an error. End of file needs all write ends closed, so the caller
// must first close its own.
std::string readAll(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  return text;
}

// A pseudo-terminal pair, so terminal modes are tested without a terminal.
struct Pty {
  // On failure `slave` stays -1, which the tests take as the sign to skip. O_NOCTTY keeps the
  // terminal from becoming the test process's controlling terminal.
  Pty() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  }
  ~Pty() {
    if (slave >= 0) ::close(slave);
    if (master >= 0) ::close(master);
  }
  int master = -1, slave = -1;
};

// What a child process wrote to its pipe, and how it ended.
struct ChildEnd {
  std::string written;
  int status = 0;
};

// Runs `body` in a child process, handing it the write end of a pipe; the
// child exits 0 when `body` returns.
ChildEnd runInChild(const std::function<void(int out)>& body) {
  Pipe out;
  ChildEnd end;
  const pid_t child = fork();
  if (child < 0) {
    ADD_FAILURE() << "no child process";
    return end;
  }
  if (child == 0) {
    body(out.write());
    _exit(0);
  }
  // The parent's copy of the write end has to go before the read, or end of file would never come.
  // The read in turn comes before waitpid, because a child with more to write than the pipe holds
  // could not exit until someone reads.
  out.closeWrite();
  end.written = readAll(out.read());
  EXPECT_EQ(waitpid(child, &end.status, 0), child);
  return end;
}

// Checking for death by the same signal, not just a failure status, shows that the handler passes
// the signal on; had it swallowed the signal, the child would have exited 0. The exact comparison
// of the bytes also shows they are written once.
TEST(EmergencyRestore, EndingSignalWritesRestoreBytesThenTakesDefaultAction) {
  for (int signal : {SIGTERM, SIGSEGV, SIGABRT, SIGHUP, SIGINT, SIGXCPU, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
                     SIGTRAP, SIGSYS, SIGIO, SIGPWR, SIGSTKFLT, SIGRTMIN, SIGRTMAX}) {
    SCOPED_TRACE(signal);
    const ChildEnd end = runInChild([signal](int out) {
      EmergencyRestore restore(out);
      restore.setBytes("\x1b[?1049l restored");
      if (signal == SIGABRT)
        std::abort();  // what an uncaught exception ends in
      else
        std::raise(signal);
    });
    EXPECT_EQ(end.written, "\x1b[?1049l restored");
    ASSERT_TRUE(WIFSIGNALED(end.status));
    EXPECT_EQ(WTERMSIG(end.status), signal);
  }
}

TEST(EmergencyRestore, PipeAndFileSizeSignalsAreIgnoredSoWritesFailWithAReason) {
  const ChildEnd end = runInChild([](int out) {
    EmergencyRestore restore(out);
    restore.setBytes("restore");
    // Either signal would end the process by default, so reaching the write below already proves
    // both are ignored. That write then fails with EPIPE, which the child turns into exit status
    // 0.
    std::raise(SIGPIPE);
    std::raise(SIGXFSZ);
    Pipe closed;
    closed.closeRead();
    const bool epipe = ::write(closed.write(), "x", 1) < 0 && errno == EPIPE;
    _exit(epipe ? 0 : 1);
  });
  EXPECT_EQ(end.written, "");
  ASSERT_TRUE(WIFEXITED(end.status)) << "signal " << WTERMSIG(end.status);
  EXPECT_EQ(WEXITSTATUS(end.status), 0);
}

// This forks by hand because runInChild reads to end of file first, and a stopped child keeps its
// write end open, so that read would never finish.
TEST(EmergencyRestore, StopGivesBackStopsAndTellsOfTheContinue) {
  for (int signal : {SIGTSTP, SIGTTIN, SIGTTOU}) {
    SCOPED_TRACE(signal);
    Pipe out;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      setpgid(0, 0);  // a group of its own, as a shell starts a job: its stop is not dropped
      EmergencyRestore restore(out.write());
      SignalPipe continued{SIGCONT};
      restore.setBytes("given back;");
      // The raise returns only after the parent sends SIGCONT. By then `continued` must hold that
      // one signal, and the word written next tells the parent whether it did.
      std::raise(signal);
      const std::vector<int> came = continued.take();
      const std::string_view word = came == std::vector<int>{SIGCONT} ? "continued" : "not told";
      [[maybe_unused]] const ssize_t n = ::write(out.write(), word.data(), word.size());
      _exit(0);
    }
    out.closeWrite();
    int status = 0;
    // WUNTRACED makes waitpid report a stop as well as an exit. The child has to be continued
    // before its pipe is read to the end.
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status));
    EXPECT_EQ(WSTOPSIG(status), signal) << "stopped by its own signal";
    kill(child, SIGCONT);
    EXPECT_EQ(readAll(out.read()), "given back;continued");
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
}

TEST(EmergencyRestore, DisarmedWritesNothing) {
  const ChildEnd end = runInChild([](int out) {
    EmergencyRestore restore(out);
    restore.setBytes("restore");
    // The later call replaces the earlier bytes, so nothing is left to write, yet SIGTERM must
    // still end the child.
    restore.setBytes("");
    std::raise(SIGTERM);
  });
  EXPECT_EQ(end.written, "");
  EXPECT_TRUE(WIFSIGNALED(end.status));
}

// A limit of 0ms only looks, and `std::nullopt` waits without limit. At the end of input `got`
// keeps what it had, so bytes already read are not lost.
TEST(TtyInput, DataTimeoutAndEnd) {
  Pipe keys;
  TtyInput input(keys.read());
  std::string got;
  EXPECT_EQ(input.read(got, 10ms), ReadResult::TimedOut);
  EXPECT_EQ(input.read(got, 0ms), ReadResult::TimedOut);
  ASSERT_EQ(::write(keys.write(), "ab", 2), 2);
  EXPECT_EQ(input.read(got, std::nullopt), ReadResult::Data);
  EXPECT_EQ(got, "ab");
  keys.closeWrite();
  EXPECT_EQ(input.read(got, std::nullopt), ReadResult::Ended);
  EXPECT_EQ(got, "ab");
}

TEST(TtyInput, WindowSignalWakesABlockedRead) {
  Pipe keys;
  SignalPipe watch{SIGWINCH};
  TtyInput input(keys.read(), &watch);
  std::string got;
  // Raised before the read starts, the signal must not be lost: it waits in the pipe of `watch`
  // and wakes the next read. That read uses it up, so the one after it times out.
  std::raise(SIGWINCH);
  EXPECT_EQ(input.read(got, std::nullopt), ReadResult::Resized);
  EXPECT_EQ(input.read(got, 0ms), ReadResult::TimedOut) << "one signal, one wake";
  // `raise` signals the calling thread, so the main thread's wait is not itself interrupted; the
  // wake has to come through the signal pipe. The 5000ms limit only keeps a failure from hanging
  // the test.
  std::thread resizer([] {
    std::this_thread::sleep_for(20ms);
    std::raise(SIGWINCH);
  });
  EXPECT_EQ(input.read(got, 5000ms), ReadResult::Resized);
  resizer.join();
  EXPECT_TRUE(got.empty());
}

TEST(TtyInput, TellsOnlyOfAReadThatMustWait) {
  Pipe keys;
  TtyInput input(keys.read());
  int waits = 0;
  // The hook runs just before a read that really has to block. It stays silent for a zero limit
  // and for a byte already there, and the count reaches 1 only at the empty 10ms read.
  input.beforeWait([&] { ++waits; });
  std::string got;
  EXPECT_EQ(input.read(got, 0ms), ReadResult::TimedOut);
  EXPECT_EQ(waits, 0) << "a look at what is ready waits for nothing";
  ASSERT_EQ(::write(keys.write(), "a", 1), 1);
  EXPECT_EQ(input.read(got, std::nullopt), ReadResult::Data);
  EXPECT_EQ(waits, 0) << "the byte was there already";
  EXPECT_EQ(input.read(got, 10ms), ReadResult::TimedOut);
  EXPECT_EQ(waits, 1);
}

// Keeps each call as its own entry, so a test can see how the bytes were grouped and not only what
// they were.
struct WriteLog : ByteSink {
  void write(std::string_view bytes) override { writes.emplace_back(bytes); }
  std::vector<std::string> writes;
};

TEST(HeldOutput, WritesWhatIsHeldOnReleaseOrOnceEnoughIsHeld) {
  WriteLog log;
  HeldOutput held(log);
  held.write("ab");
  held.write("c");
  EXPECT_TRUE(log.writes.empty());
  held.release();
  held.release();
  EXPECT_EQ(log.writes, std::vector<std::string>{"abc"}) << "nothing held, nothing written";
  // A write that reaches the limit goes out at once, with no release, which bounds how much can
  // pile up.
  held.write(std::string(HeldOutput::kHoldLimit, 'x'));
  ASSERT_EQ(log.writes.size(), 2U);
  EXPECT_EQ(log.writes[1].size(), HeldOutput::kHoldLimit);
}

// Reads from `fd` until `text` has come, for at most five seconds.
std::string readUntil(int fd, const std::string& text) {
  // Unlike readAll, this returns while the writer still has the pipe open, which a prompt waiting
  // for its answer requires. On a timeout it returns what has come so far, so the caller's
  // comparison shows it.
  std::string got;
  pollfd p{fd, POLLIN, 0};
  char buffer[4096];
  while (got.find(text) == std::string::npos && poll(&p, 1, 5000) > 0) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return got;
}

TEST(TerminalSession, APipedRunWritesItsTranscriptBeforeWaitingForInput) {
  Pipe keys, out;
  const SessionSetup piped{.fullScreen = false, .keys = KeyMode::Untouched, .keysAsLines = true};
  TerminalSession session(keys.read(), out.write(), piped);
  std::thread run([&] {
    runOn(session, [](Console& console) {
      console.printLine("HELLO");
      console.inputLine("NAME? ");
      console.printLine("BYE");
      return RunOutcome::Finished;
    });
  });
  // No key is sent until the prompt has been seen. If the session held its output while waiting
  // for input, this would time out and `before` would lack the prompt.
  const std::string before = readUntil(out.read(), "NAME? ");
  ASSERT_EQ(::write(keys.write(), "ME\n", 3), 3);
  keys.closeWrite();
  run.join();
  out.closeWrite();
  EXPECT_EQ(before, "HELLO\nNAME? ");
  // A pipe echoes nothing, so the "ME" here was written by the run itself to complete the prompt's
  // line.
  EXPECT_EQ(readAll(out.read()), "ME\nBYE\n");
}

TEST(SignalPipe, NeverTakesAStandardDescriptor) {
  const ChildEnd end = runInChild([](int) {
    // With 0, 1 and 2 free, a plain `pipe` would be given the lowest of them, and later output
    // meant for a standard stream would land in it. A child does this so that the test runner
    // keeps its own streams.
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) ::close(fd);
    int fds[2];
    const bool made = pipeAboveStandard(fds);
    SignalPipe watch{SIGWINCH};
    _exit(made && fds[0] > 2 && fds[1] > 2 && watch.fd() > 2 ? 0 : 1);
  });
  EXPECT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0);
}

TEST(FdSink, WritesEverythingPastAFullPipe) {
  Pipe out;
  const std::string big(300000, 'x');  // several times a pipe's buffer
  std::string received;
  // The reader must run alongside the writes: the pipe cannot hold everything, so a write with
  // nobody reading would block forever.
  std::thread reader([&] { received = readAll(out.read()); });
  {
    FdSink sink(out.write());
    sink.write(big);
    sink.write("end");
  }
  out.closeWrite();
  reader.join();
  EXPECT_EQ(received, big + "end");
}

TEST(FdSink, AFailedWriteStopsTheWritesAndSaysWhy) {
  // Linux's /dev/full fails each write with ENOSPC. The reason given is prefixed with the name
  // passed to the sink, and the second write must leave it unchanged.
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  if (full < 0) GTEST_SKIP() << "no /dev/full here";
  FdSink sink(full, "standard output");
  EXPECT_FALSE(sink.failure());
  sink.write("lost");
  sink.write("dropped");
  EXPECT_EQ(sink.failure(), "standard output: No space left on device");
  ::close(full);
}

// A pipe's write end made non-blocking, as the transcript is opened.
int nonBlocking(int fd) {
  // Adds the flag to those already set instead of replacing them, and returns the descriptor so
  // the call can stand inside a constructor's arguments.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  return fd;
}

TEST(TranscriptSink, HoldsWhatASlowReaderCannotTakeYetAndSendsItAll) {
  Pipe out;
  TranscriptSink sink(nonBlocking(out.write()), "t");
  const std::string page(10000, 'p');
  std::string want;
  // Nobody reads yet, so a sink that blocked would hang in this loop. Afterwards `waitingFd` gives
  // the descriptor for as long as bytes are held, and -1 once none are.
  for (int i = 0; i < 20; ++i) {  // 200,000 bytes: three pipes full
    sink.write(page);
    want += page;
  }
  EXPECT_GE(sink.waitingFd(), 0) << "held, not blocked on";
  std::string received;
  // At 512 bytes a read, 200,000 bytes take about 391 reads and at least 8 ms of sleeping, far
  // inside the five seconds `finish` may wait.
  std::thread reader([&] {
    for (char buffer[512];;) {  // slowly
      const ssize_t n = ::read(out.read(), buffer, sizeof buffer);
      if (n <= 0) return;
      received.append(buffer, static_cast<std::size_t>(n));
      std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
  });
  sink.finish(std::chrono::seconds(5));
  out.closeWrite();
  reader.join();
  EXPECT_FALSE(sink.failure());
  EXPECT_EQ(received, want);
}

// There are two ways to give up on a reader that takes nothing. The first sink is written to until
// the held bytes pass its bound. The second gets 100,000 bytes, more than the pipe takes but
// within the bound, so it fails only when `finish` has waited its 50ms.
TEST(TranscriptSink, AStalledReaderEndsItPastTheBoundOrAtTheEnd) {
  Pipe bound, end;
  TranscriptSink pastBound(nonBlocking(bound.write()), "t");
  const std::string page(10000, 'p');
  while (!pastBound.failure()) pastBound.write(page);
  EXPECT_EQ(pastBound.failure(), "t: the program reading it has stopped taking the transcript");
  EXPECT_EQ(pastBound.waitingFd(), -1) << "nothing held once it failed";

  TranscriptSink atEnd(nonBlocking(end.write()), "t");
  for (int i = 0; i < 10; ++i) atEnd.write(page);
  atEnd.finish(std::chrono::milliseconds(50));
  EXPECT_EQ(atEnd.failure(), "t: the program reading it stopped before the end of the transcript");
}

TEST(TranscriptSink, AWaitForKeysSendsWhatIsHeldAsTheReaderTakesIt) {
  Pipe keys, out;
  TranscriptSink sink(nonBlocking(out.write()), "t");
  sink.write(std::string(150000, 'p'));  // more than the pipe holds
  ASSERT_GE(sink.waitingFd(), 0);
  TtyInput input(keys.read());
  // The two hooks share the work: `beforeWait` sends what fits before blocking, and
  // `watchWritable` names the descriptor whose readiness should wake the wait, so sending goes on
  // while no key comes.
  input.beforeWait([&] { sink.sendHeld(); });
  input.watchWritable([&] { return sink.waitingFd(); });
  std::size_t received = 0;
  std::thread reader([&] {
    char buffer[4096];
    for (ssize_t n; (n = ::read(out.read(), buffer, sizeof buffer)) > 0;) received += static_cast<std::size_t>(n);
  });
  std::string got;
  EXPECT_EQ(input.read(got, 300ms), ReadResult::TimedOut);
  EXPECT_EQ(sink.waitingFd(), -1) << "all sent during the wait, no key needed";
  out.closeWrite();
  reader.join();
  // `received` is written by the reader thread without a lock, so it may be read only after the
  // join, which itself needs the write end closed.
  EXPECT_EQ(received, 150000U);
}

TEST(TranscriptFile, RefusesAPipeWithNoReaderAndAFileAnotherGameHolds) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pavis3-transcript-file";
  // Clears what an earlier run may have left: a failed ASSERT returns before the cleanup at the
  // end, and an existing FIFO would make `mkfifo` fail.
  std::filesystem::remove_all(folder);
  std::filesystem::create_directory(folder);
  const std::string fifo = (folder / "fifo").string(), file = (folder / "t.txt").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // An ordinary open of a FIFO for writing waits until a reader comes; this one must come back at
  // once with a reason.
  const TranscriptFile noReader = openTranscript(fifo);
  EXPECT_EQ(noReader.fd, -1);
  EXPECT_EQ(noReader.problem, "cannot open " + fifo + ": no program is reading from it");

  const TranscriptFile first = openTranscript(file);
  ASSERT_GE(first.fd, 0) << first.problem;
  // Both opens come from one process, so the lock has to belong to the open file: a per-process
  // record lock would let the second through. Closing `first.fd` releases it.
  const TranscriptFile second = openTranscript(file);
  EXPECT_EQ(second.fd, -1);
  EXPECT_EQ(second.problem, file + " is in use: another game is writing its transcript there");
  ::close(first.fd);
  const TranscriptFile afterwards = openTranscript(file);
  EXPECT_GE(afterwards.fd, 0) << "free again once the first game is gone";
  ::close(afterwards.fd);
  const TranscriptFile nowhere = openTranscript("/dev/null"), nowhereToo = openTranscript("/dev/null");
  EXPECT_GE(nowhereToo.fd, 0) << "a device is no file two games could mix";
  ::close(nowhere.fd);
  ::close(nowhereToo.fd);
  std::filesystem::remove_all(folder);
}

TEST(TranscriptFile, NeverTakesAStandardDescriptor) {
  const ChildEnd end = runInChild([](int) {
    // Frees the lowest numbers, which a plain open would hand out first; a transcript on
    // descriptor 2 would then mix with whatever is written to standard error.
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) ::close(fd);
    const TranscriptFile file = openTranscript("/dev/null");
    _exit(file.fd > STDERR_FILENO ? 0 : 1);
  });
  EXPECT_TRUE(WIFEXITED(end.status) && WEXITSTATUS(end.status) == 0);
}

TEST(RawMode, SwitchesKeysToRawAndRestores) {
  Pty pty;
  if (pty.slave < 0) GTEST_SKIP() << "no pseudo-terminals here";
  termios before{};
  ASSERT_EQ(tcgetattr(pty.slave, &before), 0);
  {
    // The inner block ends the life of `raw`, so its destructor has restored the modes before
    // `after` is read.
    RawMode raw(pty.slave);
    ASSERT_TRUE(raw.active());
    termios now{};
    ASSERT_EQ(tcgetattr(pty.slave, &now), 0);
    // With these off, keys arrive one by one, unechoed, and Ctrl-C is a byte instead of a signal.
    // Clearing ICRNL leaves Enter as a carriage return, and clearing IXON lets Ctrl-S and Ctrl-Q
    // through.
    EXPECT_EQ(now.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0U);
    EXPECT_EQ(now.c_iflag & (ICRNL | IXON), 0U);
    EXPECT_EQ(now.c_cc[VMIN], 1);
  }
  termios after{};
  ASSERT_EQ(tcgetattr(pty.slave, &after), 0);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
}

TEST(RawMode, DoesNothingOnAPipe) {
  Pipe keys;
  RawMode raw(keys.read());
  EXPECT_FALSE(raw.active());
}

TEST(WindowSize, ReadsTheTerminalAndRefusesAPipe) {
  Pipe out;
  EXPECT_FALSE(windowSize(out.write()).has_value());
  Pty pty;
  if (pty.slave < 0) GTEST_SKIP() << "no pseudo-terminals here";
  winsize size{};
  size.ws_row = 31;
  size.ws_col = 97;
  // The size is set on the master and read from the slave, since the pair shares one. Rows and
  // columns differ so that swapping them would show.
  ASSERT_EQ(ioctl(pty.master, TIOCSWINSZ, &size), 0);
  EXPECT_EQ(windowSize(pty.slave), (TerminalSize{31, 97}));
}

TEST(LocalTimeOfDay, FieldsAreInRange) {
  const TimeOfDay t = localTimeOfDay();
  EXPECT_GE(t.hour, 0);
  EXPECT_LE(t.hour, 23);
  EXPECT_GE(t.minute, 0);
  EXPECT_LE(t.minute, 59);
  EXPECT_GE(t.second, 0);
  // Seconds may reach 60, because the C library's broken-down time allows for a leap second.
  EXPECT_LE(t.second, 60);
  EXPECT_GE(t.hundredth, 0);
  EXPECT_LE(t.hundredth, 99);
}

}  // namespace
}  // namespace pavis
