#pragma once
// The layout files (story/layout/*.txt): each scene's rows as the design
// fixes them, read into items, and a reader that follows them down the
// in-memory screen, failing the test at the first row that differs. The
// format is described at the top of story/layout/frame.txt.

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "engine/story_state.h"
#include "support/story_rig.h"

namespace pavis::testing {

// The variable a layout or a test names: "score", "poolStart", ...
Var variableNamed(const std::string& name);
// Every variable with its name.
const std::vector<std::pair<std::string, Var>>& namedVariables();

// "V=n", "V!=n", ...; V may be "answer", whose value is a key.
struct Condition {
  std::string var, relation, value;
};
Condition conditionOf(const std::string& text);

// One row of a layout, or a colour change, or a move of the cursor.
struct LayoutItem {
  enum class Kind { colour, blank, text, option, composite, place } kind;
  int number = 0;                   // colour, row (place), or a length
  int column = 1;                   // place
  std::string key;                  // option: the key, code page 437
  std::vector<std::string> pieces;  // composite: lengths and variable names
  std::optional<Condition> when;
  std::string label;  // the scene and the token, for messages
};
using LayoutItems = std::vector<LayoutItem>;

struct SceneLayout {
  std::string id;
  LayoutItems text, lead, options;
  bool aligned = false;               // the option lines' "=" signs line up
  std::optional<std::string> prompt;  // code page 437; none without a menu
  // The widest key of aligned option lines, else 0.
  int keyWidth() const;
  // Whether the prompt is placed ("at R:C" just before it) rather than
  // printed below the rows.
  bool promptPlaced() const;
};

// The scenes of a layout file in its order; throws std::invalid_argument
// naming the line of a token it cannot read.
std::vector<SceneLayout> readLayout(const std::string& path);
std::vector<SceneLayout> readLayout(std::istream& in, const std::string& path);

// The values a layout's conditions see: the story state once the scene has
// run, and the answer the scene was entered with.
struct Moment {
  const StoryState* state;
  std::string answer;
};
bool holds(const Condition& c, const Moment& m);

// Follows layout items down a rig's screen from row 1, column 1.
struct ScreenReader {
  const StoryRig& rig;
  const StoryState& onEntry;  // what "V(before)" reads
  Moment moment;
  int colour;             // the colour the expected rows have reached
  std::string hiddenKey;  // learnt from the screen when its line shows
  int row = 1;
  int column = 1;

  // False, and a failure naming the item, at the first difference.
  bool followAll(const LayoutItems& items, int keyWidth = 0);
  // The prompt's row: the prompt and what was typed, nothing else (placed
  // elsewhere than column 1, they stand at their place).
  bool followPrompt(const std::string& what, const std::string& prompt, const std::string& typed);

 private:
  bool follow(const LayoutItem& item, int keyWidth);
  bool followComposite(const LayoutItem& item, const std::string& text);
  bool optionFormed(const LayoutItem& item, const std::string& text, int keyWidth);
  bool colouredAs(int length, int expected) const;
  std::string rowText() const;
  bool fail(const LayoutItem& item, const std::string& what);
};

}  // namespace pavis::testing
