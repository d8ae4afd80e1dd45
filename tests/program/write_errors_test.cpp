// The real program writing to places that fail: a full file system (a small
// tmpfs where the test may mount one), a full device, a named pipe whose
// reader goes away or stops reading. Every time the run must end with the
// file and the reason on standard error and status 74, never hang, and
// leave written everything that could be written: what reached the file is
// the start of what a good run writes, as much of it as there was room for.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace pavis {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

// The hub's block printed again and again: a transcript of some 10 KiB.
std::string someAnswers(int unmatched) {
  std::string keys = "C\n";
  for (int i = 0; i < unmatched; ++i) keys += "X\n";
  return keys + "R\n \n";
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeFile(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

struct Ended {
  int status = -1;  // -1: killed, or it did not end in time
  std::string errors;
};

// The program with its keys from `keysFile`, standard output on `outFd`,
// and `arguments`; ended by force if it takes longer than a bound far above
// what it needs.
Ended runProgram(const std::string& keysFile, int outFd, const std::vector<std::string>& arguments) {
  int err[2];
  if (pipe2(err, O_CLOEXEC) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    dup2(open(keysFile.c_str(), O_RDONLY), STDIN_FILENO);
    dup2(outFd, STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    for (int s = 1; s < NSIG; ++s) std::signal(s, SIG_DFL);
    std::vector<char*> argv{const_cast<char*>(PAVIS3_BINARY)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    char lang[] = "LANG=C.UTF-8", path[] = "PATH=/usr/bin:/bin";
    char* environment[] = {lang, path, nullptr};
    execve(PAVIS3_BINARY, argv.data(), environment);
    _exit(127);
  }
  ::close(err[1]);
  Ended ended;
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  for (;;) {
    pollfd p{err[0], POLLIN, 0};
    if (poll(&p, 1, 100) > 0) {
      char buffer[1024];
      const ssize_t n = ::read(err[0], buffer, sizeof buffer);
      if (n <= 0) break;
      ended.errors.append(buffer, static_cast<std::size_t>(n));
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      break;
    }
  }
  ::close(err[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status)) ended.status = WEXITSTATUS(status);
  return ended;
}

// A folder of the test's own, and in it, where the test may mount one, a
// tmpfs of 64 KiB filled up but for a few KiB.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "pavis3-writes-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
    fs::create_directory(small());
    mounted_ = mount("tmpfs", small().c_str(), "tmpfs", 0, "size=64k") == 0;
    if (mounted_) {
      std::ofstream(small() + "/filler", std::ios::binary) << std::string(60 * 1024, 'f');
    }
  }
  ~Scratch() {
    if (mounted_) umount2(small().c_str(), MNT_DETACH);
    fs::remove_all(folder_);
  }
  std::string path(const std::string& name) const { return folder_ + "/" + name; }
  std::string small() const { return path("small"); }
  bool mounted() const { return mounted_; }
  std::uintmax_t freeOnSmall() const {
    struct statvfs s {};
    statvfs(small().c_str(), &s);
    return static_cast<std::uintmax_t>(s.f_bavail) * s.f_bsize;
  }

 private:
  std::string folder_;
  bool mounted_ = false;
};

class WriteErrors : public ::testing::Test {
 protected:
  void SetUp() override {
    writeFile(files.path("keys"), someAnswers(25));
    const int out = open(files.path("good.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const Ended good = runProgram(files.path("keys"), out, {"--transcript", files.path("good.txt")});
    ::close(out);
    ASSERT_EQ(good.status, 0) << good.errors;
    goodOutput = readFile(files.path("good.out"));
    goodTranscript = readFile(files.path("good.txt"));
    ASSERT_GT(goodTranscript.size(), 8192U) << "more than the room left";
  }

  Scratch files;
  std::string goodOutput, goodTranscript;
};

// Where the bytes go, and which of the program's outputs that is.
struct Target {
  const char* name;
  bool standardOutput;  // else the transcript
  bool fullFileSystem;  // else /dev/full
};

TEST_F(WriteErrors, NoRoomEndsTheRunWithTheReasonAndKeepsWhatFitted) {
  const Target targets[] = {
      {"transcript on /dev/full", false, false},
      {"standard output on /dev/full", true, false},
      {"transcript on a full file system", false, true},
      {"standard output on a full file system", true, true},
  };
  for (const Target& target : targets) {
    SCOPED_TRACE(target.name);
    if (target.fullFileSystem && !files.mounted()) {
      std::cout << "no tmpfs can be mounted here: " << target.name << " left out\n";
      continue;
    }
    const std::string file = target.fullFileSystem ? files.small() + "/written" : "/dev/full";
    fs::remove(files.small() + "/written");
    const std::uintmax_t room = target.fullFileSystem ? files.freeOnSmall() : 0;
    const int out = target.standardOutput ? open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600)
                                          : open("/dev/null", O_WRONLY | O_CLOEXEC);
    const std::vector<std::string> arguments =
        target.standardOutput ? std::vector<std::string>{} : std::vector<std::string>{"--transcript", file};
    const Ended ended = runProgram(files.path("keys"), out, arguments);
    ::close(out);
    EXPECT_EQ(ended.status, 74);
    const std::string name = target.standardOutput ? "standard output" : file;
    EXPECT_EQ(ended.errors, "pavis3: " + name + ": No space left on device\n");
    if (target.fullFileSystem) {
      const std::string written = readFile(file);
      const std::string& good = target.standardOutput ? goodOutput : goodTranscript;
      EXPECT_EQ(written.size(), room) << "all the room used";
      EXPECT_EQ(written, good.substr(0, written.size()));
    }
  }
}

TEST_F(WriteErrors, ReaderGoneEndsTheRunAndHadWhatItRead) {
  const std::string fifo = files.path("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  std::string read;
  std::thread taker([&] {  // as `head -c 200` does
    while (read.size() < 200) {
      pollfd p{reader, POLLIN, 0};
      poll(&p, 1, 100);
      char buffer[200];
      const ssize_t n = ::read(reader, buffer, 200 - read.size());
      if (n > 0) read.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(reader);
  });
  // More than the pipe holds, so that the game cannot be done before the
  // reader goes.
  writeFile(files.path("more"), someAnswers(400));
  const int out = open("/dev/null", O_WRONLY | O_CLOEXEC);
  const Ended ended = runProgram(files.path("more"), out, {"--transcript", fifo});
  ::close(out);
  taker.join();
  EXPECT_EQ(ended.status, 74);
  EXPECT_EQ(ended.errors, "pavis3: " + fifo + ": Broken pipe\n");
  EXPECT_EQ(read, goodTranscript.substr(0, 200));
}

TEST_F(WriteErrors, StalledReaderEndsTheRunOnceTheHeldTranscriptIsFull) {
  const std::string fifo = files.path("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  writeFile(files.path("many"), someAnswers(2000));  // far more than pipe and bound hold
  const int out = open(files.path("many.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const Ended ended = runProgram(files.path("many"), out, {"--transcript", fifo});
  ::close(out);
  EXPECT_EQ(ended.status, 74);
  EXPECT_EQ(ended.errors, "pavis3: " + fifo + ": the program reading it has stopped taking the transcript\n");
  std::string inPipe;
  char buffer[4096];
  for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;) inPipe.append(buffer, static_cast<std::size_t>(n));
  ::close(reader);
  const std::string output = readFile(files.path("many.out"));
  EXPECT_EQ(inPipe, output.substr(0, inPipe.size())) << "the transcript is the game, as far as it went";
  EXPECT_EQ(output.find("Thanks for playing"), std::string::npos) << "ended before the end screen";
}

}  // namespace
}  // namespace pavis
