// The Windows console's modes, against a console that records every change:
// what a run sets, and that every way out puts back exactly what was there.

#include "windows/console_modes.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace pavis {
namespace {

using namespace console_mode;

// The modes Windows starts a console in: line editing, echo, Ctrl-C as a
// signal, quick edit (0x40) and insert (0x20); output processed, wrapping (0x2).
constexpr std::uint32_t kInputAtStart = ProcessedInput | LineInput | EchoInput | MouseInput | 0x40 | 0x20;
constexpr std::uint32_t kOutputAtStart = ProcessedOutput | 0x2;

class FakeConsole : public ConsoleControl {
 public:
  std::optional<std::uint32_t> mode(ConsoleStream stream) override {
    auto it = modes_.find(stream);
    if (it == modes_.end()) return std::nullopt;
    return it->second;
  }
  bool setMode(ConsoleStream stream, std::uint32_t mode) override {
    if (!modes_.contains(stream) || (stream == ConsoleStream::Output && (mode & refusedOutput_) != 0)) return false;
    modes_[stream] = mode;
    changes.emplace_back(stream, mode);
    return true;
  }
  void attach(ConsoleStream stream, std::uint32_t mode) { modes_[stream] = mode; }
  // Output modes with any of `bits` set are refused.
  void refuseOutput(std::uint32_t bits) { refusedOutput_ = bits; }
  std::vector<std::pair<ConsoleStream, std::uint32_t>> changes;

 private:
  std::map<ConsoleStream, std::uint32_t> modes_;
  std::uint32_t refusedOutput_ = 0;
};

struct FakeConsoleAtStart : FakeConsole {
  FakeConsoleAtStart() {
    attach(ConsoleStream::Input, kInputAtStart);
    attach(ConsoleStream::Output, kOutputAtStart);
  }
};

struct UseCase {
  ConsoleUse use;
  std::uint32_t input;  // while the run has the console
  std::uint32_t output;
};

constexpr std::uint32_t kRawInput = WindowInput | 0x40 | 0x20;
constexpr std::uint32_t kScreenOutput = kOutputAtStart | VirtualTerminalProcessing | DisableNewlineAutoReturn;

const UseCase kUses[] = {
    {{.rawKeys = true, .screen = true}, kRawInput, kScreenOutput},
    {{.rawKeys = true, .screen = false}, kRawInput, kOutputAtStart},
    {{.rawKeys = false, .screen = true}, kInputAtStart, kScreenOutput},
    {{.rawKeys = false, .screen = false}, kInputAtStart, kOutputAtStart},
};

class ConsoleModesUse : public ::testing::TestWithParam<UseCase> {};

TEST_P(ConsoleModesUse, SetsWhatTheRunNeedsAndPutsBackWhatWasThere) {
  FakeConsoleAtStart console;
  ConsoleModes modes(console);
  ASSERT_TRUE(modes.take(GetParam().use));
  EXPECT_EQ(console.mode(ConsoleStream::Input), GetParam().input);
  EXPECT_EQ(console.mode(ConsoleStream::Output), GetParam().output);
  modes.restore();
  EXPECT_EQ(console.mode(ConsoleStream::Input), kInputAtStart);
  EXPECT_EQ(console.mode(ConsoleStream::Output), kOutputAtStart);
  EXPECT_TRUE(modes.saved().empty());
}

INSTANTIATE_TEST_SUITE_P(Uses, ConsoleModesUse, ::testing::ValuesIn(kUses));

TEST(ConsoleModes, PutsBackNewestFirst) {
  FakeConsoleAtStart console;
  ConsoleModes modes(console);
  ASSERT_TRUE(modes.take({}));
  console.changes.clear();
  modes.restore();
  using Change = std::pair<ConsoleStream, std::uint32_t>;
  EXPECT_EQ(console.changes,
            (std::vector<Change>{{ConsoleStream::Output, kOutputAtStart}, {ConsoleStream::Input, kInputAtStart}}));
}

TEST(ConsoleModes, LeavingTheScopePutsBackAndASecondRestoreDoesNothing) {
  FakeConsoleAtStart console;
  {
    ConsoleModes modes(console);
    ASSERT_TRUE(modes.take({}));
    modes.restore();
    console.changes.clear();
  }
  EXPECT_TRUE(console.changes.empty());
  {
    ConsoleModes modes(console);
    ASSERT_TRUE(modes.take({}));
  }
  EXPECT_EQ(console.mode(ConsoleStream::Input), kInputAtStart);
  EXPECT_EQ(console.mode(ConsoleStream::Output), kOutputAtStart);
}

// Piped input, or output to a file: only the console side is switched.
TEST(ConsoleModes, OnlyTheStreamsThatAreConsolesAreSwitched) {
  FakeConsole console;
  console.attach(ConsoleStream::Output, kOutputAtStart);
  ConsoleModes modes(console);
  ASSERT_TRUE(modes.take({}));
  EXPECT_EQ(console.mode(ConsoleStream::Output), kScreenOutput);
  EXPECT_EQ(console.mode(ConsoleStream::Input), std::nullopt);
  modes.restore();
  EXPECT_EQ(console.mode(ConsoleStream::Output), kOutputAtStart);
}

// An old console without escape sequences: the refusal is told, and the
// input's change is still put back.
TEST(ConsoleModes, ARefusedModeIsToldAndTheRestStillPutBack) {
  FakeConsoleAtStart console;
  console.refuseOutput(VirtualTerminalProcessing);
  EXPECT_FALSE(acceptsEscapes(console));
  ConsoleModes modes(console);
  EXPECT_FALSE(modes.take({}));
  EXPECT_EQ(console.mode(ConsoleStream::Input), kRawInput);
  modes.restore();
  EXPECT_EQ(console.mode(ConsoleStream::Input), kInputAtStart);
  EXPECT_EQ(console.mode(ConsoleStream::Output), kOutputAtStart);
}

TEST(ConsoleModes, TryingForEscapesLeavesTheModeAsItWas) {
  FakeConsoleAtStart console;
  EXPECT_TRUE(acceptsEscapes(console));
  EXPECT_EQ(console.mode(ConsoleStream::Output), kOutputAtStart);
  FakeConsole piped;
  EXPECT_FALSE(acceptsEscapes(piped));
}

}  // namespace
}  // namespace pavis
