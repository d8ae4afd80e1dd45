#pragma once
// Signals turned into bytes on a pipe, so that a wait for keys can watch for
// them and the program acts on them outside the signal handler.

#include <initializer_list>
#include <vector>

namespace pavis {

// While it lives, each of the given signals writes its number to a pipe
// (both ends above the standard descriptors), which wakes a TtyInput blocked
// in its read. A signal the process was started with ignored stays ignored.
// One pipe at a time.
class SignalPipe {
 public:
  explicit SignalPipe(std::vector<int> signals);
  explicit SignalPipe(std::initializer_list<int> signals) : SignalPipe(std::vector<int>(signals)) {}
  ~SignalPipe();
  SignalPipe(const SignalPipe&) = delete;
  SignalPipe& operator=(const SignalPipe&) = delete;

  int fd() const { return readFd_; }
  // The signals that came since the last look, oldest first; each once.
  std::vector<int> take();

 private:
  int readFd_ = -1;
  std::vector<int> signals_;
};

// A pipe whose ends are not 0, 1 or 2, even when those are closed; false if
// none could be made. Both ends close on exec and never block.
bool pipeAboveStandard(int fds[2]);

}  // namespace pavis
