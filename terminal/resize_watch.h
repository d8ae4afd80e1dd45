#pragma once
// Window resizes turned into a descriptor that a wait can watch.

namespace pavis {

// While it lives, SIGWINCH makes fd() readable (a self-pipe), which wakes a
// TtyInput blocked in its read.
class ResizeWatch {
 public:
  ResizeWatch();
  ~ResizeWatch();
  ResizeWatch(const ResizeWatch&) = delete;
  ResizeWatch& operator=(const ResizeWatch&) = delete;

  int fd() const { return readFd_; }

 private:
  int readFd_ = -1;
};

}  // namespace pavis
