// Every path of a small story explored: the endings' score ranges with the
// shortest answers to each end, what never happens, and where each scene is
// arrived at from.

#include "author/exploration.h"

#include <gtest/gtest.h>

#include "support/scene_dsl.h"
#include "support/small_story.h"

namespace pavis::author {
namespace {

using namespace pavis::dsl;
using Keys = std::vector<std::string>;

const Ending& endingNamed(const Exploration& found, const std::string& name) {
  for (const Ending& e : found.endings)
    if (e.name == name) return e;
  throw std::logic_error("no ending " + name);
}

TEST(Exploration, EndingsWithScoreRangesAndShortestAnswers) {
  const Exploration found = explore(testing::smallStory());
  struct Case {
    const char* ending;
    float lowest;
    Keys toLowest;
    float highest;
    Keys toHighest;
  };
  const Case cases[] = {
      {"J02", 6, {"C", "Y"}, 6, {"C", "Y"}},
      {"J03", 3, {"C", "N"}, 3, {"C", "N"}},
      {"J04", -3, {"C", "D"}, 2, {"C", "D"}},
  };
  ASSERT_EQ(found.endings.size(), std::size(cases));
  for (const Case& c : cases) {
    const Ending& e = endingNamed(found, c.ending);
    EXPECT_EQ(e.lowest.score, c.lowest) << c.ending;
    EXPECT_EQ(e.lowest.keys, c.toLowest) << c.ending;
    EXPECT_EQ(e.highest.score, c.highest) << c.ending;
    EXPECT_EQ(e.highest.keys, c.toHighest) << c.ending;
    EXPECT_FALSE(e.lowest.unbounded || e.highest.unbounded) << c.ending;
  }
}

TEST(Exploration, FindsWhatNoPathTakes) {
  const Exploration found = explore(testing::smallStory());
  EXPECT_FALSE(found.scenesReached.contains("J05"));
  EXPECT_TRUE(found.scenesReached.contains("J04"));
  EXPECT_FALSE(found.waysTaken.contains({"J03", 0}));  // next if flagA = 1
  EXPECT_TRUE(found.waysTaken.contains({"J03", 1}));
}

TEST(Exploration, ArrivalsNameWhereFromAndWhatTheSceneReads) {
  const Exploration found = explore(testing::smallStory());
  EXPECT_EQ(found.arrivals.at("J01").from, std::set<std::string>{"title screen key C"});
  EXPECT_EQ(found.arrivals.at("J01 menu").from, std::set<std::string>{"J01 no match"});
  EXPECT_EQ(found.arrivals.at("J02").answers, std::set<std::string>{"\"Y\""});
  EXPECT_EQ(found.arrivals.at("J03").values.at("flagA"), std::set<float>{0});
  const Arrival& end = found.arrivals.at("end screen");
  EXPECT_EQ(end.from, (std::set<std::string>{"J02 next", "J03 next", "J04 next"}));
  EXPECT_EQ(end.values.at("score"), (std::set<float>{-3, -2, -1, 0, 1, 2, 3, 6}));
}

// Going round J01 through J06 adds a point each time: the highest score of
// its ending has no limit, and the move that does it is named.
TEST(Exploration, LoopThatAddsPointsHasNoUpperLimit) {
  SceneTable story = testing::smallStory();
  SceneTable looping;
  for (Scene s : story.scenes()) {
    if (s.id == "J01") {
      s.menu->choices.push_back(key("L", to("J06")));
      s.menu->options.push_back(option("L", " L = Loop"));
    }
    looping.add({s});
  }
  looping.add({Scene{"J06", {add(score, 1)}, std::nullopt, {go(menuOf("J01"))}}});
  const Exploration found = explore(looping);
  const Ending& win = endingNamed(found, "J02");
  EXPECT_EQ(win.lowest.score, 6);
  EXPECT_FALSE(win.lowest.unbounded);
  EXPECT_TRUE(win.highest.unbounded);
  EXPECT_EQ(win.highest.loop, "J01 key L");
}

}  // namespace
}  // namespace pavis::author
