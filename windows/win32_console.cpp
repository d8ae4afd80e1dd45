/*
 * Reads and sets console modes and measures the window through Win32, turning a failed call into
 * nullopt or false.
 */
#include "windows/win32_console.h"

namespace pavis {

// Mode bits pass to and from Win32 unconverted, so a constant that differs from the system's must
// stop the build.
static_assert(console_mode::ProcessedInput == ENABLE_PROCESSED_INPUT);
static_assert(console_mode::LineInput == ENABLE_LINE_INPUT);
static_assert(console_mode::EchoInput == ENABLE_ECHO_INPUT);
static_assert(console_mode::WindowInput == ENABLE_WINDOW_INPUT);
static_assert(console_mode::MouseInput == ENABLE_MOUSE_INPUT);
static_assert(console_mode::VirtualTerminalInput == ENABLE_VIRTUAL_TERMINAL_INPUT);
static_assert(console_mode::ProcessedOutput == ENABLE_PROCESSED_OUTPUT);
static_assert(console_mode::VirtualTerminalProcessing == ENABLE_VIRTUAL_TERMINAL_PROCESSING);
static_assert(console_mode::DisableNewlineAutoReturn == DISABLE_NEWLINE_AUTO_RETURN);

std::optional<std::uint32_t> Win32Console::mode(ConsoleStream stream) {
  DWORD m = 0;
  if (!GetConsoleMode(handle(stream), &m)) return std::nullopt;
  return m;
}

bool Win32Console::setMode(ConsoleStream stream, std::uint32_t mode) {
  return SetConsoleMode(handle(stream), mode) != 0;
}

std::optional<TerminalSize> windowSize(HANDLE out) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(out, &info)) return std::nullopt;
  // The window's edges are inclusive, hence the + 1: Top 100 and Bottom 124 give 25 rows, however
  // many lines the scrollback buffer holds.
  return TerminalSize{info.srWindow.Bottom - info.srWindow.Top + 1, info.srWindow.Right - info.srWindow.Left + 1};
}

}  // namespace pavis
