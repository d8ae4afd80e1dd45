// The small story's map: clusters, node labels, each kind of way drawn its
// own way, and the endings marked with their scores.

#include "author/story_map.h"

#include <gtest/gtest.h>

#include <sstream>

#include "support/small_story.h"

namespace pavis::author {
namespace {

TEST(StoryMap, DrawsScenesWaysAndEndings) {
  const SceneTable story = testing::smallStory();
  std::ostringstream dot;
  writeMap(story, explore(story), dot);
  const std::string map = dot.str();
  for (const char* expected : {
           "subgraph cluster_frame {",
           "subgraph cluster_J {",
           "\"J01\" [label=\"J01\\nWin, lose or roll?\"];",
           "\"J02\" [label=\"J02\\nYou said yes\\nscore 6 .. 6\", peripheries=2];",
           "\"J04\" [label=\"J04\\n\\nscore -3 .. 2\", peripheries=2];",
           "\"J01\" -> \"J02\" [label=\"Y\"];",
           "\"J01\" -> \"J01\" [label=\"again (menu)\", style=dashed];",
           "\"J03\" -> \"J05\" [label=\"flagA = 1\", style=dotted];",
           "\"J03\" -> \"end screen\" [label=\"\"];",
       })
    EXPECT_NE(map.find(expected), std::string::npos) << expected;
}

}  // namespace
}  // namespace pavis::author
