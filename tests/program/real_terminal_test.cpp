// The real program on a pseudo-terminal, in the setups players meet: small
// windows, 7-bit and 8-bit locales, dumb terminals, NO_COLOR, a pipe on the
// output, a transcript file, and the command line.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "testkit/grid_terminal.h"
#include "program/pty_run.h"

namespace pavis {
namespace {

using testing::environmentWith;
using testing::GridTerminal;
using testing::PtyResult;
using testing::PtyRun;
using testing::PtyStep;

constexpr const char* kTitle = "If you want continue this program type C";
constexpr const char* kHubPrompt = " ( J, K, R ) : ";
constexpr const char* kThanks = "Thanks for playing";

// Title, hub, quit, the end screen's wait: the shortest whole run.
std::vector<PtyStep> quitFromTheHub(const char* space = " ") {
  return {{"==>", "C\r"}, {"( J, K, R )", "R\r"}, {"Press SPACE", space}};
}

PtyResult runOrSkip(const PtyRun& run) {
  PtyResult result = testing::runInPty(run);
  if (result.skipped) ADD_FAILURE() << "no pseudo-terminals";
  return result;
}

// The terminal's rows as a terminal of that kind shows them.
std::string rowsOf(const PtyResult& result, int rows, int columns, GridTerminal::Kind kind = {}) {
  GridTerminal term(rows, columns, kind);
  term.write(result.terminal);
  std::string text;
  for (int r = 1; r <= rows; ++r) text += term.rowUtf8(r) + "\n";
  return text;
}

bool hasEscape(const std::string& bytes) { return bytes.find('\x1b') != std::string::npos; }
bool has8Bit(const std::string& bytes) {
  for (unsigned char c : bytes)
    if (c >= 0x80) return true;
  return false;
}

TEST(RealTerminal, WindowOf80x24PlaysTheWholeGame) {
  const PtyResult r =
      runOrSkip({.arguments = {}, .environment = environmentWith({}), .rows = 24, .steps = quitFromTheHub()});
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(r.terminal.find("needs 80 x"), std::string::npos);
  EXPECT_NE(rowsOf(r, 24, 80).find(kThanks), std::string::npos) << "the copy left after the end";
}

TEST(RealTerminal, SmallWindowNamesBothSizesUntilEnlarged) {
  const PtyResult r = runOrSkip(
      {.arguments = {},
       .environment = environmentWith({}),
       .rows = 20,
       .columns = 72,
       .steps = {{"this window is", "", 25, 80}, {"==>", "C\r"}, {"( J, K, R )", "R\r"}, {"Press SPACE", " "}}});
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(r.terminal.find("PAVIS 3 needs 80 x 24,"), std::string::npos);
  EXPECT_NE(r.terminal.find("this window is 72 x 20."), std::string::npos);
}

// LANG=C: ASCII stand-ins, not one byte the terminal could take for a
// control; --charset utf-8 gives the letters back to a UTF-8 terminal.
TEST(RealTerminal, SevenBitLocaleGetsAsciiUnlessTold) {
  const PtyResult c =
      runOrSkip({.arguments = {}, .environment = environmentWith({"LANG=C"}), .steps = quitFromTheHub()});
  EXPECT_EQ(c.status, 0) << c.errors;
  EXPECT_FALSE(has8Bit(c.terminal));
  EXPECT_NE(c.terminal.find("Aunt Artsy needs you"), std::string::npos);
  EXPECT_NE(rowsOf(c, 25, 80, {.charset = Charset::Ascii}).find(kThanks), std::string::npos);

  const PtyResult u = runOrSkip(
      {.arguments = {"--charset", "utf-8"}, .environment = environmentWith({"LANG=C"}), .steps = quitFromTheHub()});
  EXPECT_EQ(u.status, 0) << u.errors;
  EXPECT_NE(u.terminal.find("Aunt Ärtsy needs you"), std::string::npos);
  EXPECT_NE(rowsOf(u, 25, 80).find(kThanks), std::string::npos);
}

// An 8-bit terminal: its letters as one byte each, and Ä typed as 0xC4
// reaching the scene of the key Ä (K08 to K06, where the ice cracks).
void playsInLatin1(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
  const PtyResult r = runOrSkip({.arguments = arguments,
                                 .environment = environment,
                                 .steps = {{"==>", "C\r"},
                                           {"( J, K, R )", "K\r"},
                                           {"( A, S, E )", "A\r"},
                                           {"( S, E, X )", "S\r"},
                                           {"( S, E, X )", "S\r"},
                                           {"T ) :", "\xC4\r"},
                                           {"Press SPACE", " "}}});
  EXPECT_EQ(r.status, 0) << r.errors;
  const std::string rows = rowsOf(r, 25, 80, {.charset = Charset::Latin1});
  EXPECT_NE(r.terminal.find("Aunt \xC4rtsy"), std::string::npos);
  EXPECT_NE(r.terminal.find("Halfway across the river mouth, the ice creaks"), std::string::npos);
  EXPECT_NE(rows.find(kThanks), std::string::npos) << rows;
}

TEST(RealTerminal, Latin1ByOption) { playsInLatin1({"--charset", "latin1"}, environmentWith({"LANG=C"})); }

TEST(RealTerminal, Latin1ByLocale) {
  const std::string dir = ::testing::TempDir() + "pavis3_locales";
  const std::string make =
      "mkdir -p '" + dir + "' && localedef -i fi_FI -f ISO-8859-1 '" + dir + "/fi_FI.ISO-8859-1' >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "localedef cannot make a Latin-1 locale here";
  playsInLatin1({}, environmentWith({"LOCPATH=" + dir, "LANG=fi_FI.ISO-8859-1"}));
}

// No escape sequences at all; answers as lines, an empty line for SPACE,
// and each typed answer shown once (by the terminal's own echo).
TEST(RealTerminal, DumbOrNoTermPlaysPlain) {
  for (const char* term : {"TERM=dumb", "TERM"}) {
    SCOPED_TRACE(term);
    const PtyResult r = runOrSkip(
        {.arguments = {},
         .environment = environmentWith({term}),
         .steps = {
             {kTitle, "I\r"}, {"Press SPACE", "\r"}, {"==>", "C\r"}, {kHubPrompt, "R\r"}, {"Press SPACE", "\r"}}});
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(r.canonical);
    EXPECT_FALSE(hasEscape(r.terminal));
    EXPECT_NE(r.terminal.find(" ( J, K, R ) : R\r\n"), std::string::npos) << "echoed, not printed";
    EXPECT_EQ(r.terminal.find("R\r\nR"), std::string::npos) << "the answer written twice";
    EXPECT_NE(r.terminal.find("Tervetuloa"), std::string::npos) << "the info screen";
    EXPECT_NE(r.terminal.find(kThanks), std::string::npos);
  }
}

TEST(RealTerminal, NoColorShowsNoColour) {
  for (const std::vector<std::string>& setup :
       {std::vector<std::string>{"--no-color"}, std::vector<std::string>{"NO_COLOR=1"}}) {
    const bool byOption = setup[0].starts_with("--");
    const PtyResult r = runOrSkip({.arguments = byOption ? setup : std::vector<std::string>{},
                                   .environment = environmentWith(byOption ? std::vector<std::string>{} : setup),
                                   .steps = quitFromTheHub()});
    EXPECT_EQ(r.status, 0) << r.errors;
    GridTerminal term;
    term.write(r.terminal);
    EXPECT_NE(r.terminal.find("\x1b[4 q"), std::string::npos) << "the cursor shapes stay";
    for (int row = 1; row <= 25; ++row)
      for (int c = 1; c <= 80; ++c) ASSERT_EQ(term.at(row, c).foreground, 39) << setup[0] << " " << row << "," << c;
  }
}

// `pavis3 | cat`: the keys still come one at a time, but the terminal's
// output processing stays on for the transcript that cat writes to it.
TEST(RealTerminal, PipedOutputKeepsOutputProcessing) {
  const PtyResult r =
      runOrSkip({.arguments = {}, .environment = environmentWith({}), .steps = quitFromTheHub(), .outputToPipe = true});
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(r.outputProcessing);
  EXPECT_FALSE(r.canonical);
  EXPECT_FALSE(hasEscape(r.piped));
  EXPECT_NE(r.piped.find(kHubPrompt + std::string("R\n")), std::string::npos);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The transcript file gets what a piped run of the same keys prints.
TEST(RealTerminal, TranscriptFileWhilePlayingOnScreen) {
  const std::string path = ::testing::TempDir() + "pavis3_transcript.txt";
  std::remove(path.c_str());
  const PtyResult r =
      runOrSkip({.arguments = {"--transcript", path}, .environment = environmentWith({}), .steps = quitFromTheHub()});
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_NE(rowsOf(r, 25, 80).find(kThanks), std::string::npos);
  const PtyResult piped =
      runOrSkip({.arguments = {}, .environment = environmentWith({}), .steps = quitFromTheHub(), .outputToPipe = true});
  EXPECT_EQ(readFile(path), piped.piped);

  const PtyResult bad = runOrSkip(
      {.arguments = {"--transcript", "/nonexistent/dir/t.txt"}, .environment = environmentWith({}), .steps = {}});
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.errors, "pavis3: cannot open /nonexistent/dir/t.txt: No such file or directory\n");
  EXPECT_EQ(bad.terminal, "") << "the screen was never taken";
}

// What the command line answers, and that it leaves the terminal alone.
TEST(RealTerminal, CommandLine) {
  // The version as the build names it, then the copyright and the licence.
  constexpr const char* kVersion = "pavis3 " PAVIS3_VERSION
                                   "\r\n"
                                   "Copyright (c) 2026 the PAVIS 3 authors\r\n"
                                   "License: MIT <https://opensource.org/licenses/MIT>\r\n";
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* outputStarts;  // on the terminal (standard output)
    const char* errorsStart;
  };
  const Case cases[] = {
      {{"--help"}, 0, "usage: pavis3 [options]", ""},
      {{"-h"}, 0, "usage: pavis3 [options]", ""},
      {{"--version"}, 0, kVersion, ""},
      {{"-V"}, 0, kVersion, ""},
      {{"--frobnicate"}, 2, "", "pavis3: unknown option '--frobnicate'\nusage: pavis3"},
      {{"story.txt"}, 2, "", "pavis3: unexpected argument 'story.txt'\nusage: pavis3"},
      {{"--charset", "ebcdic"}, 2, "", "pavis3: --charset takes utf-8, latin1 or ascii, not 'ebcdic'\n"},
      {{"--transcript"}, 2, "", "pavis3: --transcript needs the name of a file\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments[0]);
    const PtyResult r = runOrSkip({.arguments = c.arguments, .environment = environmentWith({}), .steps = {}});
    EXPECT_EQ(r.status, c.status);
    EXPECT_TRUE(r.terminal.starts_with(c.outputStarts)) << r.terminal;
    EXPECT_TRUE(r.errors.starts_with(c.errorsStart)) << r.errors;
    EXPECT_FALSE(hasEscape(r.terminal));
  }
}

}  // namespace
}  // namespace pavis
