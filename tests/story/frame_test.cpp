/*
 * Plays the title, information, hub and end screens on an in-memory display with scripted keys. A
 * test queues the keys first, because entering a scene runs it through its wait for input, and
 * then follows or compares the target that comes back. The rig keeps story state and screen
 * between entries, so resets, clears and carried-over colours can be read afterwards. Two tests
 * only read the stored texts and run nothing.
 */
#include "story/story.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/program_end.h"
#include "support/scene_dsl.h"
#include "engine/scene_table.h"
#include "support/story_rig.h"

namespace pavis {
namespace {

using namespace pavis::dsl;
using testing::collectTexts;
using testing::StoryRig;

// The frame with stand-ins for J01 and K01, where the storylines begin.
const SceneTable& frameTable() {
  static const SceneTable table = [] {
    SceneTable t(frameScreens());
    t.add({Scene{"J01", {exitProgram()}, std::nullopt, {}}, Scene{"K01", {exitProgram()}, std::nullopt, {}}});
    return t;
  }();
  return table;
}

// Step texts come before option texts, and a menu's lead lines are not collected. The legend test
// relies on this order when it indexes the result.
std::vector<std::string> textsOf(const Scene& scene) {
  std::vector<std::string> out;
  collectTexts(scene.steps, out);
  if (scene.menu) collectTexts(scene.menu->options, out);
  return out;
}

// Each line's length, place and colour are in the frame's layout file;
// here, that the lines are words, without padding.
TEST(Frame, EveryLineIsMadeOfWords) {
  for (const std::string id : {kInfoScreen, kHub, kEndScreen}) {  // the title's arrows are spaced on purpose
    for (const std::string& t : textsOf(frameTable().at(id))) {
      // Blanks before the first word are the line's indent, so the search for a double blank
      // starts after them.
      const std::size_t firstWord = t.find_first_not_of(' ');
      EXPECT_EQ(t.find("  ", firstWord), std::string::npos) << id << ": \"" << t << '"';
      EXPECT_NE(t.back(), ' ') << id << ": \"" << t << '"';
    }
  }
}

TEST(Frame, LegendCarriesTheBandBoundsInOrder) {
  const std::vector<std::string> texts = textsOf(frameTable().at(kEndScreen));
  const std::vector<std::string> bounds = {"10-", "10-30", "30-60", "60-80", "80-100", "100-110", "110+"};
  const std::size_t firstLegendLine = 7;
  // The blank added to each bound makes it match as a whole: without it, "10-" would also accept a
  // line that starts with "10-30".
  for (std::size_t i = 0; i < bounds.size(); ++i)
    EXPECT_EQ(texts[firstLegendLine + i].rfind(bounds[i] + " ", 0), 0u) << texts[firstLegendLine + i];
}

TEST(Frame, TitleScreenLayoutAndReset) {
  StoryRig run(frameTable());
  // Set to something other than 1, so that the 1 found after entry can only come from the title
  // screen's own reset.
  run.state.assign(Var::Score, 40);
  run.state.assign(Var::Pool, 12);
  run.type("C\r");
  EXPECT_EQ(run.runner.enter(to(kTitleScreen)), to(kHub));
  EXPECT_EQ(run.display.clears, 1);
  EXPECT_EQ(run.row(1), "");
  EXPECT_EQ(run.row(3), "                  Halmond production presents PAVIS 3 v1.00\xE1");
  EXPECT_EQ(run.colourAt(3, 19), 11);
  EXPECT_EQ(run.colourAt(4, 17), 13);
  EXPECT_EQ(run.row(5), "                            ( Melkein joka kohdassa! )");
  EXPECT_EQ(run.colourAt(10, 12), 15);
  EXPECT_EQ(run.row(13), "If you want MORE information type I.");
  EXPECT_EQ(run.row(14), "If you want continue this program type C");
  EXPECT_EQ(run.row(20), std::string(34, ' ') + "==> C <==");  // typed at column 39
  // Column 35 is the first arrow, after 34 blanks. "==> " takes four columns, so column 39 holds
  // the typed C, which has a colour of its own.
  EXPECT_EQ(run.colourAt(20, 35), 11);
  EXPECT_EQ(run.colourAt(20, 39), 15);
  EXPECT_EQ(run.state.get(Var::Score), 1.0F);
  EXPECT_EQ(run.state.get(Var::Tally), 1.0F);
  EXPECT_EQ(run.state.get(Var::Pool), 12.0F);  // nothing else is reset
}

TEST(Frame, UnmatchedTitleAnswersShowAFreshTitleScreen) {
  // An answer has to match a key whole and in the same case: "ICE" and "CC" begin with valid keys
  // and still miss.
  for (const std::string answer : {"c", "i", "", "ICE", "CC"}) {
    StoryRig run(frameTable());
    run.type(answer + "\r").type("C\r");
    EXPECT_EQ(run.runner.enter(to(kTitleScreen)), to(kTitleScreen)) << answer;
    // Overwritten between the two entries, so the final 1s prove that a repeated title screen
    // resets again, not just the first showing.
    run.state.assign(Var::Score, 9);
    run.state.assign(Var::Tally, 9);
    EXPECT_EQ(run.runner.enter(to(kTitleScreen)), to(kHub));
    EXPECT_EQ(run.display.clears, 2);
    EXPECT_EQ(run.row(20), std::string(34, ' ') + "==> C <==");
    EXPECT_EQ(run.row(21), "");
    EXPECT_EQ(run.state.get(Var::Score), 1.0F);
    EXPECT_EQ(run.state.get(Var::Tally), 1.0F);
  }
}

TEST(Frame, InfoScreenWaitsForTheSpaceBarThenTheTitleReturns) {
  StoryRig run(frameTable());
  // The wait has to swallow x, Enter and the arrow key's escape sequence. Anything left over would
  // reach the title's prompt ahead of the C and spoil that answer.
  run.type("I\r").type("x\r\x1b[A").type(" ").type("C\r");
  EXPECT_EQ(run.runner.enter(to(kTitleScreen)), to(kInfoScreen));
  EXPECT_EQ(run.runner.enter(to(kInfoScreen)), to(kTitleScreen));
  EXPECT_EQ(run.row(1), " Tervetuloa informaatio ruutuun...");
  EXPECT_EQ(run.row(3), "                         PAVIS 3 - interaktiivi versio 1.00\xE1");
  EXPECT_EQ(run.row(4), "");
  EXPECT_EQ(run.row(23), "                         Press SPACE to continue");
  EXPECT_EQ(run.colourAt(19, 1), 10);
  EXPECT_EQ(run.console.cursorRow(), 24);
  EXPECT_EQ(run.console.cursorColumn(), 1);

  EXPECT_EQ(run.runner.enter(to(kTitleScreen)), to(kHub));
  EXPECT_TRUE(run.input.exhausted());
  EXPECT_EQ(run.row(3), "                  Halmond production presents PAVIS 3 v1.00\xE1");
  EXPECT_EQ(run.display.clears, 3);
}

TEST(Frame, HubRepeatsItsWholeBlockWithoutClearing) {
  StoryRig run(frameTable());
  run.type("C\r").type("j\r").type("K\r");
  run.runner.enter(to(kTitleScreen));
  run.state.assign(Var::Score, 4);
  EXPECT_EQ(run.runner.enter(to(kHub)), to(kHub));
  EXPECT_EQ(run.runner.enter(to(kHub)), to("K01"));
  EXPECT_EQ(run.display.clears, 1);  // only the title screen's
  EXPECT_EQ(run.state.get(Var::Score), 4.0F);
  // Both blocks are on the screen, one below the other.
  const int firstPrompt = run.rowOf(" ( J, K, R ) : j");
  const int secondPrompt = run.rowOf(" ( J, K, R ) : K");
  ASSERT_GT(firstPrompt, 0);
  // A full block takes 12 rows, so ten rows above the second prompt is two below the first, which
  // places the text checked next inside the repeat.
  EXPECT_EQ(secondPrompt, firstPrompt + 12);
  EXPECT_EQ(run.row(secondPrompt - 10), "Rantala, winter 1993, and it's snowing. In a corner");
  EXPECT_EQ(run.colourAt(secondPrompt - 10, 1), 10);
  EXPECT_EQ(run.row(secondPrompt - 4), " J = Jump in: the night of a stolen disk");
  EXPECT_EQ(run.colourAt(secondPrompt - 4, 2), 9);
  EXPECT_EQ(run.colourAt(secondPrompt, 2), 9);
}

TEST(Frame, QuittingFromTheHubShowsTheEndScreen) {
  // Without a space bar the run stops in the end screen's wait.
  StoryRig waiting(frameTable());
  waiting.type("C\r").type("R\r");
  Target t = waiting.runner.enter(to(kTitleScreen));
  t = waiting.runner.enter(t);
  EXPECT_EQ(t, to(kEndScreen));
  EXPECT_THROW(waiting.runner.enter(t), InputEnded);
  // The wait's text ends its line before any key is read, so the cursor already stands one row
  // below it.
  const int press = waiting.console.cursorRow() - 1;
  EXPECT_EQ(waiting.row(press), "Press SPACE to continue...");
  EXPECT_EQ(waiting.colourAt(press, 1), 9);  // the hub's colour carries over

  StoryRig quit(frameTable());
  quit.type("C\r").type("R\r").type("x ");
  EXPECT_EQ(quit.runToExit(to(kTitleScreen)), RunOutcome::Finished);
  // FUEL is 0 because this run never sets the pool; the SCORE of 1 further down is the title
  // screen's reset, which the hub leaves alone.
  const int pool = quit.rowOf("PUM, my snowmobile. Its meter: FUEL= 0 L. (0 = never started, or ran dry.)");
  ASSERT_GT(pool, 0);
  EXPECT_EQ(quit.colourAt(pool, 1), 12);
  EXPECT_EQ(quit.row(pool - 2), "");
  EXPECT_EQ(quit.colourAt(pool - 2, 1), 9);  // the blank after the wait, still in the entry colour
  const int score = quit.rowOf("And for you, pet: SCORE= 1 (and a liquorice).");
  EXPECT_EQ(score, pool + 3);
  EXPECT_EQ(quit.colourAt(score, 1), 10);
  EXPECT_EQ(quit.row(score + 2), "10- points: Early bed, a flop or in the red. Rantala waits.");
  // The seven bands start at score + 2, one to a row, so score + 8 is the last of them, "110+".
  EXPECT_EQ(quit.colourAt(score + 8, 1), 12);
  EXPECT_EQ(quit.row(23), "Thanks for playing this Halmond product");
  EXPECT_EQ(quit.colourAt(23, 1), 14);
  EXPECT_EQ(quit.row(21), "");
  EXPECT_EQ(quit.row(22), "");
}

}  // namespace
}  // namespace pavis
