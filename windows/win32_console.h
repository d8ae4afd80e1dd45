#pragma once
// The process's console through Win32: the mode calls of its two standard
// handles, and the size of its window.

#include <windows.h>

#include <optional>

#include "console/terminal_size.h"
#include "windows/console_modes.h"

namespace pavis {

class Win32Console : public ConsoleControl {
 public:
  Win32Console(HANDLE in, HANDLE out) : in_(in), out_(out) {}
  std::optional<std::uint32_t> mode(ConsoleStream stream) override;
  bool setMode(ConsoleStream stream, std::uint32_t mode) override;
  HANDLE handle(ConsoleStream stream) const { return stream == ConsoleStream::Input ? in_ : out_; }

 private:
  HANDLE in_;
  HANDLE out_;
};

// The visible window of the console on `out`, if it is one.
std::optional<TerminalSize> windowSize(HANDLE out);

}  // namespace pavis
