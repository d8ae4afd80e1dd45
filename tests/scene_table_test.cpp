/*
 * Checks that a scene table finds scenes by id and words each authoring fault exactly as expected.
 * The fault cases each add one scene to a table that already holds a sound closing scene, then
 * compare everything problems() returns. The last test puts the full story through the same check.
 */
#include "engine/scene_table.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene_dsl.h"
#include "story/story.h"

namespace pavis {
namespace {

using namespace pavis::dsl;

Menu menuTo(std::vector<Choice> keys, NoMatch noMatch = again(EntryPoint::Entry), Steps options = {}) {
  return Menu{.lead = {}, .options = std::move(options), .prompt = "? ", .choices = std::move(keys),
              .noMatch = std::move(noMatch)};
}

// Ends the program, so it needs neither a menu nor a next scene. Its lack of a menu also serves
// the cases that enter a scene at its menu or options.
const Scene kEnd{"end", {exitProgram()}, std::nullopt, {}};

TEST(SceneTable, FindsScenesById) {
  const SceneTable table({kEnd, Scene{"A", {}, std::nullopt, {go(to("end"))}}});
  ASSERT_NE(table.find("A"), nullptr);
  EXPECT_EQ(table.at("A").id, "A");
  EXPECT_EQ(table.find("B"), nullptr);
  EXPECT_THROW(table.at("B"), std::out_of_range);
}

TEST(SceneTable, SoundTableHasNoProblems) {
  // Sound because B has a menu to be entered at, and C follows its conditional step with an
  // unconditional one, so it still leads somewhere when score is below 5.
  const SceneTable table(
      {kEnd,
       Scene{"A", {line("text")},
             menuTo({key("M", menuOf("B")), key("O", optionsOf("A"))}, continueTo(to("end")),
                    {colour(9), option("M", " M = More"), when(eq(flagA, 1), {option("O", " O = Other")})}),
             {}},
       Scene{"B", {}, menuTo({key("Y", to("C"))}, again(EntryPoint::Options)), {}},
       Scene{"C", {}, std::nullopt, {goIf(ge(score, 5), to("A")), go(to("end"))}}});
  EXPECT_TRUE(table.problems().empty());
}

TEST(SceneTable, ReportsEachFaultInTheAuthorsWords) {
  // One over the limit of 79. The option case reaches the same 80 with the 5 characters of " Y = "
  // and the 75 that substr(5) leaves.
  const std::string tooLong(80, 'x');
  struct Case {
    std::vector<Scene> scenes;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{Scene{"J13", {}, menuTo({key("K", to("J99"))}), {}}},
       "scene J13: key \"K\" leads to \"J99\", which does not exist"},
      {{Scene{"A", {}, menuTo({key("Y", to("end"))}, continueTo(to("Z"))), {}}},
       "scene A: no match leads to \"Z\", which does not exist"},
      {{Scene{"A", {}, std::nullopt, {go(to("nowhere"))}}},
       "scene A: next leads to \"nowhere\", which does not exist"},
      {{Scene{"A", {}, menuTo({key("Y", optionsOf("end"))}), {}}},
       "scene A: key \"Y\" enters \"end\" at its options, but that scene has no menu"},
      {{Scene{"A", {}, std::nullopt, {go(menuOf("end"))}}},
       "scene A: next enters \"end\" at its menu, but that scene has no menu"},
      {{Scene{"A", {}, menuTo({key("Y", to("end"))}), {go(to("end"))}}},
       "scene A: has both a menu and a next scene"},
      {{Scene{"A", {line("stuck")}, std::nullopt, {}}},
       "scene A: has neither a menu nor a next scene, and does not end the program"},
      {{Scene{"A", {}, std::nullopt, {goIf(eq(flagA, 1), to("end"))}}},
       "scene A: the last of its next scenes has a condition, so the scene can lead nowhere"},
      {{Scene{"A", {when(eq(flagA, 1), {line(tooLong)})}, std::nullopt, {go(to("end"))}}},
       "scene A: the line \"" + tooLong + "\" is 80 characters long, more than 79"},
      {{Scene{"A", {}, menuTo({key("Y", to("end"))}, again(EntryPoint::Entry), {option("Y", " Y = " + tooLong.substr(5))}), {}}},
       "scene A: the option line \" Y = " + tooLong.substr(5) + "\" is 80 characters long, more than 79"},
      {{Scene{"A", {option("Y", " Y = Yes")}, std::nullopt, {go(to("end"))}}},
       "scene A: the option line \" Y = Yes\" stands outside an option block"},
      {{Scene{"end", {}, std::nullopt, {go(to("end"))}}}, "scene end: defined more than once"},
  };
  for (const Case& c : cases) {
    SceneTable table({kEnd});
    table.add(c.scenes);
    // The whole list is compared, so an extra message fails a case just as a missing one does; a
    // new case must hold a single fault.
    EXPECT_EQ(table.problems(), std::vector<std::string>{c.expected});
  }
}

// The same table the program checks at start-up.
TEST(SceneTable, EveryTargetOfTheRealStoryResolves) {
  const SceneTable table = wholeStory();
  EXPECT_EQ(table.problems(), std::vector<std::string>{});
  // The count catches a scene dropped together with the links to it, which leaves no dangling
  // target for problems() to report.
  EXPECT_EQ(table.size(), 4u + 83u + 28u);
}

}  // namespace
}  // namespace pavis
