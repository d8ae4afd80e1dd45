#include "windows/console_modes.h"

namespace pavis {
namespace {

using namespace console_mode;

// Keys one by one, Ctrl-C as a key, window size changes reported; the mouse
// left out so that its moves wake no wait.
constexpr std::uint32_t kRawOn = WindowInput;
constexpr std::uint32_t kRawOff = ProcessedInput | LineInput | EchoInput | MouseInput | VirtualTerminalInput;
// The display writes its own line ends and wants its LF to move down only.
constexpr std::uint32_t kScreenOn = ProcessedOutput | VirtualTerminalProcessing | DisableNewlineAutoReturn;

}  // namespace

bool acceptsEscapes(ConsoleControl& console) {
  const std::optional<std::uint32_t> old = console.mode(ConsoleStream::Output);
  if (!old) return false;
  const bool accepted = console.setMode(ConsoleStream::Output, *old | kScreenOn);
  console.setMode(ConsoleStream::Output, *old);
  return accepted;
}

bool ConsoleModes::change(ConsoleStream stream, std::uint32_t on, std::uint32_t off) {
  const std::optional<std::uint32_t> old = console_.mode(stream);
  if (!old) return true;  // a pipe or a file: nothing to switch
  const std::uint32_t wanted = (*old | on) & ~off;
  if (wanted == *old) return true;
  if (!console_.setMode(stream, wanted)) return false;
  saved_.push_back({stream, *old});
  return true;
}

bool ConsoleModes::take(const ConsoleUse& use) {
  bool taken = true;
  if (use.rawKeys) taken = change(ConsoleStream::Input, kRawOn, kRawOff) && taken;
  if (use.screen) taken = change(ConsoleStream::Output, kScreenOn, 0) && taken;
  return taken;
}

void ConsoleModes::restore() {
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) console_.setMode(it->stream, it->mode);
  saved_.clear();
}

}  // namespace pavis
