// The author's check on a small story broken one way at a time: each fault
// must come out in the author's words, naming its scene, and nothing else
// with it.

#include "author/story_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "author/intended_exceptions.h"
#include "story/story.h"
#include "support/scene_dsl.h"

namespace pavis::author {
namespace {

using namespace pavis::dsl;

// Gives small stories to checkStory and compares its findings whole, so a missing finding and an
// extra one both fail. The broken cases start from a fresh soundStory, change it through named,
// and pass through faultsOf, which builds the scene table and sets the start before the check. The
// later tests call checkStory directly, because they also look at which exceptions were kept or
// went unused. Wording and order count in the comparisons.
Menu menuOfKeys(std::vector<Choice> keys, Steps options, std::string prompt,
                NoMatch noMatch = again(EntryPoint::Menu)) {
  return Menu{.lead = {},
              .options = std::move(options),
              .prompt = std::move(prompt),
              .choices = std::move(keys),
              .noMatch = std::move(noMatch)};
}

// Title screen, a menu A, a scene B that leads back to it, the end screen.
std::vector<Scene> soundStory() {
  // B goes back with menuOf, past A's own steps, while the title screen enters A with to. Several
  // cases below redirect B, so its way out decides what they find.
  return {
      Scene{kTitleScreen,
            {line("Title")},
            menuOfKeys({key("C", to("A"))}, {option("C", " C = Continue")}, " ( C ) : "),
            {}},
      Scene{"A",
            {line("A choice")},
            menuOfKeys({key("Y", to(kEndScreen)), key("N", to("B"))},
                       {colour(9), option("Y", " Y = Yes"), option("N", " N = No")}, " ( Y, N ) : "),
            {}},
      Scene{"B", {line("Back")}, std::nullopt, {go(menuOf("A"))}},
      Scene{kEndScreen, {waitForSpace(), exitProgram()}, std::nullopt, {}},
  };
}

// The reference points into the vector and lasts only until the vector grows, so look a scene up
// again after a push_back.
Scene& named(std::vector<Scene>& scenes, const std::string& id) {
  for (Scene& s : scenes)
    if (s.id == id) return s;
  // A mistyped id stops the test here instead of leaving the story unbroken.
  throw std::logic_error("no scene " + id);
}

// The story starts at the title screen, as the frame's story file says.
std::vector<std::string> faultsOf(std::vector<Scene> scenes) {
  SceneTable story(std::move(scenes));
  // The start is set whether or not such a scene exists: the case that renames the title screen
  // needs the check, not this call, to report it.
  story.setStart({kTitleScreen, EntryPoint::Entry});
  // With no exceptions passed, nothing the check finds can be set aside as intended.
  return checkStory(story, {}).faults;
}

TEST(StoryCheck, SoundStoryHasNoFaults) { EXPECT_EQ(faultsOf(soundStory()), std::vector<std::string>{}); }

TEST(StoryCheck, NamesEachFaultInTheAuthorsWords) {
  using Breaks = std::function<void(std::vector<Scene>&)>;
  struct Case {
    Breaks breaks;
    std::vector<std::string> expected;
  };
  // Looks A up on every call, so it stays right after a case has added scenes. A must still have
  // its menu, since the optional is dereferenced unchecked.
  const auto menuA = [](std::vector<Scene>& s) -> Menu& { return *named(s, "A").menu; };
  // In A's option block index 0 is the colour and index 1 the line for Y, so options[1] below
  // rewrites the Y line.
  const std::vector<Case> cases = {
      {[&](auto& s) { menuA(s).options[1] = option("Y", " K = Yes"); },
       {"A: the option line for key \"Y\" says \"K\""}},
      {[&](auto& s) { menuA(s).options[1] = option("Y", "Yes, please"); },
       {"A: the option line for key \"Y\" does not begin \" Y = \""}},
      {[&](auto& s) { menuA(s).options.push_back(option("Q", " Q = Quit")); },
       {"A: the option line for key \"Q\" offers a key its menu does not have"}},
      {[&](auto& s) {
         menuA(s).choices.push_back(key("M", to("B")));
         // The prompt must list M as well, or the missing option line would not be the one
         // finding.
         menuA(s).prompt = " ( Y, N, M ) : ";
       },
       {"A: key \"M\" has no option line"}},
      {[&](auto& s) { menuA(s).prompt = " ( Y, N, Z ) : "; }, {"A: the prompt lists \"Z\", which is not a key"}},
      {[&](auto& s) { menuA(s).prompt = " ( Y ) : "; }, {"A: the prompt does not list key \"N\""}},
      {[&](auto& s) { menuA(s).prompt = "Y or N? "; }, {"A: the prompt \"Y or N? \" does not read \" ( keys ) : \""}},
      {[](auto& s) {
         // C leads on to A, so it can reach the end screen and its one fault is that nothing leads
         // to it.
         s.push_back(Scene{"C", {}, std::nullopt, {go(to("A"))}});
       },
       {"C: no path from the title screen reaches it"}},
      {[](auto& s) {
         // B enters D at its menu, and no other way leads there, so D is reached but its line
         // never runs.
         named(s, "B").next = {go(menuOf("D"))};
         s.push_back(Scene{"D",
                           {line("Never shown")},
                           menuOfKeys({key("Y", to(kEndScreen))}, {option("Y", " Y = Yes")}, " ( Y ) : "),
                           {}});
       },
       {"D: every way in skips its start, so its own steps never run"}},
      {[](auto& s) {
         // C falls back to B when flagA is not 1, and neither scene has a menu or a wait. The way
         // to A keeps the end screen within reach.
         named(s, "B").next = {go(to("C"))};
         s.push_back(Scene{"C", {}, std::nullopt, {goIf(eq(flagA, 1), to("A")), go(to("B"))}});
       },
       {"B: goes round B -> C -> B without waiting for an answer or the space bar"}},
      {[&](auto& s) {
         // T asks for an answer, so its way back to itself is no endless round; the fault is that
         // its single key never leaves it. A gets the key, the option line and the prompt entry
         // together so that nothing else is found.
         menuA(s).choices.push_back(key("T", to("T")));
         menuA(s).options.push_back(option("T", " T = Trap door"));
         menuA(s).prompt = " ( Y, N, T ) : ";
         s.push_back(Scene{"T", {}, menuOfKeys({key("T", to("T"))}, {option("T", " T = Try again")}, " ( T ) : "), {}});
       },
       {"T: no path leads from it to the end screen"}},
      {[](auto& s) { named(s, "B").steps.push_back(exitProgram()); },
       {"B: it ends the program, which only the end screen may"}},
      {[](auto& s) {
         named(s, kEndScreen) = Scene{kEndScreen, {waitForSpace()}, std::nullopt, {go(to(kTitleScreen))}};
       },
       {"end screen: it never ends the program"}},
      {[](auto& s) { named(s, kTitleScreen).id = "start"; }, {"title screen: missing, so no run can start"}},
      {[](auto& s) { named(s, kTitleScreen).steps.push_back(colour(40)); },
       {"title screen: colour 40 in its steps is not one of the colours 0 to 31"}},
  };
  for (const Case& c : cases) {
    // Each case breaks its own copy, so faults do not pile up from one case to the next.
    std::vector<Scene> scenes = soundStory();
    c.breaks(scenes);
    EXPECT_EQ(faultsOf(scenes), c.expected);
  }
}

TEST(StoryCheck, IntendedExceptionsAreKeptAndStaleOnesReported) {
  std::vector<Scene> scenes = soundStory();
  // Produces the finding that the first exception below names; the second names one that does not
  // occur.
  named(scenes, "A").menu->prompt = " ( Y ) : ";
  const CheckReport report =
      checkStory(SceneTable(scenes), {{"A: the prompt does not list key \"N\"", "a secret"}, {"A: gone", "old"}});
  EXPECT_EQ(report.faults, std::vector<std::string>{});
  // Stops the test before kept[0] is read from an empty list.
  ASSERT_EQ(report.kept.size(), 1u);
  EXPECT_EQ(report.kept[0].reason, "a secret");
  ASSERT_EQ(report.unused.size(), 1u);
  EXPECT_EQ(report.unused[0].finding, "A: gone");
  // No fault is left, yet the report is not sound while an exception goes unused.
  EXPECT_FALSE(report.sound());
}

// The same check CI runs: every finding in the real story is one it means.
TEST(StoryCheck, RealStoryIsSound) {
  const CheckReport report = checkStory(wholeStory(), intendedExceptions(compiledStory()));
  // Compared with an empty list rather than tested with empty(), so a failure prints the findings.
  EXPECT_EQ(report.faults, std::vector<std::string>{});
  EXPECT_TRUE(report.unused.empty());
  EXPECT_TRUE(report.sound());
}

}  // namespace
}  // namespace pavis::author
