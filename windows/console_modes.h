#pragma once
// The console modes a run switches, each remembered as it was, and put back
// newest first on the way out. Plain code over ConsoleControl, which the
// Win32 console implements (and the tests fake).

#include <cstdint>
#include <optional>
#include <vector>

namespace pavis {

enum class ConsoleStream : std::uint8_t { Input, Output };

// The mode calls of a console's input and output handles.
class ConsoleControl {
 public:
  virtual ~ConsoleControl() = default;
  // The stream's mode; nothing if the stream is not a console.
  virtual std::optional<std::uint32_t> mode(ConsoleStream stream) = 0;
  // False if the console refuses the mode.
  virtual bool setMode(ConsoleStream stream, std::uint32_t mode) = 0;
};

// The console's mode bits, as the Win32 headers number them.
namespace console_mode {
inline constexpr std::uint32_t ProcessedInput = 0x0001, LineInput = 0x0002, EchoInput = 0x0004, WindowInput = 0x0008,
                               MouseInput = 0x0010, VirtualTerminalInput = 0x0200;
inline constexpr std::uint32_t ProcessedOutput = 0x0001, VirtualTerminalProcessing = 0x0004,
                               DisableNewlineAutoReturn = 0x0008;
}  // namespace console_mode

// How the run uses the console.
struct ConsoleUse {
  bool rawKeys = true;  // one key at a time: no line editing, echo or Ctrl-C signal
  bool screen = true;   // the output reads escape sequences
};

struct SavedMode {
  ConsoleStream stream;
  std::uint32_t mode;
};

// True if the console's output takes escape sequences: the mode is tried
// and put back.
bool acceptsEscapes(ConsoleControl& console);

class ConsoleModes {
 public:
  explicit ConsoleModes(ConsoleControl& console) : console_(console) {}
  ConsoleModes(const ConsoleModes&) = delete;
  ConsoleModes& operator=(const ConsoleModes&) = delete;
  ~ConsoleModes() { restore(); }

  // Sets the modes `use` asks for on the streams that are consoles. False
  // if one was refused; what was set is still put back by restore().
  [[nodiscard]] bool take(const ConsoleUse& use);
  // Puts every changed mode back, newest first; then nothing is held.
  void restore();
  // The modes to put back, oldest first (for a restore from elsewhere).
  const std::vector<SavedMode>& saved() const { return saved_; }

 private:
  // Sets `stream` to its mode with `on` set and `off` cleared.
  bool change(ConsoleStream stream, std::uint32_t on, std::uint32_t off);

  ConsoleControl& console_;
  std::vector<SavedMode> saved_;
};

}  // namespace pavis
