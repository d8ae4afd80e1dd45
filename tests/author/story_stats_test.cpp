// The size of each storyline of the small story, counted by hand: a word
// has a letter or a digit, and a printed value counts as one.

#include "author/story_stats.h"

#include <gtest/gtest.h>

#include "support/small_story.h"

namespace pavis::author {
namespace {

TEST(StoryStats, CountsEachStoryline) {
  const auto sizes = storylineSizes(testing::smallStory());
  EXPECT_EQ(sizes.at("frame"), (StorylineSize{.scenes = 2, .menus = 1, .keys = 1, .lines = 3, .words = 6}));
  EXPECT_EQ(sizes.at("J"), (StorylineSize{.scenes = 5, .menus = 1, .keys = 3, .lines = 7, .words = 17}));
}

}  // namespace
}  // namespace pavis::author
