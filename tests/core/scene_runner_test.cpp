/*
 * Plays small hand-built scenes through the scene runner and checks what they print and where they
 * lead. A test gives its scenes to a StoryRig, types any keys ahead, then calls runner.enter with
 * a target; the call runs the steps, reads an answer if the scene has a menu, and returns the next
 * target without entering it. Feeding that result back into enter moves the story on. Variables,
 * colour, screen and last answer stay in the rig between calls, so call order matters.
 */
#include "engine/scene_runner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/program_end.h"
#include "support/scene_dsl.h"
#include "support/story_rig.h"

namespace pavis {
namespace {

using namespace pavis::dsl;
using testing::StoryRig;

// Prints nothing but its prompt and changes no variable, so a test can pass through it without
// upsetting its counts. Y leads to "end"; another answer returns to its own entry.
Scene plainScene(std::string id) {
  return Scene{std::move(id),
               {},
               Menu{.lead = {},
                    .options = {},
                    .prompt = "? ",
                    .choices = {key("Y", to("end"))},
                    .noMatch = again(EntryPoint::Entry)},
               {}};
}

// Entry effects add to score, lead effects to tally: which ones run again
// shows where an unmatched answer re-enters.
TEST(SceneRunner, EveryNoMatchRule) {
  struct Case {
    NoMatch noMatch;
    Target afterMiss;
    float score, tally;  // after the miss and a matching answer
  };
  const std::vector<Case> cases = {
      {again(EntryPoint::Entry), to("R"), 2, 2},
      {again(EntryPoint::Menu), menuOf("R"), 1, 2},
      {again(EntryPoint::Options), optionsOf("R"), 1, 1},
      {continueTo(to("other")), to("other"), 1, 1},
  };
  // N misses on the first enter and Y matches on the second. Re-entering at Entry runs both
  // effects twice, giving 2 and 2. Menu skips the entry steps, so score stays 1 while tally
  // reaches 2. Options skips the lead lines as well, leaving 1 and 1. With continueTo the second
  // call plays "other", whose own Y also leads to "end".
  for (const Case& c : cases) {
    StoryRig rig({Scene{"R",
                        {add(score, 1), line("entry text")},
                        Menu{.lead = {add(tally, 1), line("lead text")},
                             .options = {option("Y", " Y = Yes")},
                             .prompt = "? ",
                             .choices = {key("Y", to("end"))},
                             .noMatch = c.noMatch},
                        {}},
                  plainScene("other"), plainScene("end")});
    rig.type("N\rY\r");
    const Target miss = rig.runner.enter(to("R"));
    EXPECT_EQ(miss, c.afterMiss);
    EXPECT_EQ(rig.runner.enter(miss), to("end"));
    EXPECT_EQ(rig.state.get(Var::Score), c.score) << miss.scene;
    EXPECT_EQ(rig.state.get(Var::Tally), c.tally) << miss.scene;
  }
}

TEST(SceneRunner, LetterKeysMatchExactlyAndCaseSensitively) {
  struct Case {
    std::string typed;   // as the terminal sends it (UTF-8)
    std::string answer;  // as the reader hands it over (code page 437)
    Target expected;
  };
  // The whole answer is compared with whole keys, after conversion and trimming: the bytes C3 84
  // become the single byte 8E and match, while "Ssx" matches neither "S" nor "Ss", as a prefix
  // test would. An empty answer is a miss, not a default choice.
  const std::vector<Case> cases = {
      {"S", "S", to("s")},
      {"Ss", "Ss", to("ss")},
      {"  S  ", "S", to("s")},  // the reader trims the blanks
      {"SS", "SS", menuOf("M")},
      {"s", "s", menuOf("M")},
      {"", "", menuOf("M")},
      {"Ssx", "Ssx", menuOf("M")},
      {"\xC3\x84", "\x8E", to("ae")},
      {"\xC3\x84T", "\x8ET", menuOf("M")},
  };
  for (const Case& c : cases) {
    StoryRig rig({Scene{"M",
                        {},
                        Menu{.lead = {},
                             .options = {},
                             .prompt = "? ",
                             .choices = {key("S", to("s")), key("Ss", to("ss")), key("\x8E", to("ae"))},
                             .noMatch = again(EntryPoint::Menu)},
                        {}}});
    rig.type(c.typed + "\r");
    EXPECT_EQ(rig.runner.enter(to("M")), c.expected) << '"' << c.typed << '"';
    EXPECT_EQ(rig.runner.answer(), c.answer);
  }
}

TEST(SceneRunner, NumericMenuMatchesByValue) {
  struct Case {
    std::string typed;
    Target expected;
  };
  // An empty line reads as 0 and so picks k0. "1.0" equals 1 although the text differs, and 2.5 is
  // not rounded to a listed number: it misses, which under the Entry rule leads back to N.
  const std::vector<Case> cases = {
      {"", to("k0")},  {"0", to("k0")},  {"1", to("k1")}, {"1.0", to("k1")},
      {"5", to("k5")}, {"2.5", to("N")}, {"6", to("N")},  {"-1", to("N")},
  };
  std::vector<Choice> keys;
  for (int n = 0; n <= 5; ++n) keys.push_back(number(n, to("k" + std::to_string(n))));
  for (const Case& c : cases) {
    StoryRig rig({Scene{"N",
                        {},
                        Menu{.lead = {},
                             .options = {},
                             .prompt = " ( 1, 2, 3, 4, 5, 0 ) : ",
                             .reads = Reads::NumericAnswer,
                             .choices = keys,
                             .noMatch = again(EntryPoint::Entry)},
                        {}},
                  plainScene("L")});
    // A letter menu first: the numeric one must leave its answer alone.
    rig.type("L\r" + c.typed + "\r");
    // "L" is no key of this scene, so the call ends in a miss; the answer is stored all the same.
    rig.runner.enter(to("L"));
    EXPECT_EQ(rig.runner.enter(to("N")), c.expected) << '"' << c.typed << '"';
    EXPECT_EQ(rig.runner.answer(), "L");
  }
}

TEST(SceneRunner, WhenIsEvaluatedWhereItStands) {
  // flagA is 0 at the first condition and 1 at the second, because the step between them sets it.
  // Testing both conditions before running the steps would print neither line.
  StoryRig rig(
      {Scene{"W",
             {when(eq(flagA, 1), {line("too early")}), assign(flagA, 1), when(eq(flagA, 1), {line("just in time")})},
             Menu{.lead = {},
                  .options = {when(eq(flagB, 1), {option("H", " H = Hidden")})},
                  .prompt = "? ",
                  .choices = {key("H", to("h"))},
                  .noMatch = again(EntryPoint::Entry)},
             {}}});
  rig.type("H\r");
  EXPECT_EQ(rig.runner.enter(to("W")), to("h"));  // a hidden option's key still counts
  EXPECT_TRUE(rig.rowsOf("too early").empty());
  EXPECT_EQ(rig.rowsOf("just in time").size(), 1u);
  EXPECT_TRUE(rig.rowsOf(" H = Hidden").empty());
}

// The answer of one letter menu is still there for a later scene to test.
TEST(SceneRunner, AnswerCarriesIntoTheNextScene) {
  const Scene asks{
      "A",
      {},
      Menu{.lead = {}, .options = {}, .prompt = "? ", .choices = {key("P", to("B"))}, .noMatch = continueTo(to("B"))},
      {}};
  const Scene tests{"B", {when(answerIs("M"), {line("you said M")})}, std::nullopt, {go(to("A"))}};
  StoryRig rig({asks, tests});
  // M misses and continues to B, where it is still the answer, so the line prints. On the second
  // round P matches and replaces M, so B is reached again but stays silent.
  rig.type("M\rP\r");
  rig.runner.enter(rig.runner.enter(to("A")));
  rig.runner.enter(rig.runner.enter(to("A")));
  EXPECT_EQ(rig.rowsOf("you said M").size(), 1u);
}

TEST(SceneRunner, CompositeLinePrintsNumbersInline) {
  StoryRig rig(
      {Scene{"C",
             {assign(score, 7), assign(pool, -3), composite("You have", {{score, "points and"}, {pool, "marks."}})},
             std::nullopt,
             {go(to("C"))}}});
  rig.runner.enter(to("C"));
  // A number brings its own spacing: a blank or a minus sign, the digits, then one blank. So 7
  // prints as " 7 " and -3 as "-3 ", and "and" touches the minus sign.
  EXPECT_EQ(rig.row(1), "You have 7 points and-3 marks.");
  EXPECT_EQ(rig.console.cursorRow(), 2);
}

// No step restores a colour: a lead line without its own colour step takes
// the colour left by whatever printed before it.
TEST(SceneRunner, LeadLineColourCarriesOver) {
  StoryRig rig({Scene{"L",
                      {colour(10), line("story text")},
                      Menu{.lead = {line("lead line")},
                           .options = {colour(9), blank(), option("Y", " Y = Yes"), blank()},
                           .prompt = " ( Y ) : ",
                           .choices = {key("Y", to("back"))},
                           .noMatch = again(EntryPoint::Menu)},
                      {}},
                Scene{"back", {colour(13), line("elsewhere")}, std::nullopt, {go(menuOf("L"))}}});
  rig.type("X\rY\rY\r");
  Target t = rig.runner.enter(to("L"));
  t = rig.runner.enter(t);                    // the repeat after the unmatched X
  t = rig.runner.enter(rig.runner.enter(t));  // via "back" into the menu point
  // Each pass prints one lead line. The first follows the entry's colour 10, the second the 9 set
  // by the first pass's options, the third the 13 set in "back".
  const std::vector<int> leads = rig.rowsOf("lead line");
  ASSERT_EQ(leads.size(), 3u);
  EXPECT_EQ(rig.colourAt(leads[0]), 10);
  EXPECT_EQ(rig.colourAt(leads[1]), 9);
  EXPECT_EQ(rig.colourAt(leads[2]), 13);
  EXPECT_EQ(rig.console.foreground(), 9);  // the menu's colour is left in force
}

TEST(SceneRunner, BlankAfterAnswerComesBeforeTheRepeat) {
  StoryRig rig({Scene{"B",
                      {blank()},
                      Menu{.lead = {},
                           .options = {},
                           .prompt = "? ",
                           .blankAfterAnswer = true,
                           .choices = {key("Y", to("B"))},
                           .noMatch = again(EntryPoint::Entry)},
                      {}}});
  rig.type("X\r");
  rig.runner.enter(to("B"));  // row 1 blank, row 2 the prompt, row 3 the blank after it
  EXPECT_EQ(rig.row(2), "? X");
  EXPECT_EQ(rig.console.cursorRow(), 4);
}

TEST(SceneRunner, NextTakesTheFirstConditionThatHolds) {
  const Scene fork{
      "F", {}, std::nullopt, {goIf(ge(score, 10), to("high")), goIf(le(score, 1), to("low")), go(to("mid"))}};
  struct Case {
    float score;
    Target expected;
  };
  // Both bounds are inclusive, so 10 and 1 meet their conditions. 5 fails both and falls to the
  // last entry, which has no condition.
  for (const Case& c : std::vector<Case>{{10, to("high")}, {1, to("low")}, {5, to("mid")}}) {
    StoryRig rig({fork});
    rig.state.assign(Var::Score, c.score);
    EXPECT_EQ(rig.runner.enter(to("F")), c.expected);
  }
}

TEST(SceneRunner, WaitForSpaceDropsOtherKeys) {
  StoryRig rig({Scene{"S", {waitForSpace(), line("after")}, std::nullopt, {go(to("S"))}}});
  // The wait must drop a, b, Enter and the Up key, then take the space itself, or the input would
  // not be exhausted.
  rig.type("ab\r\x1b[A").type(" ");
  EXPECT_EQ(rig.runner.enter(to("S")), to("S"));
  EXPECT_EQ(rig.rowsOf("after").size(), 1u);
  EXPECT_TRUE(rig.input.exhausted());

  StoryRig noSpace({Scene{"S", {waitForSpace()}, std::nullopt, {go(to("S"))}}});
  noSpace.type("xyz\r");
  EXPECT_THROW(noSpace.runner.enter(to("S")), InputEnded);
}

TEST(SceneRunner, RunEndsAtTheExitStep) {
  StoryRig rig({Scene{"A", {add(score, 1)}, std::nullopt, {go(to("B"))}},
                Scene{"B", {line("bye"), exitProgram(), line("never")}, std::nullopt, {}}});
  // runToExit follows the targets itself, from A into B. B needs neither a menu nor a next scene,
  // since its exit step ends the run before the last line.
  EXPECT_EQ(rig.runToExit(to("A")), RunOutcome::Finished);
  EXPECT_EQ(rig.state.get(Var::Score), 1.0F);
  EXPECT_EQ(rig.rowsOf("bye").size(), 1u);
  EXPECT_TRUE(rig.rowsOf("never").empty());
}

}  // namespace
}  // namespace pavis
