#include "console/transcript_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "console/decoded_keys.h"
#include "console/keyboard.h"
#include "support/fakes.h"

namespace pavis {
namespace {

using testing::ScriptedInput;

class StringSink : public ByteSink {
 public:
  std::vector<std::string> writes;
  void write(std::string_view bytes) override { writes.emplace_back(bytes); }
  std::string all() const {
    std::string s;
    for (const std::string& w : writes) s += w;
    return s;
  }
};

// A console printing into a transcript, opened; its keys typed as piped
// lines unless told.
struct TranscriptRig {
  explicit TranscriptRig(TranscriptDisplay::Options options = {},
                         KeyDecoder decoder = KeyDecoder({.lineEndIsEnter = true}))
      : decoded(input, decoder), display(sink, options) {
    console.open();
  }

  ScriptedInput input;
  DecodedKeys decoded;
  StringSink sink;
  TranscriptDisplay display;
  Keyboard keyboard{decoded};
  Console console{display, keyboard};
};

class TranscriptTest : public ::testing::Test, protected TranscriptRig {
 protected:
  void printLines(int first, int last) {
    for (int n = first; n <= last; ++n) console.printLine("Line " + std::to_string(n));
  }
  static std::string numberedLines(int first, int last) {
    std::string s;
    for (int n = first; n <= last; ++n) s += "Line " + std::to_string(n) + "\n";
    return s;
  }
};

TEST_F(TranscriptTest, PlacedLinesStandOnTheirRowsAndColumns) {
  input.type("C\n");
  console.clear();  // nothing written yet: no empty first page
  console.locate(3, 5);
  console.printLine("Hello");
  console.locate(20, 35);
  console.printLine("==>   <==");
  console.locate(20, 39);
  console.inputLine("");
  console.close();

  const std::string upToAnswer = "\n\n    Hello\n" + std::string(16, '\n') + std::string(34, ' ') + "==> ";
  ASSERT_FALSE(sink.writes.empty());
  EXPECT_EQ(sink.writes.front(), upToAnswer) << "the wait shows the row up to the cursor";
  EXPECT_EQ(sink.all(), upToAnswer + "C <==\n");
}

TEST_F(TranscriptTest, PromptAndAnswerShareOneLine) {
  input.type("J\n");
  console.printLine("Pick one.");
  EXPECT_EQ(console.inputLine(" ( J, K, R ) : "), "J");
  console.printLine("Done.");
  console.close();

  ASSERT_FALSE(sink.writes.empty());
  EXPECT_EQ(sink.writes.front(), "Pick one.\n ( J, K, R ) : ") << "trailing blank of the prompt kept";
  EXPECT_EQ(sink.all(), "Pick one.\n ( J, K, R ) : J\nDone.\n");
}

// Keys typed one by one, an edit among them: the prompt goes out when the
// read begins, the answer once its row is done, as it was sent.
TEST(TranscriptKeys, TheAnswerGoesOutAsEdited) {
  TranscriptRig rig({}, KeyDecoder{});
  rig.input.type("Z").pause().type("X").pause().type("\x7f").pause().type("\r");
  rig.console.printLine("Pick one.");
  EXPECT_EQ(rig.console.inputLine(" ( J, K, R ) : "), "Z");
  rig.console.printLine("Done.");
  rig.console.close();
  EXPECT_EQ(rig.sink.writes.front(), "Pick one.\n ( J, K, R ) : ");
  EXPECT_EQ(rig.sink.all(), "Pick one.\n ( J, K, R ) : Z\nDone.\n");
}

// On a terminal in its own line editing the typed answer and its line end
// are the terminal's echo; written again they would show twice. A space-bar
// wait (no cursor shown) echoes nothing the transcript would write.
TEST(TranscriptEcho, TheTypedLineIsLeftToTheTerminal) {
  TranscriptRig rig({.charset = Charset::Utf8, .inputEchoed = true},
                    KeyDecoder({.lineEndIsEnter = true, .emptyLineIsSpace = true}));
  rig.input.type("J\n").type("\n");
  rig.console.printLine("Pick one.");
  EXPECT_EQ(rig.console.inputLine(" ( J, K, R ) : "), "J");
  rig.console.print("Press SPACE");
  rig.console.waitForKey();
  EXPECT_EQ(rig.console.pollKey(), " ");
  rig.console.printLine(" now.");
  rig.console.close();
  EXPECT_EQ(rig.sink.all(), "Pick one.\n ( J, K, R ) : Press SPACE now.\n");
}

// Rows leave the top of the screen both after they were shown and before
// any wait could show them; each must appear once, in order.
TEST_F(TranscriptTest, ScrollingKeepsEveryRowOnceInOrder) {
  input.type(" \n");
  printLines(1, 10);
  console.waitForKey();
  console.pollKey();
  printLines(11, 60);
  console.close();

  EXPECT_EQ(sink.all(), numberedLines(1, 60));
}

TEST_F(TranscriptTest, ClearBeginsANewPage) {
  console.clear();
  console.printLine("Page one");
  console.locate(10, 1);
  console.print("bottom");
  console.clear();
  console.clear();
  console.printLine("Page three");
  console.close();

  EXPECT_EQ(sink.all(), "Page one\n" + std::string(8, '\n') + "bottom\n\f\fPage three\n");
}

// Glyphs go out as UTF-8; the function-key labels on row 25 (here switched
// on with Ctrl-T) never reach the transcript; the bell writes nothing.
TEST_F(TranscriptTest, GlyphsAsUtf8AndNoLabelRow) {
  input.type("\x14\xC3\x84\n");  // Ctrl-T, then "Ä" in UTF-8
  console.print("v1.00\xE1 T\x84ss\x84 ");
  console.beep();
  EXPECT_EQ(console.inputLine(""), "\x8E") << "UTF-8 typed in is read as code page 437";
  console.close();

  EXPECT_EQ(sink.all(), "v1.00ß Tässä Ä\n");
}

TEST_F(TranscriptTest, CloseWritesTheRowsUpToTheCursor) {
  console.printLine("Last words");
  console.printLine("");
  console.printLine("");
  console.close();

  EXPECT_EQ(sink.all(), "Last words\n\n\n");
}

}  // namespace
}  // namespace pavis
