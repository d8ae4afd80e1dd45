#include "windows/console_session.h"

#include <cstdlib>
#include <stdexcept>

namespace pavis {
namespace {

bool usable(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }

}  // namespace

HostFacts readConsoleFacts(Win32Console& console) {
  HostFacts facts;
  facts.inputIsTerminal = console.mode(ConsoleStream::Input).has_value();
  facts.outputIsTerminal = console.mode(ConsoleStream::Output).has_value();
  // A console that cannot take escape sequences is a dumb terminal: the
  // plain transcript. A TERM set by hand still counts, as on POSIX.
  if (const char* term = std::getenv("TERM"))
    facts.term = term;
  else if (acceptsEscapes(console))
    facts.term = "windows-console";
  const char* noColor = std::getenv("NO_COLOR");
  facts.noColor = noColor && *noColor;
  facts.localeCharset = Charset::Utf8;  // a console takes Unicode; a pipe gets UTF-8
  return facts;
}

ConsoleSession::ConsoleSession(HANDLE in, HANDLE out, const SessionSetup& setup, HANDLE copy, std::string copyName)
    : in_(in),
      out_(out),
      setup_(setup),
      win32_(in, out),
      rawKeys_(setup.keys != KeyMode::Untouched && win32_.mode(ConsoleStream::Input).has_value()),
      modes_(win32_),
      signals_(out, win32_),
      output_(out, setup.charset, "standard output"),
      heldOutput_(output_),
      ansi_(output_, [out] { return windowSize(out).value_or(TerminalSize{}); },
            {.charset = setup.charset, .colour = setup.colour, .insertDelete = setup.insertDelete}),
      transcript_(heldOutput_, {.charset = setup.charset, .inputEchoed = setup.terminalEchoes}),
      copyOutput_(copy, setup.charset, std::move(copyName)),
      copy_(usable(copy) ? std::optional<TranscriptDisplay>(std::in_place, copyOutput_,
                                                            TranscriptDisplay::Options{.charset = setup.charset})
                         : std::nullopt),
      display_(screen(), copy_ ? &*copy_ : nullptr),
      keyboard_(keys()),
      console_(display_, keyboard_) {}

Display& ConsoleSession::screen() { return setup_.fullScreen ? static_cast<Display&>(ansi_) : transcript_; }

KeySource& ConsoleSession::keys() {
  if (rawKeys_) {
    consoleKeys_.emplace(in_, ConsoleKeys::SignalKey{signals_.breakEvent(), Key::ctrlBreak()},
                         ConsoleKeys::SignalKey{signals_.ctrlCEvent(), Key::character(ch::CtrlC)});
    consoleKeys_->beforeWait([this] { beforeWait(); });
    return *consoleKeys_;
  }
  streamInput_.emplace(in_);
  streamInput_->beforeWait([this] { beforeWait(); });
  // A console's own line editing gives Unicode, handed on as UTF-8
  // whatever the screen's character set; piped keys are in the set asked for.
  const bool console = win32_.mode(ConsoleStream::Input).has_value();
  return decodedKeys_.emplace(*streamInput_, KeyDecoder({.lineEndIsEnter = setup_.keysAsLines,
                                                         .charset = console ? Charset::Utf8 : setup_.charset,
                                                         .emptyLineIsSpace = setup_.emptyLineIsSpace}));
}

void ConsoleSession::beforeWait() {
  heldOutput_.release();
  if (std::optional<std::string> failure = outputFailure()) throw OutputFailed(*failure);
}

std::optional<std::string> ConsoleSession::outputFailure() const {
  if (output_.failure()) return output_.failure();
  return copyOutput_.failure();
}

std::optional<RunResult> ConsoleSession::refusal() const {
  if (!usable(in_)) return RunResult{RunOutcome::StreamClosed, "standard input"};
  if (!usable(out_)) return RunResult{RunOutcome::StreamClosed, "standard output"};
  return std::nullopt;
}

Console& ConsoleSession::open() {
  // The console said it takes escape sequences when asked before; one that
  // refuses them now would show them as text.
  if (!modes_.take({.rawKeys = rawKeys_, .screen = setup_.fullScreen}))
    throw std::runtime_error("the console refused the modes it needs");
  signals_.arm(modes_.saved(), "", rawKeys_);
  console_.open();
  if (setup_.fullScreen) signals_.arm(modes_.saved(), ansi_.restoreBytes(), rawKeys_);
  return console_;
}

void ConsoleSession::close() {
  console_.close();
  heldOutput_.release();
  signals_.disarm();
  modes_.restore();
}

}  // namespace pavis
