#pragma once
// The one interpreter of scene records: runs a scene's steps, shows its menu,
// reads and matches the answer and names the scene that comes next. It keeps
// no stack; the current target is all it holds between scenes.

#include <string>

#include "console/console.h"
#include "console/program_end.h"
#include "engine/scene.h"
#include "engine/scene_table.h"
#include "engine/story_state.h"

namespace pavis {

class SceneRunner {
 public:
  SceneRunner(Console& console, StoryState& state, const SceneTable& scenes)
      : console_(console), state_(state), scenes_(scenes) {}

  // Enters target after target until the end screen's exit ends the run,
  // and says how it ended. (A break key in a line read ends it early, by
  // the console's ProgramExit.)
  RunOutcome run(Target start);
  // Runs one scene from the given point and returns the target that follows;
  // once a step has ended the run, ended() holds and no target follows.
  Target enter(const Target& target);
  bool ended() const { return ended_; }

  // The last letter answer; kept until the next letter menu reads one.
  const std::string& answer() const { return answer_; }

 private:
  void runSteps(const Steps& steps);
  void runStep(const Step& step);
  void perform(const step::Colour& s);
  void perform(const step::Blank& s);
  void perform(const step::Line& s);
  void perform(const step::CompositeLine& s);
  void perform(const step::Apply& s);
  void perform(const step::When& s);
  void perform(const step::Option& s);
  void perform(const step::Clear& s);
  void perform(const step::Locate& s);
  void perform(const step::WaitForSpace& s);
  void perform(const step::Exit& s);
  bool holds(const Condition& condition) const;
  void waitForSpace();
  Target nextOf(const Scene& scene) const;
  Target ask(const Scene& scene, const Menu& menu);

  Console& console_;
  StoryState& state_;
  const SceneTable& scenes_;
  std::string answer_;
  bool ended_ = false;
};

}  // namespace pavis
