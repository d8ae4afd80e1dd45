// Storyline J's layout, written out independently of the scene files: every
// scene's rows (from its layout file), in every setting that shows its
// conditional lines, again after an unmatched answer from the point it
// repeats from, with its effects, targets and no-match rules, checked
// against what the runner puts on the in-memory screen.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "console/program_end.h"
#include "story/story.h"
#include "support/scene_dsl.h"
#include "support/screen_layout.h"
#include "support/story_rig.h"

namespace pavis {
namespace {

using testing::collectTexts;
using testing::describe;
using testing::LayoutItems;
using testing::namedVariables;
using testing::SceneLayout;
using testing::ScreenReader;
using testing::StoryRig;
using testing::variableNamed;

// One scene's moves as written out: the entry effects, the transitions and
// the no-match rule; its rows come from its layout file. Transitions:
// "K -> target" in a menu, "[condition] -> target" otherwise; a target is
// "Jnn", "Jnn menu", "Jnn options", "hub" or "end screen".
struct SceneRow {
  std::string id, effects;
  bool blankAfterAnswer = false;
  std::string transitions, noMatch;
};

SceneRow plain(std::string id, std::string effects, std::string next) {
  return {std::move(id), std::move(effects), false, std::move(next), ""};
}
SceneRow menu(std::string id, std::string effects, std::string keys, std::string noMatch,
              bool blankAfterAnswer = false) {
  return {std::move(id), std::move(effects), blankAfterAnswer, std::move(keys), std::move(noMatch)};
}

const std::vector<SceneRow>& storylineJRows() {
  static const std::vector<SceneRow> rows = {
      menu("J01", "score +1", "S -> J02; E -> J03; X -> hub", "J01 menu", true),
      menu("J02", "score +1", "K -> J04; I -> hub; A -> J05", "J02 menu", true),
      plain("J03", "score -1", "-> J01 menu"),
      menu("J04", "none", "O -> J07; P -> J06; E -> hub", "J04", true),
      plain("J05", "score -1", "-> J02 menu"),
      plain("J06", "score -1", "-> hub"),
      menu("J07", "score +1", "I -> J08; M -> J04; P -> hub; O -> end screen", "J07 menu", true),
      menu("J08", "score +1", "MC -> J11; S -> J09; Y -> J10; Ss -> J12; O -> J07; P -> hub", "J08 menu"),
      plain("J09", "score +1", "-> J13"),
      plain("J10", "none", "-> J08 options"),
      plain("J11", "none", "-> J08 options"),
      plain("J12", "score -1", "-> J08 options"),
      menu("J13", "score +1", "J -> J15; K -> J14; R -> end screen", "J13 (score +1 again)"),
      plain("J14", "none", "-> end screen"),
      menu("J15", "score +1", "P -> J16; U -> J17; M -> J18", "J15 (score +1 again)"),
      plain("J16", "score +1", "-> J18"),
      plain("J17", "score +1", "-> J18"),
      menu("J18", "none", "PUM -> J19; X -> J25", "J18"),
      menu("J19", "poolStart := 100; score +1; first random draw (steps below)", "PUM -> J20; X -> J25", "J19 menu"),
      plain("J20", "score +2; second random draw (steps below)",
            "pool <= 5 -> J21; otherwise pool <= 20 -> J22; otherwise -> J23"),
      plain("J21", "none", "-> J23"),
      plain("J22", "score +1", "-> J23"),
      menu("J23", "none", "L -> J25; A -> J24", "J23"),
      plain("J24", "score -2", "-> end screen"),
      menu("J25", "score +1", "D -> J27; X -> J28; 2 -> J26", "J25 menu"),
      plain("J26", "score +5", "-> J28"),
      plain("J27", "score +1", "-> J28 menu"),
      menu("J28", "score +1", "A -> J30; R -> J29", "J28 menu"),
      plain("J29", "score -2", "-> end screen"),
      menu("J30", "score +2", "J -> J34; R -> J32; K -> J31", "J30 menu"),
      plain("J31", "score -2", "-> end screen"),
      menu("J32", "score +2", "R -> J38; J -> J33", "J32 menu"),
      plain("J33", "score -2", "-> end screen"),
      menu("J34", "score +2", "S -> J35; E -> J36; X -> J37", "J34 menu"),
      plain("J35", "score +2", "-> J32 menu"),
      plain("J36", "score := 5 or 6 (steps below)", "-> end screen"),
      plain("J37", "score +1", "-> J38"),
      menu("J38", "none", "S -> J39; H -> J40; E -> J41", "J38 menu (score +1 again)"),
      plain("J39", "score +2", "-> J43"),
      menu("J40", "score +1", "A -> J42; S -> J39", "J40 menu"),
      plain("J41", "score -10 or := 3 (steps below)", "-> end screen"),
      plain("J42", "score +1", "-> J39"),
      menu("J43", "none", "S -> J45; P -> J44", "J43 menu (score +1 again)"),
      menu("J44", "score +1", "S -> J46; E -> J47", "J44 menu"),
      plain("J45", "score +6", "-> J48"),
      plain("J46", "score +2", "-> J48"),
      plain("J47", "score +1", "-> J48"),
      menu("J48", "none", "S -> J49; X -> end screen", "J48 menu"),
      menu("J49", "score +5", "J -> J50; R -> J52; ? -> J66; KILLROY -> end screen", "J49 menu"),
      menu("J50", "score +2", "A -> J51; H -> J53", "J50 menu"),
      menu("J51", "score +1", "I -> J55; S -> J56; O -> J54", "J51 menu"),
      plain("J52", "score +2", "-> J50"),
      menu("J53", "score +3", "O -> J57; H -> J58", "J53 menu"),
      plain("J54", "score +2", "-> J53 menu"),
      plain("J55", "score +5", "-> J53 menu"),
      menu("J56", "score +2", "S -> J73; M -> J74", "J56 (score +2 again)"),
      menu("J57", "score +2", "K -> J75; T -> J68; P -> J59; N -> J65", "J57 menu"),
      plain("J58", "score +1", "-> J57 options"),
      plain("J59", "score +2; score +3 more when tally >= 7; tally +1 (steps below)",
            "tally = 3 -> J60; tally = 4 -> J61; tally = 5 -> J62; tally = 6 -> J63; "
            "tally >= 7 -> J64; otherwise -> J57 options"),
      plain("J60", "score +1", "-> J61"),
      plain("J61", "score +1", "-> J57 options"),
      plain("J62", "score +1", "-> J57 options"),
      plain("J63", "score +1", "-> J57 options"),
      plain("J64", "score +1", "-> J57 options"),
      menu("J65", "score +1", "N -> J76; P -> J77; S -> J78", "J65 menu"),
      menu("J66", "none", "RATSU -> J67; XX -> end screen", "J66"),
      plain("J67", "none", "-> end screen"),
      menu("J68", "none", "1 -> J69; 2 -> J70; 3 -> J72; P -> J57 options", "J68"),
      plain("J69", "score +2", "-> J68"),
      plain("J70", "score +1; repeatCount +1", "repeatCount = 2 -> J71; otherwise -> J68"),
      plain("J71", "score -5", "-> end screen"),
      plain("J72", "score +1", "-> J68"),
      plain("J73", "score +1", "-> J74"),
      plain("J74", "score +1", "-> J55"),
      plain("J75", "flagC := 1", "-> J57 options"),
      plain("J76", "score +1", "-> J65 menu"),
      plain("J77", "score +1", "-> J65 menu"),
      menu("J78", "flagB := 1; flagA := 1", "1 -> J79; 2 -> J80; 3 -> J81; 4 -> J82; 5 -> J83; 0 -> J49",
           "J78 (flags set again)"),
      plain("J79", "score +1", "-> J78"),
      plain("J80", "score +1", "-> J78"),
      plain("J81", "score +1", "-> J78"),
      plain("J82", "score +1", "-> J78"),
      plain("J83", "score +1", "-> J78"),
  };
  return rows;
}

// The effects two menus' lead lines have, run again when the menu repeats.
const std::map<std::string, std::string>& leadEffects() {
  static const std::map<std::string, std::string> effects = {{"J38", "score +1"}, {"J43", "score +1"}};
  return effects;
}

// The one numeric menu.
constexpr const char* kNumericMenu = "J78";

const SceneLayout& layoutOf(const std::string& id) {
  static const std::vector<SceneLayout> layouts =
      testing::readLayout(std::string(PAVIS3_LAYOUT_DIR) + "/storyline_j.txt");
  for (const SceneLayout& scene : layouts)
    if (scene.id == id) return scene;
  throw std::invalid_argument("no layout for " + id);
}

// ---------------------------------------------------------------------------
// Reading the moves.

std::string trim(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> split(const std::string& s, char separator) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  for (;;) {
    const auto end = s.find(separator, start);
    parts.push_back(trim(s.substr(start, end - start)));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// "pool <= 5" as a condition.
testing::Condition parseCond(std::string text) {
  std::erase(text, ' ');
  return testing::conditionOf(text);
}

std::optional<std::pair<std::string, std::string>> effectParts(const std::string& segment) {
  for (const char* op : {" +", " -", " := "}) {
    const auto at = segment.find(op);
    if (at == std::string::npos) continue;
    for (const auto& named : namedVariables())
      if (named.first == segment.substr(0, at)) return std::pair{segment.substr(0, at), segment.substr(at + 1)};
  }
  return std::nullopt;
}

Target parseTarget(std::string text) {
  if (const auto paren = text.find(" ("); paren != std::string::npos) text = text.substr(0, paren);
  text = trim(text);
  if (text == kHub || text == kEndScreen) return {text, EntryPoint::Entry};
  const auto space = text.find(' ');
  if (space == std::string::npos) return {text, EntryPoint::Entry};
  const std::string point = text.substr(space + 1);
  return {text.substr(0, space), point == "menu" ? EntryPoint::Menu : EntryPoint::Options};
}

// "left -> target" pairs in their order.
std::vector<std::pair<std::string, Target>> parseTransitions(const std::string& cell) {
  std::vector<std::pair<std::string, Target>> out;
  for (const std::string& part : split(cell, ';')) {
    const auto arrow = part.find("->");
    std::string left = trim(part.substr(0, arrow));
    if (startsWith(left, "otherwise")) left = trim(left.substr(9));
    out.emplace_back(left, parseTarget(part.substr(arrow + 2)));
  }
  return out;
}

// The state a scene's plain effects should leave when it is entered at
// `from`, or nullopt for the scenes whose steps decide their effects.
std::optional<StoryState> expectedAfter(const StoryState& start, const SceneRow& scene, EntryPoint from) {
  if (scene.effects.find("steps below") != std::string::npos) return std::nullopt;
  StoryState expected = start;
  auto apply = [&](const std::string& effect) {
    const auto [name, change] = *effectParts(effect);
    if (startsWith(change, ":= "))
      expected.assign(variableNamed(name), std::stof(change.substr(3)));
    else
      expected.add(variableNamed(name), std::stof(change));
  };
  if (from == EntryPoint::Entry && scene.effects != "none")
    for (const std::string& effect : split(scene.effects, ';')) apply(effect);
  const auto lead = leadEffects().find(scene.id);
  if (lead != leadEffects().end() && from != EntryPoint::Options) apply(lead->second);
  return expected;
}

// The story variables against those a scene's effects should leave.
void expectState(const StoryState& got, const std::optional<StoryState>& expected, const std::string& what) {
  if (!expected) return;
  for (const auto& [name, v] : namedVariables()) {
    if (v == Var::NumericAnswer) continue;  // the numeric menu's own answer
    EXPECT_EQ(got.get(v), expected->get(v)) << what << " leaves " << name;
  }
}

// The variables that set a scene's conditional lines apart.
struct Setting {
  std::string answer;  // the letter answer the scene is entered with
  std::vector<std::pair<Var, float>> values;
};

// Every scene runs from a plain start; these also run with the values that
// show their conditional lines.
std::vector<Setting> settingsOf(const std::string& id) {
  static const std::map<std::string, Setting> kShowing = {
      {"J18", {"M", {}}},
      {"J49", {"", {{Var::FlagA, 1}, {Var::FlagB, 1}}}},
      {"J57", {"", {{Var::FlagC, 1}}}},
      {"J70", {"", {{Var::RepeatCount, 1}}}},
  };
  std::vector<Setting> settings{Setting{}};
  if (const auto it = kShowing.find(id); it != kShowing.end()) settings.push_back(it->second);
  return settings;
}

constexpr const char* kAnswerProbe = "answer probe";
constexpr int kColourBefore = 7;  // what "colour in effect" lines show here

// A menu that only reads an answer, to enter a scene with a given one.
Scene answerProbe() {
  using namespace dsl;
  return Scene{kAnswerProbe,
               {},
               Menu{.lead = {},
                    .options = {},
                    .prompt = "",
                    .reads = Reads::Answer,
                    .blankAfterAnswer = false,
                    .choices = {},
                    .noMatch = continueTo(to(kAnswerProbe))},
               {}};
}

const SceneTable& tableJ() {
  static const SceneTable table = [] {
    SceneTable t(storylineJ());
    t.add(frameScreens());
    t.add({answerProbe()});
    return t;
  }();
  return table;
}

std::string unmatchedAnswer(const SceneRow& scene) { return scene.id == kNumericMenu ? "7" : "NOPE"; }

// A rig on storyline J in a setting, with all its answers typed ahead
// (scripted input ends for good once a read finds nothing more).
struct SceneRig : StoryRig {
  SceneRig(const Setting& setting, const std::vector<std::string>& typed) : StoryRig(tableJ()) {
    fromTheHub();
    for (const auto& [v, value] : setting.values) state.assign(v, value);
    if (!setting.answer.empty()) answer(setting.answer);
    answers(typed);
    if (!setting.answer.empty()) runner.enter({kAnswerProbe, EntryPoint::Entry});
    console.clear();
    console.setColor(kColourBefore);
  }
};

// One scene in one setting: its output from the entry, the repeat that an
// unmatched answer brings, and where every key leads.
void checkScene(const SceneRow& scene, const Setting& setting) {
  SCOPED_TRACE(scene.id + (setting.answer.empty() ? "" : " entered with answer " + setting.answer));
  const SceneLayout& layout = layoutOf(scene.id);
  const LayoutItems& text = layout.text;
  const LayoutItems& lead = layout.lead;
  const LayoutItems& options = layout.options;
  const int keyWidth = layout.keyWidth();
  const auto keys = parseTransitions(scene.transitions);
  const std::string miss = unmatchedAnswer(scene);
  std::vector<std::string> answers;
  if (layout.prompt) answers = {miss, keys.front().first};

  SceneRig rig(setting, answers);
  const StoryState onEntry = rig.state;
  const Target got = rig.runner.enter({scene.id, EntryPoint::Entry});
  ScreenReader reader{rig, onEntry, {&rig.state, rig.runner.answer()}, kColourBefore, {}};
  reader.moment.answer = setting.answer;
  if (!reader.followAll(text)) return;

  expectState(rig.state, expectedAfter(onEntry, scene, EntryPoint::Entry), scene.id);

  if (!layout.prompt) {
    EXPECT_EQ(rig.console.cursorRow(), reader.row) << scene.id << " prints more than its text";
    for (const auto& [condition, target] : keys) {
      if (!condition.empty() && !testing::holds(parseCond(condition), reader.moment)) continue;
      EXPECT_EQ(describe(got), describe(target)) << scene.id << " goes on to the wrong scene";
      break;
    }
    return;
  }

  if (!reader.followAll(lead) || !reader.followAll(options, keyWidth) ||
      !reader.followPrompt(scene.id, *layout.prompt, miss))
    return;
  const int rowAfter = reader.row + (scene.blankAfterAnswer ? 1 : 0);
  EXPECT_EQ(rig.console.cursorRow(), rowAfter)
      << scene.id
      << (scene.blankAfterAnswer ? " needs one blank line after the answer" : " prints nothing after the answer");
  if (scene.blankAfterAnswer) {
    EXPECT_EQ(rig.row(reader.row), "") << scene.id;
  }
  const Target repeat = parseTarget(scene.noMatch);
  ASSERT_EQ(describe(got), describe(repeat)) << scene.id << ": an unmatched answer repeats the wrong part";

  // The repeat, from its own entry point and in the colour the first showing
  // left, answered with the first key.
  rig.console.clear();
  reader.row = 1;
  reader.moment.answer = rig.runner.answer();
  const StoryState beforeRepeat = rig.state;
  const Target afterRepeat = rig.runner.enter(repeat);
  expectState(rig.state, expectedAfter(beforeRepeat, scene, repeat.point), scene.id + " repeated");
  const bool repeatOk = (repeat.point != EntryPoint::Entry || reader.followAll(text)) &&
                        (repeat.point == EntryPoint::Options || reader.followAll(lead)) &&
                        reader.followAll(options, keyWidth) &&
                        reader.followPrompt(scene.id + " repeat", *layout.prompt, keys.front().first);
  if (!repeatOk) ADD_FAILURE() << scene.id << ": the repeat after an unmatched answer differs";
  EXPECT_EQ(describe(afterRepeat), describe(keys.front().second)) << scene.id << " key " << keys.front().first;

  for (const auto& [key, target] : keys) {
    const std::string typed = key == "?" ? reader.hiddenKey : key;
    if (typed.empty()) continue;  // the hidden key's line is not shown in this setting
    SceneRig one(setting, {typed});
    EXPECT_EQ(describe(one.runner.enter({scene.id, EntryPoint::Options})), describe(target))
        << scene.id << " key " << typed;
  }
}

TEST(StorylineJLayout, EveryScenePrintsItsLinesAndLeadsWhereTheTableSays) {
  for (const SceneRow& scene : storylineJRows()) {
    if (!tableJ().find(scene.id)) {
      ADD_FAILURE() << scene.id << " is missing";
      continue;
    }
    // A scene that reads more answers than it should runs out of input.
    for (const Setting& setting : settingsOf(scene.id)) {
      try {
        checkScene(scene, setting);
      } catch (const InputEnded&) {
        ADD_FAILURE() << scene.id << " asked for an answer it should not need";
      }
    }
  }
}

TEST(StorylineJLayout, HoldsExactlyTheScenesJ01ToJ83) {
  const std::vector<Scene> scenes = storylineJ();
  ASSERT_EQ(scenes.size(), storylineJRows().size());
  for (std::size_t i = 0; i < scenes.size(); ++i) EXPECT_EQ(scenes[i].id, storylineJRows()[i].id);
}

// Whatever a scene could print: every stored line, option line, piece of
// a composite line and every prompt fits in 79 columns and none ends in a
// blank (which would be invisible on the screen).
TEST(StorylineJLayout, NoLineIsLongerThan79OrEndsInABlank) {
  for (const Scene& scene : storylineJ()) {
    std::vector<std::string> lines;
    collectTexts(scene.steps, lines);
    if (scene.menu) {
      collectTexts(scene.menu->lead, lines);
      collectTexts(scene.menu->options, lines);
      EXPECT_LE(scene.menu->prompt.size(), 79u) << scene.id << " prompt";
    }
    for (const std::string& text : lines) {
      EXPECT_LE(text.size(), 79u) << scene.id << ": \"" << text << '"';
      if (!text.empty()) {
        EXPECT_NE(text.back(), ' ') << scene.id << ": \"" << text << '"';
      }
    }
  }
}

}  // namespace
}  // namespace pavis
