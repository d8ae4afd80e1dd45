/*
 * Checks looking up scenes by id and the search for faults in a story, which reports each one as a
 * readable sentence. Menus come from menuTo, adjusted by withLead or numeric, and go into scenes
 * that lead to a shared ending. problems() is called once the table is filled, because a target
 * can be judged only against the scenes present. The last test runs the same check on the real
 * story.
 */
#include "engine/scene_table.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/scene_dsl.h"
#include "story/story.h"

namespace pavis {
namespace {

using namespace pavis::dsl;

// The defaults let a case spell out just the part it tests; unless told otherwise, a miss starts
// the scene again from its entry.
Menu menuTo(std::vector<Choice> keys, NoMatch noMatch = again(EntryPoint::Entry), Steps options = {}) {
  return Menu{.lead = {},
              .options = std::move(options),
              .prompt = "? ",
              .choices = std::move(keys),
              .noMatch = std::move(noMatch)};
}

Menu withLead(Steps lead, Menu m) {
  m.lead = std::move(lead);
  return m;
}

Menu numeric(Menu m) {
  m.reads = Reads::NumericAnswer;
  return m;
}

// Sound without a menu or a next scene because its step ends the program. Having no menu, it also
// serves as the wrong target for entries at a menu or at options.
const Scene kEnd{"end", {exitProgram()}, std::nullopt, {}};

TEST(SceneTable, FindsScenesById) {
  const SceneTable table({kEnd, Scene{"A", {}, std::nullopt, {go(to("end"))}}});
  ASSERT_NE(table.find("A"), nullptr);
  EXPECT_EQ(table.at("A").id, "A");
  EXPECT_EQ(table.find("B"), nullptr);
  EXPECT_THROW(table.at("B"), std::out_of_range);
}

TEST(SceneTable, SoundTableHasNoProblems) {
  // Gathers forms that lie close to a fault but must pass: a scene leading to its own options, an
  // option line inside a condition, and a conditional next scene followed by an unconditional one.
  const SceneTable table(
      {kEnd,
       Scene{"A",
             {line("text")},
             menuTo({key("M", menuOf("B")), key("O", optionsOf("A"))}, continueTo(to("end")),
                    {colour(9), option("M", " M = More"), when(eq(flagA, 1), {option("O", " O = Other")})}),
             {}},
       Scene{"B", {}, menuTo({key("Y", to("C"))}, again(EntryPoint::Options)), {}},
       Scene{"C", {}, std::nullopt, {goIf(ge(score, 5), to("A")), go(to("end"))}}});
  EXPECT_TRUE(table.problems().empty());
}

TEST(SceneTable, ReportsEachFaultInTheAuthorsWords) {
  const std::string tooLong(80, 'x');
  struct Case {
    std::vector<Scene> scenes;
    std::string expected;
  };
  // Each case may hold one fault only, as the result is compared with a list of one. The long
  // option line is the 5 characters of " Y = " plus 75 from tooLong.substr(5), so 80, one over the
  // limit. In J08, "S" and "Ss" are different keys; just the repeated "S" is reported.
  const std::vector<Case> cases = {
      {{Scene{"J13", {}, menuTo({key("K", to("J99"))}), {}}}, "J13: key \"K\" leads to \"J99\", which does not exist"},
      {{Scene{"A", {}, menuTo({key("Y", to("end"))}, continueTo(to("Z"))), {}}},
       "A: no match leads to \"Z\", which does not exist"},
      {{Scene{"A", {}, std::nullopt, {go(to("nowhere"))}}}, "A: next leads to \"nowhere\", which does not exist"},
      {{Scene{"A", {}, menuTo({key("Y", optionsOf("end"))}), {}}},
       "A: key \"Y\" enters \"end\" at its options, but that scene has no menu"},
      {{Scene{"A", {}, std::nullopt, {go(menuOf("end"))}}},
       "A: next enters \"end\" at its menu, but that scene has no menu"},
      {{Scene{"A", {}, menuTo({key("Y", to("end"))}), {go(to("end"))}}}, "A: has both a menu and a next scene"},
      {{Scene{"A", {line("stuck")}, std::nullopt, {}}},
       "A: has neither a menu nor a next scene, and does not end the program"},
      {{Scene{"A", {}, std::nullopt, {goIf(eq(flagA, 1), to("end"))}}},
       "A: the last of its next scenes has a condition, so the scene can lead nowhere"},
      {{Scene{"A", {when(eq(flagA, 1), {line(tooLong)})}, std::nullopt, {go(to("end"))}}},
       "A: the line \"" + tooLong + "\" is 80 characters long, more than 79"},
      {{Scene{"A",
              {},
              menuTo({key("Y", to("end"))}, again(EntryPoint::Entry), {option("Y", " Y = " + tooLong.substr(5))}),
              {}}},
       "A: the option line \" Y = " + tooLong.substr(5) + "\" is 80 characters long, more than 79"},
      {{Scene{"A", {option("Y", " Y = Yes")}, std::nullopt, {go(to("end"))}}},
       "A: the option line \" Y = Yes\" stands outside an option block"},
      {{Scene{"end", {}, std::nullopt, {go(to("end"))}}}, "end: defined more than once"},
      {{Scene{"title", {colour(40)}, std::nullopt, {go(to("end"))}}},
       "title: colour 40 in its steps is not one of the colours 0 to 31"},
      {{Scene{
           "A", {}, menuTo({key("Y", to("end"))}, again(EntryPoint::Entry), {when(eq(flagA, 1), {colour(-1)})}), {}}},
       "A: colour -1 in its option block is not one of the colours 0 to 31"},
      {{Scene{"title", {locate(25, 1)}, std::nullopt, {go(to("end"))}}},
       "title: locate 25, 1 in its steps is off the screen (rows 1 to 24, columns 1 to 80)"},
      {{Scene{"A", {}, withLead({locate(1, 81)}, menuTo({key("Y", to("end"))})), {}}},
       "A: locate 1, 81 in its lead lines is off the screen (rows 1 to 24, columns 1 to 80)"},
      {{Scene{"J08", {}, menuTo({key("S", to("end")), key("Ss", to("end")), key("S", to("J08"))}), {}}},
       "J08: key \"S\" comes twice in its menu"},
      {{Scene{"J78", {}, numeric(menuTo({number(1, to("end")), number(1, to("J78"))})), {}}},
       "J78: key \"1\" comes twice in its menu"},
  };
  for (const Case& c : cases) {
    // With the ending already in the table, cases can lead to "end" without a second fault, and
    // the case that defines "end" again has something to collide with.
    SceneTable table({kEnd});
    table.add(c.scenes);
    EXPECT_EQ(table.problems(), std::vector<std::string>{c.expected});
  }
}

// The same table the program checks at start-up.
TEST(SceneTable, EveryTargetOfTheRealStoryResolves) {
  const SceneTable table = wholeStory();
  // Comparing with an empty list, rather than testing empty(), makes a failure print the problems
  // found.
  EXPECT_EQ(table.problems(), std::vector<std::string>{});
  // Pins the total at 115, so adding a scene to the story means changing this sum too.
  EXPECT_EQ(table.size(), 4u + 83u + 28u);
}

}  // namespace
}  // namespace pavis
