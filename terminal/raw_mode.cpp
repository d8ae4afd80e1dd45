/*
 * Switches a terminal to raw input and back, keeping both modes so that either can be set again
 * while active_ holds.
 */
#include "terminal/raw_mode.h"

namespace pavis {

RawMode::RawMode(int fd, bool keepOutput, const std::function<void(const termios& saved)>& beforeEntering) : fd_(fd) {
  if (tcgetattr(fd_, &saved_) != 0) return;
  termios& raw = raw_;
  raw = saved_;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  if (!keepOutput) raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  // CSIZE is a mask of several bits, so it is cleared before CS8 goes in.
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (beforeEntering) beforeEntering(saved_);
  active_ = tcsetattr(fd_, TCSANOW, &raw) == 0;
}

void RawMode::resume() const {
  if (active_) tcsetattr(fd_, TCSANOW, &raw_);
}

// Clearing active_ makes a second call, such as the destructor's, and a later resume() do nothing.
void RawMode::restore() {
  if (!active_) return;
  tcsetattr(fd_, TCSANOW, &saved_);
  active_ = false;
}

}  // namespace pavis
