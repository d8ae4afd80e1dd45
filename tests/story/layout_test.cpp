// The frame and both storylines against their layout files: every scene,
// entered from the top, prints the rows its layout gives (each row's length,
// place and colour, its option lines formed) and then its prompt.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/program_end.h"
#include "story/story.h"
#include "support/scene_dsl.h"
#include "support/screen_layout.h"
#include "support/story_rig.h"

namespace pavis {
namespace {

using testing::SceneLayout;
using testing::ScreenReader;

// Every menu is answered with a miss, its row then reading the prompt and
// the answer; a prompt placed inside a line (the title screen's, between its
// arrows) with an empty line, so that the line keeps its colours.
std::string answerAt(const SceneLayout& scene) { return scene.promptPlaced() ? "" : "7"; }
constexpr int kColourBefore = 7;  // what rows without a colour of their own show

std::vector<SceneLayout> layoutOf(const std::string& file) {
  return testing::readLayout(std::string(PAVIS3_LAYOUT_DIR) + "/" + file);
}

const SceneTable& story() {
  static const SceneTable table = wholeStory();
  return table;
}

// One scene from its entry, answered at its menu and a space at
// its waits.
void checkEntry(const SceneLayout& scene) {
  SCOPED_TRACE(scene.id);
  testing::StoryRig rig(story());
  rig.fromTheHub();
  rig.answer(answerAt(scene)).type(" ");
  rig.console.setColor(kColourBefore);
  const StoryState onEntry = rig.state;
  try {
    rig.runner.enter(dsl::to(scene.id));
  } catch (const ProgramExit&) {  // the end screen ends the run
  } catch (const InputEnded&) {
    ADD_FAILURE() << scene.id << " asked for more input than an answer and a space";
  }
  ScreenReader reader{rig, onEntry, {&rig.state, ""}, kColourBefore, {}};
  const int keyWidth = scene.keyWidth();
  const bool rowsOk = reader.followAll(scene.text, keyWidth) && reader.followAll(scene.lead, keyWidth) &&
                      reader.followAll(scene.options, keyWidth);
  if (rowsOk && scene.prompt) reader.followPrompt(scene.id, *scene.prompt, answerAt(scene));
  if (rowsOk && !scene.prompt) {
    EXPECT_EQ(rig.console.cursorRow(), reader.row) << scene.id << " prints more than its layout";
  }
}

TEST(StoryLayout, EverySceneOfTheFrameAndTheStorylinesPrintsItsRows) {
  struct File {
    const char* name;
    std::vector<Scene> (*scenes)();
  };
  for (const File& file :
       {File{"frame.txt", frameScreens}, File{"storyline_j.txt", storylineJ}, File{"storyline_k.txt", storylineK}}) {
    const std::vector<SceneLayout> layouts = layoutOf(file.name);
    std::vector<std::string> laidOut, scenes;
    for (const SceneLayout& scene : layouts) laidOut.push_back(scene.id);
    for (const Scene& scene : file.scenes()) scenes.push_back(scene.id);
    EXPECT_EQ(laidOut, scenes) << file.name << " lays out every scene, in the story's order";
    for (const SceneLayout& scene : layouts) checkEntry(scene);
  }
}

// A line the reader cannot take is refused with its file and line named,
// never read as something else.
TEST(StoryLayout, RefusesWhatItCannotReadNamingTheLine) {
  for (const std::string line :
       {"J01  C10 blank 6x7", "J01  at 20", "J01  at 20:x", "J01  | | | 5", "J01  5 > \"open", "J01  5 > unquoted",
        "J01  5 when score", "J01  5 when score+1", "J01  5 > \"x\" 6", "J01  when score=1"}) {
    std::istringstream in("# a comment\n" + line + "\n");
    try {
      testing::readLayout(in, "bad.txt");
      ADD_FAILURE() << "read: " << line;
    } catch (const std::invalid_argument& e) {
      EXPECT_TRUE(std::string(e.what()).starts_with("bad.txt:2: ")) << line << ": " << e.what();
    }
  }
}

}  // namespace
}  // namespace pavis
