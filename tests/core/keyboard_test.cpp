/*
 * Checks how Keyboard queues keys and when it asks its source for more. In most tests scripted
 * bytes pass through DecodedKeys, which turns them into keys, and on to Keyboard; logged timeouts
 * and read counts show which calls waited, and for how long. The scripts hold what a live terminal
 * would bring: a pause, a resize, the end of the input. The rest covers an endless input, a source
 * that gives ready keys, and piped line ends.
 */
#include "console/keyboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "console/decoded_keys.h"
#include "console/program_end.h"
#include "support/fakes.h"

namespace pavis {
namespace {

using std::chrono::milliseconds;
using Timeout = std::optional<milliseconds>;

// Scripted input that also notes how long each read was allowed to wait.
class LoggedInput : public ByteSource {
 public:
  testing::ScriptedInput script;
  std::vector<Timeout> timeouts;

  ReadResult read(std::string& out, Timeout timeout) override {
    timeouts.push_back(timeout);
    return script.read(out, timeout);
  }
};

const Key kJ = Key::character('J');
const Key kEsc = Key::character(ch::Esc);

// Keys from a terminal: the script is filled by each test before its first
// read.
class KeyboardTest : public ::testing::Test {
 protected:
  // Each member is built on the one before it, so their order must stay.
  LoggedInput input;
  DecodedKeys keys{input, KeyDecoder{}};
  Keyboard keyboard{keys};
};

TEST_F(KeyboardTest, KeepsKeysInTheOrderTyped) {
  input.script.type("J\x1b[A").type("K\r");
  EXPECT_EQ(keyboard.take(), kJ);
  EXPECT_EQ(keyboard.take(), Key::extended(scan::Up));
  EXPECT_EQ(keyboard.take(), Key::character('K'));
  EXPECT_EQ(keyboard.take(), Key::character(ch::Enter));
  // Two reads gave four keys: the second came only after J and Up had been taken.
  EXPECT_EQ(input.timeouts, (std::vector<Timeout>{std::nullopt, std::nullopt}));
}

TEST_F(KeyboardTest, PollReturnsNothingAtOnceWhenNothingIsReady) {
  input.script.pause().type("J");
  EXPECT_EQ(keyboard.poll(), std::nullopt);
  EXPECT_EQ(input.timeouts, std::vector<Timeout>{milliseconds{0}});
  EXPECT_EQ(keyboard.poll(), kJ);
}

TEST_F(KeyboardTest, EndOfInputThrowsAndIsNeverReadAgain) {
  input.script.type("J");
  EXPECT_EQ(keyboard.take(), kJ);
  EXPECT_THROW(keyboard.take(), InputEnded);
  EXPECT_THROW(keyboard.await(), InputEnded);
  EXPECT_EQ(keyboard.poll(), std::nullopt);
  EXPECT_TRUE(keyboard.waiting().empty());
  // One read brought J and one met the end; the three calls after that did not read.
  EXPECT_EQ(input.script.reads(), 2);
}

// A lone Esc may begin a sequence, so the decoder holds it until the end of the input settles the
// matter.
TEST_F(KeyboardTest, HeldEscArrivesAsEscWhenTheInputEnds) {
  input.script.type("\x1b");
  EXPECT_EQ(keyboard.take(), kEsc);
  EXPECT_THROW(keyboard.take(), InputEnded);
}

TEST_F(KeyboardTest, WaitsTheDecodersPatienceForTheRestOfASequence) {
  input.script.type("\x1b[").type("A").type("\x1b").pause().type("J");
  EXPECT_EQ(keyboard.take(), Key::extended(scan::Up));
  EXPECT_EQ(keyboard.take(), kEsc);  // nothing came within the pause
  EXPECT_EQ(keyboard.take(), kJ);
  // A read with nothing held has no time limit; one after a begun sequence waits the long pause,
  // one after a lone Esc the short.
  EXPECT_EQ(input.timeouts, (std::vector<Timeout>{std::nullopt, KeyDecoder::kSequencePause, std::nullopt,
                                                  KeyDecoder::kEscPause, std::nullopt}));
}

// Input that never ends, always ready: `yes` through a pipe.
class EndlessInput : public ByteSource {
 public:
  ReadResult read(std::string& out, Timeout) override {
    for (int i = 0; i < 2048; ++i) out += "y\n";
    return ReadResult::Data;
  }
};

TEST(KeyboardReadAhead, EndlessInputIsTakenInOnlyWhileTheQueueIsShort) {
  EndlessInput input;
  DecodedKeys keys(input, KeyDecoder{KeyDecoder::Options{.lineEndIsEnter = true}});
  Keyboard keyboard(keys);
  std::size_t most = 0;
  for (int i = 0; i < 100000; ++i) {
    most = std::max(most, keyboard.waiting().size());
    if (keyboard.poll() != Key::character('y')) keyboard.take();
  }
  // One read adds 4096 keys, 2048 times y and Enter, so a queue refilled only when shorter than
  // kReadAhead stays below this sum.
  EXPECT_LT(most, Keyboard::kReadAhead + 4096);
}

TEST_F(KeyboardTest, ResizeDuringAWaitCallsTheHandlerAndKeepsWaiting) {
  input.script.resize().type("J").type("\x1b[").resize().type("A");
  int resizes = 0;
  keyboard.onResize([&resizes] { ++resizes; });
  EXPECT_EQ(keyboard.take(), kJ);
  EXPECT_EQ(resizes, 1);
  EXPECT_EQ(keyboard.take(), Key::extended(scan::Up));  // the sequence kept across the resize
  EXPECT_EQ(resizes, 2);
}

TEST_F(KeyboardTest, AwaitTakesNoKey) {
  input.script.type("J");
  keyboard.await();
  // Returns at once, since J is still queued; another read would meet the end of the script.
  keyboard.await();
  ASSERT_EQ(keyboard.waiting().size(), 1u);
  EXPECT_EQ(keyboard.poll(), kJ);
  EXPECT_THROW(keyboard.await(), InputEnded);
}

// Keys from a host with key events of its own, Ctrl-Break among them.
TEST(KeyboardKeys, WaitingShowsTypeAheadAndDropRemovesTheFront) {
  testing::ScriptedKeys keys;
  keys.type({Key::ctrlBreak(), Key::character('A'), Key::character('B')});
  Keyboard keyboard(keys);
  EXPECT_EQ(keyboard.waiting(), (std::deque<Key>{Key::ctrlBreak(), Key::character('A'), Key::character('B')}));
  keyboard.drop();
  EXPECT_EQ(keyboard.take(), Key::character('A'));
}

TEST_F(KeyboardTest, DiscardWaitingEmptiesQueueAndWhatTheHostHasReady) {
  // J is queued behind A and B is ready to read, so both go; C comes after the pause and stays.
  input.script.type("AJ").type("B").pause().type("C");
  EXPECT_EQ(keyboard.take(), Key::character('A'));
  keyboard.discardWaiting();
  EXPECT_EQ(keyboard.take(), Key::character('C'));
}

TEST(KeyboardLines, PipedLineEndsAreEnter) {
  LoggedInput input;
  // The line end is split between two reads, yet gives one Enter.
  input.script.type("J\r").type("\nK\n");
  DecodedKeys keys(input, KeyDecoder{KeyDecoder::Options{.lineEndIsEnter = true}});
  Keyboard keyboard(keys);
  for (Key expected : {kJ, Key::character(ch::Enter), Key::character('K'), Key::character(ch::Enter)})
    EXPECT_EQ(keyboard.take(), expected);
  EXPECT_THROW(keyboard.take(), InputEnded);
}

}  // namespace
}  // namespace pavis
