#pragma once
// A story small enough to know by heart, for the author's tools: from the
// title screen J01 offers a win (score 6), a loss (score 3) and a die roll
// (score 3 minus 1 to 6); the loss could lead on to J05, but the flag it
// tests is never set.

#include "engine/scene_table.h"
#include "story/story.h"
#include "support/scene_dsl.h"

namespace pavis::testing {

inline SceneTable smallStory() {
  using namespace pavis::dsl;
  SceneTable story;
  story.add({Scene{kTitleScreen,
                   {assign(score, 1), line("Small story")},
                   Menu{.lead = {},
                        .options = {option("C", " C = Continue")},
                        .prompt = " ( C ) : ",
                        .choices = {key("C", to("J01"))},
                        .noMatch = again(EntryPoint::Entry)},
                   {}}},
            "frame");
  story.add(
      {
          Scene{"J01",
                {add(score, 2), line("Win, lose or roll?")},
                Menu{.lead = {},
                     .options = {colour(9), option("Y", " Y = Yes"), option("N", " N = No"), option("D", " D = Dice")},
                     .prompt = " ( Y, N, D ) : ",
                     .choices = {key("Y", to("J02")), key("N", to("J03")), key("D", to("J04"))},
                     .noMatch = again(EntryPoint::Menu)},
                {}},
          Scene{
              "J02", {add(score, 3), when(answerIs("Y"), {line("You said yes")})}, std::nullopt, {go(to(kEndScreen))}},
          Scene{"J03", {}, std::nullopt, {goIf(eq(flagA, 1), to("J05")), go(to(kEndScreen))}},
          Scene{"J04",
                {assignDraw(draw, 6), assignDifference(score, score, draw), composite("You rolled", {{draw, "."}})},
                std::nullopt,
                {go(to(kEndScreen))}},
          Scene{"J05", {line("Hidden")}, std::nullopt, {go(to(kEndScreen))}},
      },
      "J");
  story.add({Scene{kEndScreen, {composite("Score", {{score, "."}}), waitForSpace(), exitProgram()}, std::nullopt, {}}},
            "frame");
  return story;
}

}  // namespace pavis::testing
