// The views a writer reads the story through: each scene as it reads from
// every way into it, and every line of numbers with each kind of value it
// can print and a shortest way to it.

#include <gtest/gtest.h>

#include <sstream>

#include "author/commands.h"
#include "author/exploration.h"
#include "author/numbers_report.h"
#include "story/story.h"
#include "support/scene_dsl.h"
#include "support/small_story.h"

namespace pavis::author {
namespace {

using namespace pavis::dsl;
using Keys = std::vector<std::string>;

// For commands meant to succeed: another status fails the test and shows the error text, and the
// output is returned either way.
std::string ran(const SceneTable& story, const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const std::vector<IntendedException> none;
  EXPECT_EQ(runCommand({story, none}, args, out, err), 0) << err.str();
  return out.str();
}

// The small story with fuel: Y fills the tank with 5, D empties it, N never
// touches it, and the end screen tells it; L goes round a loop that adds a
// point each time.
SceneTable fuelledStory() {
  // Rebuilds the table scene by scene from copies, because the loop changes each scene before
  // adding it.
  const SceneTable small = testing::smallStory();
  SceneTable story;
  for (Scene s : small.scenes()) {
    if (s.id == "J01") {
      // The choice makes the key work and the option prints its line in the menu, so the two are
      // added together.
      s.menu->choices.push_back(key("L", to("J06")));
      s.menu->options.push_back(option("L", " L = Loop"));
    }
    if (s.id == "J02") s.steps.push_back(assign(pool, 5));
    if (s.id == "J04") s.steps.push_back(assign(pool, 0));
    if (s.id == kEndScreen) s.steps.insert(s.steps.begin(), composite("Fuel", {{pool, "."}}));
    story.add({s});
  }
  // Goes back to J01's menu, not its start, so L can be answered again without end and the score
  // has no upper limit.
  story.add({Scene{"J06", {add(score, 1)}, std::nullopt, {go(menuOf("J01"))}}});
  return story;
}

TEST(ReadingView, EachWayInShowsTheScreenBeforeTheSceneAndWhereItsAnswersGo) {
  const std::string out = ran(testing::smallStory(), {"read", "J02"});
  // Drops what comes before the first header and compares all the rest, so an extra way into J02
  // would fail too. Without a header substr throws, since find gave npos.
  EXPECT_EQ(out.substr(out.find("===")),
            "=== J02, arriving from J01 by the answer \"Y\" ===\n"
            "  Before it:\n"
            "    (the end of title screen)\n"
            "    |  ( C ) : C\n"
            "    (J01)\n"
            "    | Win, lose or roll?\n"
            "    |  Y = Yes\n"
            "    |  N = No\n"
            "    |  D = Dice\n"
            "    |  ( Y, N, D ) : Y\n"
            "  J02:\n"
            "    | You said yes\n"
            "  Goes on:\n"
            "    then -> end screen   | Score \u2039score\u203a .\n"
            "\n");
}

// Entered at its menu after an unmatched answer, J01 shows only its options
// and prompt again.
TEST(ReadingView, AMenuEntryShowsOnlyWhatPrintsFromThere) {
  const std::string out = ran(testing::smallStory(), {"read", "J01"});
  EXPECT_NE(out.find("=== J01 at its menu, arriving from J01 by an answer that matches no key ===\n"
                     "  Before it:\n"),
            std::string::npos);
  // The first line is the earlier prompt with its unmatched answer. The question "Win, lose or
  // roll?" is absent under J01, because an entry at the menu skips the scene's opening text.
  EXPECT_NE(out.find("    |  ( Y, N, D ) : (an answer that matches no key)\n"
                     "  J01:\n"
                     "    |  Y = Yes\n"
                     "    |  N = No\n"
                     "    |  D = Dice\n"
                     "    |  ( Y, N, D ) : \n"
                     "  Answers:\n"
                     "    Y                -> J02   | You said yes\n"
                     "    N                -> J03\n"
                     "    D                -> J04   | You rolled \u2039draw\u203a .\n"
                     "    any other answer -> this scene again, at its menu\n"),
            std::string::npos);
}

// J03 prints nothing, so the screen before the end screen is J01's; J02's
// line depends on the answer, which a next does not tell; no run reaches J05.
TEST(ReadingView, ShortScenesConditionsAndWaysNoRunTakes) {
  // The scene's name has a space and arrives as two arguments, which the command takes as one
  // name.
  const std::string out = ran(testing::smallStory(), {"read", "end", "screen"});
  EXPECT_NE(out.find("=== end screen, arriving from J03 when none of its conditions holds ===\n"
                     "  Before it:\n"
                     "    (the end of title screen)\n"
                     "    |  ( C ) : C\n"
                     "    (J01)\n"),
            std::string::npos);
  EXPECT_NE(out.find("    |  ( Y, N, D ) : N\n"
                     "    (J03)\n"
                     "  end screen:\n"
                     "    | Score \u2039score\u203a .\n"
                     "    (waits for the space bar)\n"
                     "    (the program ends)\n"),
            std::string::npos);
  // "You said yes" is 12 characters, and 68 spaces bring it to 80, so the condition stands to the
  // right of a full 80-column line.
  EXPECT_NE(out.find("    | You said yes" + std::string(68, ' ') + "[only if answer is \"Y\"]\n"), std::string::npos);
  EXPECT_NE(out.find("=== end screen, arriving from J05 as it goes on [no run takes this way] ===\n"),
            std::string::npos);
}

TEST(ReadingView, AllScenesInTheirOrder) {
  const std::string out = ran(testing::smallStory(), {"read", "--all"});
  std::size_t at = 0;
  for (const char* header :
       {"=== title screen, at the start of the run ===", "=== J01, arriving from title screen by the answer \"C\" ===",
        "=== J04, arriving from J01 by the answer \"D\" ===",
        "=== J05, arriving from J03 when flagA = 1 [no run takes this way] ===",
        "=== end screen, arriving from J02 as it goes on ==="}) {
    // Each search starts where the last header was found, so the headers must come in this order.
    // After a miss the position is npos and the later searches fail as well.
    at = out.find(header, at);
    EXPECT_NE(at, std::string::npos) << header;
  }
}

// Gives the end screen's composite line at that index, counted from 0 with other kinds of step
// skipped; an index too high throws. The reference points into the table passed in, which must
// outlive it.
const step::CompositeLine& endScreenLine(const SceneTable& story, std::size_t index) {
  std::vector<const step::CompositeLine*> lines;
  for (const Step& s : story.at(kEndScreen).steps)
    if (const auto* c = std::get_if<step::CompositeLine>(&s.action)) lines.push_back(c);
  return *lines.at(index);
}

TEST(NumberLines, EveryValueALineCanPrintWithAShortestWayToIt) {
  const SceneTable story = testing::smallStory();
  // The line is named by its address, so it is taken from the same table that is explored.
  const Exploration found = explore(story, {200, &endScreenLine(story, 0)});
  std::map<float, Keys> ways;
  for (const Printing& p : found.printings) ways[p.values.at(0)] = p.keys;
  // The map must match whole, so a ninth value would fail. The six values from -3 to 2 share the
  // keys C D because the draw, not an answer, tells them apart.
  EXPECT_EQ(ways, (std::map<float, Keys>{{-3, {"C", "D"}},
                                         {-2, {"C", "D"}},
                                         {-1, {"C", "D"}},
                                         {0, {"C", "D"}},
                                         {1, {"C", "D"}},
                                         {2, {"C", "D"}},
                                         {3, {"C", "N"}},
                                         {6, {"C", "Y"}}}));
}

// Nought in the tank after D is not the nought of a run that never met it.
TEST(NumberLines, AValueNeverSetIsToldApartFromOneSetToNought) {
  const SceneTable story = fuelledStory();
  const Exploration found = explore(story, {200, &endScreenLine(story, 0)});
  struct Seen {
    float value;
    bool unset;
    Keys keys;
    std::vector<std::string> changes;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  for (const Printing& p : found.printings) seen.push_back({p.values.at(0), p.unset != 0, p.keys, p.changes});
  // The loop through J06 changes the score, which this line does not print, so it adds no further
  // kinds. With the size fixed at 3, the searches below leave no room for extras, whatever the
  // order.
  EXPECT_EQ(seen.size(), 3U);
  // Both noughts have the value 0 and no changes listed; the unset mark and the keys tell them
  // apart.
  for (const Seen& expected : {Seen{5, false, {"C", "Y"}, {"J02 next: pool 5"}}, Seen{0, false, {"C", "D"}, {}},
                               Seen{0, true, {"C", "N"}, {}}})
    EXPECT_NE(std::find(seen.begin(), seen.end(), expected), seen.end()) << expected.value;
}

TEST(NumberLines, ReportShowsEachKindOfValueAsPrintedWithItsWay) {
  std::ostringstream out;
  writeNumbers(fuelledStory(), 200, out);
  // The text after the bar starts at column 42, counted from 0, and the way to the value is set
  // under it on the next line.
  const std::string margin(42, ' ');
  // A number at or above nought prints a space where the minus would stand, hence "Score 200" but
  // "Score-3". The endless score shows the 200 passed to writeNumbers, with the looping move in
  // place of a list of answers.
  for (const std::string& expected : std::vector<std::string>{
           "end screen: \"Fuel\" pool \".\"\n  pool:\n",
           "    greatest                         5  | Fuel 5 .\n" + margin + "C Y; J02 next: pool 5\n",
           "    never set                        0  | Fuel 0 .\n" + margin + "C N\n",
           "    least                           -3  | Score-3 .\n" + margin + "C D;",
           "    greatest (no upper limit)      200  | Score 200 .\n" + margin + "J01 key L, again and again\n",
           "J04: \"You rolled\" draw \".\"\n  draw:\n    least, one                       1  | You rolled 1 .\n",
       })
    EXPECT_NE(out.str().find(expected), std::string::npos) << expected;
}

}  // namespace
}  // namespace pavis::author
