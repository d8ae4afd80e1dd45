// Storyline J's layout, written out independently of the scene files: every
// scene's lines (colour, kind, length), menus, prompts, targets and no-match
// rules, checked against what the runner puts on the in-memory screen.

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "console/number_format.h"
#include "console/program_end.h"
#include "story/story.h"
#include "support/scene_dsl.h"
#include "support/story_rig.h"

namespace pavis {
namespace {

using testing::collectTexts;
using testing::describe;
using testing::StoryRig;

// One scene as written out: the entry effects, the text block, the menu's
// lead, option block and prompt, the transitions and the no-match rule.
//
// Cells: segments split by ";", each "Cn" (a colour), "Cn: items", items,
// "when VAR REL VALUE: ..." (the segment only under that condition) or an
// effect "score +1". Items split by ","; "blank", n (a line of n
// characters), "K (n)" (the option line of key K, n long; key "?" is the
// hidden key), "n (colour in effect)", "[38 + poolStart + 7]" (a line of a
// text, a number, a text; "(before)" is the value on entry) and any item
// followed by "when VAR REL VALUE". Transitions: "K -> target" in a menu,
// "[condition] -> target" otherwise; a target is "Jnn", "Jnn menu",
// "Jnn options", "hub" or "end screen".
struct SceneRow {
  // Cells stay as written here; checkScene parses text, lead and options, and expectedAfter reads
  // effects. The cell a line stands in matters, because a repeat from the menu point expects lead
  // and options, and one from the options point expects options alone.
  std::string id, effects, text, lead, options, prompt;
  // Adds one empty row to where the cursor must stand after the answer; with false, checkScene
  // requires that nothing follows the answer.
  bool blankAfterAnswer = false;
  // Order counts in transitions. For a menu the first key answers the repeated showing, so it must
  // not be "?"; for a scene without one the first condition that holds decides the target.
  std::string transitions, noMatch;
  // The prompt is the mark of a menu. Without one checkScene types no answer ahead, so a scene
  // that asks for one anyway runs out of input and fails.
  bool hasMenu() const { return !prompt.empty(); }
};

// A row without lead, options or prompt; its way onward goes into transitions and the no-match
// rule stays empty.
SceneRow plain(std::string id, std::string effects, std::string text, std::string next) {
  // The braces fill SceneRow by position, here and in menu(), so a field added or moved in the
  // struct must be moved in both.
  return {std::move(id), std::move(effects), std::move(text), "", "", "", false, std::move(next), ""};
}
// The last argument defaults to false, so a row names it just where the scene puts a blank line
// after the answer.
SceneRow menu(std::string id, std::string effects, std::string text, std::string lead,
              std::string options, std::string prompt, std::string keys, std::string noMatch,
              bool blankAfterAnswer = false) {
  return {std::move(id),      std::move(effects), std::move(text),
          std::move(lead),    std::move(options), std::move(prompt),
          blankAfterAnswer,   std::move(keys),    std::move(noMatch)};
}

// The rows must stand in the order of storylineJ(), since HoldsExactlyTheScenesJ01ToJ83 compares
// the ids position by position.
const std::vector<SceneRow>& storylineJRows() {
  static const std::vector<SceneRow> rows = {
      menu("J01", "score +1", "blank; C10: 67", "", "blank; C9: S (15), E (41), X (29), blank",
           " ( S, E, X ) : ", "S -> J02; E -> J03; X -> hub", "J01 menu", true),
      menu("J02", "score +1", "C10: blank, 52; C13: 53", "C9: blank, 14",
           "K (14), I (28), A (23), blank", " ( K, I, A ) : ", "K -> J04; I -> hub; A -> J05",
           "J02 menu", true),
      plain("J03", "score -1", "C10: blank, 78, blank", "-> J01 menu"),
      menu("J04", "none", "C10: blank, 27", "", "C9: blank, O (45), P (38), E (28), blank",
           " ( O, P, E ) : ", "O -> J07; P -> J06; E -> hub", "J04", true),
      plain("J05", "score -1", "C10: blank, 72, 79, blank", "-> J02 menu"),
      plain("J06", "score -1", "C12: blank, 69, blank", "-> hub"),
      menu("J07", "score +1", "C10: blank, 55; C13: 41; C9", "",
           "blank, I (44), M (47), P (37), O (24), blank", " ( I, M, P, O ) : ",
           "I -> J08; M -> J04; P -> hub; O -> end screen", "J07 menu", true),
      menu("J08", "score +1", "C10: blank, 61", "C13: 44",
           "C9: blank, MC (35), S (55), Y (27), Ss (23), O (21), P (13), blank",
           " ( MC, S, Y, Ss, O, P ) : ",
           "MC -> J11; S -> J09; Y -> J10; Ss -> J12; O -> J07; P -> hub", "J08 menu"),
      plain("J09", "score +1", "C13: blank, 36, blank", "-> J13"),
      plain("J10", "none", "C13: blank, 58, blank", "-> J08 options"),
      plain("J11", "none", "C13: blank, 51, 50; C10: 40, blank", "-> J08 options"),
      plain("J12", "score -1", "C13: 29, blank", "-> J08 options"),
      menu("J13", "score +1", "C10: blank, 62, 71, 18", "", "C9: blank, J (26), K (20), R (16), blank",
           " ( J, K, R ) : ", "J -> J15; K -> J14; R -> end screen", "J13 (score +1 again)"),
      plain("J14", "none", "C10: 56", "-> end screen"),
      menu("J15", "score +1", "C10: blank, 64", "", "C9: blank, P (52), U (47), M (44), blank",
           " ( P, U, M ) : ", "P -> J16; U -> J17; M -> J18", "J15 (score +1 again)"),
      plain("J16", "score +1", "C10: blank, 45", "-> J18"),
      plain("J17", "score +1", "C10: blank, 45", "-> J18"),
      menu("J18", "none", "C10: blank, 42 when answer = M, 33, 10", "",
           "C9: blank, PUM (35), X (66), blank", " ( PUM, X ) : ", "PUM -> J19; X -> J25", "J18"),
      menu("J19", "poolStart := 100; score +1; first random draw (steps below)",
           "C10: blank, 71, [38 + poolStart + 7], 74, 45; C12: [32 + draw + 21 + pool + 8]",
           "C10: 10", "C9: blank, PUM (28), X (43), blank", " ( PUM, X ) : ",
           "PUM -> J20; X -> J25", "J19 menu"),
      plain("J20", "score +2; second random draw (steps below)",
            "C10: blank, [56 + pool(before) + 7], 44, 30, blank; "
            "C12: [31 + draw + 20 + pool + 8], 23",
            "pool <= 5 -> J21; otherwise pool <= 20 -> J22; otherwise -> J23"),
      plain("J21", "none", "C12: 74", "-> J23"),
      plain("J22", "score +1", "56 (colour in effect)", "-> J23"),
      menu("J23", "none", "C10: 14", "", "C9: blank, L (41), A (32)", " ( L, A ) : ",
           "L -> J25; A -> J24", "J23"),
      plain("J24", "score -2", "C12: blank, 61, 51", "-> end screen"),
      menu("J25", "score +1", "C10: blank, 67, blank, 60", "C10: 11",
           "C9: blank, D (40), X (40), 2 (35)", " ( D, X, 2 ) : ", "D -> J27; X -> J28; 2 -> J26",
           "J25 menu"),
      plain("J26", "score +5", "C10: blank, 21, 65, 26", "-> J28"),
      plain("J27", "score +1", "C10: blank, 59, 48", "-> J28 menu"),
      menu("J28", "score +1", "C10: blank, 26, 21", "10 (colour in effect)",
           "C9: blank, A (15), R (32), blank", " ( A, R ) : ", "A -> J30; R -> J29", "J28 menu"),
      plain("J29", "score -2", "C12: blank, 71, 66", "-> end screen"),
      menu("J30", "score +2", "C10: blank, 70, 49, 11", "", "C9: blank, J (33), R (35), K (26), blank",
           " ( J, K, R ) : ", "J -> J34; R -> J32; K -> J31", "J30 menu"),
      plain("J31", "score -2", "blank; C12: 59", "-> end screen"),
      menu("J32", "score +2", "C10: blank, 30, 66, 44, blank; C13: 59; C10: 12", "",
           "C9: blank, R (32), J (36), blank", " ( R, J ) : ", "R -> J38; J -> J33", "J32 menu"),
      plain("J33", "score -2", "C12: blank, 41", "-> end screen"),
      menu("J34", "score +2", "C10: blank, 70, 71; C13: 60", "C10: 12",
           "C9: blank, S (63), E (54), X (17), blank", " ( S, E, X ) : ",
           "S -> J35; E -> J36; X -> J37", "J34 menu"),
      plain("J35", "score +2", "C13: 68; C10: 31", "-> J32 menu"),
      plain("J36", "score := 5 or 6 (steps below)", "C13: blank, 68; C12: 15", "-> end screen"),
      plain("J37", "score +1", "C13: blank, 25", "-> J38"),
      menu("J38", "none", "C10: blank, 22, 48, 56, 17", "score +1; C10: 11",
           "C9: blank, S (32), H (28), E (43), blank", " ( S, H, E ) : ",
           "S -> J39; H -> J40; E -> J41", "J38 menu (score +1 again)"),
      plain("J39", "score +2", "C10: blank, 36, 57, 75, 33", "-> J43"),
      menu("J40", "score +1", "C10: blank, 51", "C10: 43, blank", "C9: A (35), S (26), blank",
           " ( A, S ) : ", "A -> J42; S -> J39", "J40 menu"),
      plain("J41", "score -10 or := 3 (steps below)", "C10: blank, 32, 72, 78, blank; C12: 60",
            "-> end screen"),
      plain("J42", "score +1", "C10: blank, blank, 27, 63, 41", "-> J39"),
      menu("J43", "none", "65 (colour in effect); C13: 61, 64, 71, 71, 16, 69",
           "score +1; blank; C10: 39, blank", "C9: S (40), P (57), blank", " ( S, P ) : ",
           "S -> J45; P -> J44", "J43 menu (score +1 again)"),
      menu("J44", "score +1", "C10: 21, 66, 40, 65, 63", "blank; C10: 63, 10, blank",
           "C9: S (54), E (59), blank", " ( S, E ) : ", "S -> J46; E -> J47", "J44 menu"),
      plain("J45", "score +6", "blank; C13: 20; C10: 63, 61, 58, 70, 70, 70, 70, 65, 66, 18",
            "-> J48"),
      plain("J46", "score +2", "C10: blank, 54, 64, 47, 68, 64, 38", "-> J48"),
      plain("J47", "score +1", "C10: blank, 47, blank, 69, 65, 73, 16", "-> J48"),
      menu("J48", "none", "C10: blank, 76", "blank; C10: 50, blank", "C9: S (67), X (36), blank",
           " ( S, X ) : ", "S -> J49; X -> end screen", "J48 menu"),
      menu("J49", "score +5", "blank; C13: 34, blank; C10: 62", "C10: 10",
           "C9: blank, J (35), R (37), ? (56) when flagA = 1, KILLROY (50), blank; "
           "when flagB = 1: C15: 36; when flagB = 1: C15: 38; when flagA = 1: C15: 38; blank; C9",
           " ( J, R, KILLROY ) : ", "J -> J50; R -> J52; ? -> J66; KILLROY -> end screen",
           "J49 menu"),
      menu("J50", "score +2", "C10: blank, 70, 67", "C10: 35", "C9: blank, A (24), H (36), blank",
           " ( A, H ) : ", "A -> J51; H -> J53", "J50 menu"),
      menu("J51", "score +1", "C10: 66, 41", "11 (colour in effect)",
           "C9: blank, I (32), S (50), O (53), blank", " ( I, S, O ) : ",
           "I -> J55; S -> J56; O -> J54", "J51 menu"),
      plain("J52", "score +2", "C10: 64, 72, 70, 69, 70, 67", "-> J50"),
      menu("J53", "score +3", "C10: 74, 71, 73, 41", "14 (colour in effect)",
           "C9: blank, O (38), H (40), blank", " ( O, H ) : ", "O -> J57; H -> J58", "J53 menu"),
      plain("J54", "score +2", "C10: 29, 69, 75, 53, 59", "-> J53 menu"),
      plain("J55", "score +5", "C10: 74, 42, 68, 66, 75; C13: 74, 37", "-> J53 menu"),
      menu("J56", "score +2", "C10: blank, 67, 56, 65, 19", "", "C9: blank, S (55), M (66), 35, blank",
           " ( S, M ) : ", "S -> J73; M -> J74", "J56 (score +2 again)"),
      menu("J57", "score +2", "C10: 46, 35, 69", "C10: 47",
           "C9: blank, K (67), T (19), P (30), N (27) when flagC = 1, blank", " ( K, T, P, N ) : ",
           "K -> J75; T -> J68; P -> J59; N -> J65", "J57 menu"),
      plain("J58", "score +1", "C10: 35, 50, 36", "-> J57 options"),
      plain("J59", "score +2; score +3 more when tally >= 7; tally +1 (steps below)", "C13: 58",
            "tally = 3 -> J60; tally = 4 -> J61; tally = 5 -> J62; tally = 6 -> J63; "
            "tally >= 7 -> J64; otherwise -> J57 options"),
      plain("J60", "score +1", "C10: 51", "-> J61"),
      plain("J61", "score +1", "blank; C12: 39, 56", "-> J57 options"),
      plain("J62", "score +1", "blank; C12: 61", "-> J57 options"),
      plain("J63", "score +1", "C10: 53; C12: 27", "-> J57 options"),
      plain("J64", "score +1", "C12: 66, 47; C13: 49", "-> J57 options"),
      menu("J65", "score +1", "C10: blank, 57, 62, 71, 70, 64", "", "C9: blank, N (52), P (41), S (48)",
           " ( N, P, S ) : ", "N -> J76; P -> J77; S -> J78", "J65 menu"),
      menu("J66", "none", "C10: blank, 46, 70, blank, 76, blank", "", "C9: RATSU (32), XX (42), blank",
           " ( R, X ) : ", "RATSU -> J67; XX -> end screen", "J66"),
      plain("J67", "none",
            "C10: blank, 74, 75, 30, 67, 67, 71, 71, 74, 62, 21, blank; C12: 68, 54",
            "-> end screen"),
      menu("J68", "none", "blank; C10: 13", "", "C9: 1 (27), 2 (28), 3 (28), P (35), blank",
           " ( 1, 2, 3, P ) : ", "1 -> J69; 2 -> J70; 3 -> J72; P -> J57 options", "J68"),
      plain("J69", "score +2", "C10: blank, 30, 61, 43, blank, 25, 48, blank", "-> J68"),
      plain("J70", "score +1; repeatCount +1",
            "C10; when repeatCount != 2: 43, 70, blank, 67, 13, 63",
            "repeatCount = 2 -> J71; otherwise -> J68"),
      plain("J71", "score -5", "C12: 73, 11", "-> end screen"),
      plain("J72", "score +1", "C10: 36, 42, 49, 76", "-> J68"),
      plain("J73", "score +1", "C10: 47, 76", "-> J74"),
      plain("J74", "score +1", "C10: 58, 50, 39, 66, 40, 56, 30, 58", "-> J55"),
      plain("J75", "flagC := 1", "C13: blank, 15, 32", "-> J57 options"),
      plain("J76", "score +1", "C10: 38, 66, 40", "-> J65 menu"),
      plain("J77", "score +1", "C10: 26, 23", "-> J65 menu"),
      menu("J78", "flagB := 1; flagA := 1", "blank; C10: 53, 28, blank", "",
           "C9: 1 (22), 2 (22), 3 (22), 4 (21), 5 (20), 0 (65), blank", " ( 1, 2, 3, 4, 5, 0 ) : ",
           "1 -> J79; 2 -> J80; 3 -> J81; 4 -> J82; 5 -> J83; 0 -> J49", "J78 (flags set again)"),
      plain("J79", "score +1", "blank; C10: 52", "-> J78"),
      plain("J80", "score +1", "blank; C10: 64", "-> J78"),
      plain("J81", "score +1", "blank; C10: 52", "-> J78"),
      plain("J82", "score +1", "blank; C10: 66", "-> J78"),
      plain("J83", "score +1", "blank; C12: 72", "-> J78"),
  };
  return rows;
}

// The one numeric menu, and the two option blocks whose "=" signs line up.
constexpr const char* kNumericMenu = "J78";
// Padding is required in these two blocks and refused in the others: keyWidthOf gives 0 for any
// other id, and optionFormed then expects " = " directly after the key.
bool alignsEquals(const std::string& id) { return id == "J08" || id == "J66"; }

// ---------------------------------------------------------------------------
// Reading the notation.

std::string trim(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  // A string that is empty or all blanks has no first character to cut from; substr would throw on
  // npos.
  if (first == std::string::npos) return "";
  // From "  a b " first is 2 and the last non-blank is 4, so 4 - 2 + 1 = 3 characters, "a b",
  // remain. Inner blanks are kept.
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// Cuts at each separator and trims the parts. Empty parts are kept, so "a; b;" gives "a", "b" and
// "", and an empty string gives one empty part.
std::vector<std::string> split(const std::string& s, char separator) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  for (;;) {
    const auto end = s.find(separator, start);
    // When no separator is left, end is npos and the count is far too large; substr then stops at
    // the end of the string, which yields the last part.
    parts.push_back(trim(s.substr(start, end - start)));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// With a start position of 0, rfind tests that one place instead of searching the whole string.
bool startsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
bool allDigits(const std::string& s) {
  // The empty string is refused, so what passes here can go to stoi without a "no digits"
  // exception. Signs and points are refused too.
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

// Serves two ends: it resolves the names written in the rows, and expectState walks it to compare
// the story state. A variable left out here is not compared after a scene.
const std::map<std::string, Var>& variables() {
  static const std::map<std::string, Var> names = {
      {"score", Var::Score},   {"tally", Var::Tally},   {"poolStart", Var::PoolStart},
      {"draw", Var::Draw},     {"pool", Var::Pool},     {"flagA", Var::FlagA},
      {"flagB", Var::FlagB},   {"flagC", Var::FlagC},   {"repeatCount", Var::RepeatCount},
      {"numericAnswer", Var::NumericAnswer}};
  return names;
}

Var variableNamed(const std::string& name) {
  const auto it = variables().find(name);
  // A misspelt name in a row stops the test with an exception instead of letting the condition or
  // effect pass unnoticed.
  if (it == variables().end()) throw std::invalid_argument("no variable " + name);
  return it->second;
}

// "VAR REL VALUE"; VAR may be "answer", whose VALUE is a key.
struct Cond {
  std::string var, relation, value;
};

Cond parseCond(const std::string& text) {
  // Splitting at single blanks turns "flagA = 1" into three words. Two blanks in a row would make
  // an empty fourth word and be refused on the next line.
  const std::vector<std::string> words = split(trim(text), ' ');
  if (words.size() != 3) throw std::invalid_argument("condition " + text);
  return {words[0], words[1], words[2]};
}

// The values a scene's conditions see: the story state after its steps, and
// the letter answer it was entered with.
struct Moment {
  // Not owned, and read anew at each use: in checkScene it points at the rig's live state, so a
  // condition sees the values after the latest enter.
  const StoryState* state;
  std::string answer;
};

bool holds(const Cond& c, const Moment& m) {
  // An answer is compared as text, upper and lower case apart, and before the map lookup, because
  // "answer" is not among the names in variables().
  if (c.var == "answer") return m.answer == c.value;
  const std::map<std::string, Relation> relations = {
      {"=", Relation::Equal},        {"!=", Relation::NotEqual},      {"<", Relation::Less},
      {">", Relation::Greater},      {"<=", Relation::LessOrEqual},   {">=", Relation::GreaterOrEqual}};
  // The comparison itself is left to StoryState::compare. A relation sign missing from the map
  // makes at() throw.
  return m.state->compare(variableNamed(c.var), relations.at(c.relation), std::stof(c.value));
}

// One expected event of the output.
struct Event {
  // A colour or an effect takes up no row of the screen; each of the other kinds is matched
  // against exactly one row.
  enum class Kind { colour, blank, text, composite, option, effect } kind;
  int number = 0;                   // colour, or the length of a text or option line
  std::string key;                  // option
  std::vector<std::string> pieces;  // composite: lengths and variable names
  std::string effect;               // "score +1"
  // Empty means that the event is expected in every setting.
  std::optional<Cond> when;
  std::string label;                // where it was written, for messages
};

// Splits an effect into variable and change, keeping the sign or ":= " with the change: "score +1"
// gives "score" and "+1". Returns nullopt for a segment that is not an effect.
std::optional<std::pair<std::string, std::string>> effectParts(const std::string& segment) {
  for (const char* op : {" +", " -", " := "}) {
    const auto at = segment.find(op);
    // The part before the sign must be a known variable. That keeps a composite line out: in "C12:
    // [32 + draw + 21 + pool + 8]" the text before the first " +" is "C12: [32".
    if (at != std::string::npos && variables().count(segment.substr(0, at)))
      return std::pair{segment.substr(0, at), segment.substr(at + 1)};
  }
  return std::nullopt;
}

// Turns one item into one event. The condition handed in comes from the whole segment; a condition
// written on the item itself replaces it.
Event parseItem(std::string item, std::optional<Cond> when, const std::string& label) {
  Event e{Event::Kind::text, 0, {}, {}, {}, std::move(when), label + " \"" + item + "\""};
  if (const auto w = item.find(" when "); w != std::string::npos) {
    // " when " is six characters long. In "42 when answer = M" it starts at 2, so the condition is
    // read from 8 on and the item is cut back to "42".
    e.when = parseCond(item.substr(w + 6));
    item = trim(item.substr(0, w));
  }
  if (item == "blank") {
    e.kind = Event::Kind::blank;
  } else if (item.front() == '[') {
    e.kind = Event::Kind::composite;
    // The brackets are dropped and the rest cut at "+": "[38 + poolStart + 7]" becomes "38",
    // "poolStart" and "7". Such a line must not hold a comma, which would already have split it in
    // parseCell.
    e.pieces = split(item.substr(1, item.size() - 2), '+');
  } else if (const auto paren = item.find(" ("); paren != std::string::npos) {
    // For "S (15)" paren is 1 and the closing bracket stands at 5, so 5 - 1 - 2 = 2 characters,
    // "15", are taken from position 3.
    const std::string inside = item.substr(paren + 2, item.find(')') - paren - 2);
    const std::string head = item.substr(0, paren);
    // Digits inside the brackets mean an option line with its key in front; other words there mean
    // that the number is in front, as in "56 (colour in effect)".
    if (allDigits(inside)) {
      e.kind = Event::Kind::option;
      e.key = head;
      e.number = std::stoi(inside);
    } else {  // "n (colour in effect)": a line without a colour of its own
      e.number = std::stoi(head);
    }
  } else {
    // Anything else must be a bare length. A typing error in a row ends here with the item named.
    if (!allDigits(item)) throw std::invalid_argument("item " + item);
    e.number = std::stoi(item);
  }
  return e;
}

// Works through a cell segment by segment: a condition is taken off first, then an effect is
// recognised, then a colour, and the remainder is read as items. The events keep the order in
// which the screen is to be read.
std::vector<Event> parseCell(const std::string& id, const std::string& cellName,
                             const std::string& cell) {
  std::vector<Event> events;
  if (cell.empty()) return events;
  // Counts items through the whole cell, not per segment, so that the number in a failure message
  // finds the place in the row.
  int item = 0;
  for (std::string segment : split(cell, ';')) {
    if (startsWith(segment, "then ")) segment = trim(segment.substr(5));
    std::optional<Cond> when;
    // The condition covers the colour as well as the lines: from "when flagB = 1: C15: 36" come a
    // colour event and a text event that both carry it. If the line is hidden, the expected colour
    // stays as it was.
    if (startsWith(segment, "when ")) {
      const auto colon = segment.find(':');
      when = parseCond(segment.substr(5, colon - 5));
      segment = trim(segment.substr(colon + 1));
    }
    const std::string label = id + " " + cellName;
    // Must come before the items are read, since parseItem would throw on "score +1".
    if (const auto fx = effectParts(segment)) {
      events.push_back({Event::Kind::effect, 0, {}, {}, segment, when, label + " \"" + segment + "\""});
      continue;
    }
    // The cast is needed because isdigit is undefined for negative char values.
    if (segment.size() >= 2 && segment[0] == 'C' && std::isdigit(static_cast<unsigned char>(segment[1]))) {
      const auto colon = segment.find(':');
      // For "C10: 67" colon is 3 and the two characters "10" are read. A bare "C9" has no colon;
      // the oversized count then takes all that is left.
      events.push_back({Event::Kind::colour, std::stoi(segment.substr(1, colon - 1)), {}, {}, {}, when,
                        label + " \"" + segment.substr(0, colon) + "\""});
      segment = colon == std::string::npos ? "" : trim(segment.substr(colon + 1));
    }
    // A segment may be a colour alone, such as the "C9" that ends J49's options and sets the
    // colour its prompt must have.
    if (segment.empty()) continue;
    for (const std::string& text : split(segment, ','))
      events.push_back(parseItem(text, when, label + " item " + std::to_string(++item)));
  }
  return events;
}

Target parseTarget(std::string text) {
  // Drops a remark for the reader: "J43 menu (score +1 again)" becomes "J43 menu". The extra point
  // is checked through the effects, not from this text.
  if (const auto paren = text.find(" ("); paren != std::string::npos) text = text.substr(0, paren);
  text = trim(text);
  // Tested before the cut at the blank, which would otherwise take "end screen" for a scene "end"
  // with an entry point.
  if (text == kHub || text == kEndScreen) return {text, EntryPoint::Entry};
  const auto space = text.find(' ');
  if (space == std::string::npos) return {text, EntryPoint::Entry};
  const std::string point = text.substr(space + 1);
  // Any word but "menu" counts as the options point.
  return {text.substr(0, space), point == "menu" ? EntryPoint::Menu : EntryPoint::Options};
}

// "left -> target" pairs in their order.
std::vector<std::pair<std::string, Target>> parseTransitions(const std::string& cell) {
  // The order is kept because "otherwise" means that the conditions before it have failed.
  std::vector<std::pair<std::string, Target>> out;
  for (const std::string& part : split(cell, ';')) {
    const auto arrow = part.find("->");
    std::string left = trim(part.substr(0, arrow));
    // After the word is dropped, "otherwise pool <= 20" leaves a condition, while a lone
    // "otherwise" leaves "", the same as a plain "-> J13" and thus without condition.
    if (startsWith(left, "otherwise")) left = trim(left.substr(9));
    out.emplace_back(left, parseTarget(part.substr(arrow + 2)));
  }
  return out;
}

// ---------------------------------------------------------------------------
// Checking the screen.

// The rows a run put on the screen, read top down from a cleared screen,
// with the colour the expected output has reached.
struct Reader {
  // Both references, and the state pointer in moment, belong to checkScene, whose locals outlive
  // the reader.
  const StoryRig& rig;
  // A copy made before the scene ran; composite lines need it for values marked "(before)".
  const StoryState& onEntry;
  Moment moment;
  // Carried from cell to cell and into the repeat. In J07 the text cell ends in "C9", and the
  // options, which name no colour, are expected in 9.
  int colour;
  std::string hiddenKey;  // learnt from the screen when its line is shown
  // Counted from 1, like the console's rows. It moves on after a matched row, so after a failure
  // it still points at the row that differed.
  int row = 1;
  bool ok = true;

  bool fail(const Event& e, const std::string& what) {
    // Records the failure without ending the test, and the false returned lets the callers stop
    // reading this scene.
    ADD_FAILURE() << e.label << " (row " << row << "): " << what << "; the row reads \""
                  << rig.row(row) << "\"";
    ok = false;
    return false;
  }
  bool colouredAs(int length, int expected) const {
    // Columns count from 1, and the whole length must have the colour, so a change of colour in
    // the middle of a line is found.
    for (int c = 1; c <= length; ++c)
      if (rig.colourAt(row, c) != expected) return false;
    return true;
  }

  // Follows one event; false (and a failure naming it) at the first
  // difference.
  bool follow(const Event& e, int keyWidth) {
    // Has to come first: an event that does not apply must neither set the colour nor use up a
    // row.
    if (e.when && !holds(*e.when, moment)) return true;
    if (e.kind == Event::Kind::colour) colour = e.number;
    if (e.kind == Event::Kind::colour || e.kind == Event::Kind::effect) return true;
    const std::string text = rig.row(row);
    const int length = static_cast<int>(text.size());
    if (e.kind == Event::Kind::blank) {
      if (!text.empty()) return fail(e, "expected a blank line");
    } else if (e.kind == Event::Kind::composite) {
      if (!followComposite(e, text)) return false;
    } else {
      // The length is compared before the form, so optionFormed can rely on a row of the stated
      // size, 56 characters for the hidden key of J49.
      if (length != e.number)
        return fail(e, "expected " + std::to_string(e.number) + " characters, got " +
                           std::to_string(length));
      if (e.kind == Event::Kind::option && !optionFormed(e, text, keyWidth)) return false;
    }
    // The message quotes the colour of column 1, though the column that differs may be further to
    // the right.
    if (!text.empty() && !colouredAs(length, colour))
      return fail(e, "expected colour " + std::to_string(colour) + ", got " +
                         std::to_string(rig.colourAt(row, 1)));
    ++row;
    return true;
  }

  bool followComposite(const Event& e, const std::string& text) {
    // Position reached in the row. Fixed pieces move it by their stated length without looking at
    // the words; numbers are compared exactly as formatNumber writes them.
    std::size_t at = 0;
    for (const std::string& piece : e.pieces) {
      if (allDigits(piece)) {
        at += std::stoul(piece);
        continue;
      }
      // "(before)" is eight characters, so "pool(before)" is cut to "pool" and read from the entry
      // state. J20 needs both values, because its line with the old pool and its line with the new
      // one are read after the scene has run.
      const bool before = piece.size() > 8 && piece.substr(piece.size() - 8) == "(before)";
      const Var v = variableNamed(before ? piece.substr(0, piece.size() - 8) : piece);
      const std::string number = formatNumber((before ? onEntry : *moment.state).get(v));
      if (text.compare(at, number.size(), number) != 0)
        return fail(e, piece + " should read \"" + number + "\" at column " + std::to_string(at + 1));
      at += number.size();
    }
    // The pieces must also use up the whole row: "[38 + poolStart + 7]" allows 45 characters plus
    // the length of the number.
    if (text.size() != at)
      return fail(e, "expected " + std::to_string(at) + " characters, got " +
                         std::to_string(text.size()));
    return true;
  }

  // " K = label": the key, the blanks that line the "=" up, then "= ".
  bool optionFormed(const Event& e, const std::string& text, int keyWidth) {
    std::string key = e.key;
    if (key == "?") {
      // The row begins with a blank, so the key runs from index 1 to the next blank. Without a
      // second blank the key comes out empty and fails the test for eight letters.
      const auto end = text.find(' ', 1);
      key = text.substr(1, end == std::string::npos ? 0 : end - 1);
      const bool word = key.size() == 8 && key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") ==
                                               std::string::npos;
      if (!word) return fail(e, "the hidden key should be eight capital letters");
      // Kept so that checkScene can later type this key. The row holds just "?" for it, so the
      // screen is the one source of the word.
      hiddenKey = key;
    }
    // In J66 the width is 5, from RATSU, so XX gets three blanks before " = ". A width of 0 means
    // no padding.
    const int pad = keyWidth > 0 ? keyWidth - static_cast<int>(key.size()) : 0;
    const std::string head = " " + key + std::string(pad, ' ') + " = ";
    // A row as long as its head would have no label after the "=", which counts as a failure too.
    if (text.compare(0, head.size(), head) != 0 || text.size() == head.size())
      return fail(e, "expected an option line beginning \"" + head + "\"");
    return true;
  }

  bool followAll(const std::vector<Event>& events, int keyWidth = 0) {
    // Stops at the first difference, since the rows after it would be matched against the wrong
    // events.
    for (const Event& e : events)
      if (!follow(e, keyWidth)) return false;
    return true;
  }

  bool followPrompt(const std::string& id, const std::string& prompt, const std::string& typed) {
    const std::string text = rig.row(row);
    // The typed answer is echoed behind the prompt on the same row, so the two are compared as one
    // string.
    if (text != prompt + typed) {
      ADD_FAILURE() << id << " prompt (row " << row << "): expected \"" << prompt << typed
                    << "\", the row reads \"" << text << "\"";
      return ok = false;
    }
    // Tests the prompt's own columns; the colour of the echoed answer is left open.
    if (!colouredAs(static_cast<int>(prompt.size()), colour)) {
      ADD_FAILURE() << id << " prompt: expected colour " << colour << ", got "
                    << rig.colourAt(row, 1);
      return ok = false;
    }
    ++row;
    return true;
  }
};

// The widest key of an option block whose "=" signs line up, else 0.
int keyWidthOf(const SceneRow& scene, const std::vector<Event>& options) {
  // J08 yields 2, from MC and Ss, and J66 yields 5, from RATSU.
  if (!alignsEquals(scene.id)) return 0;
  std::size_t widest = 0;
  for (const Event& e : options)
    if (e.kind == Event::Kind::option) widest = std::max(widest, e.key.size());
  return static_cast<int>(widest);
}

// The state a scene's plain effects should leave when it is entered at
// `from`, or nullopt for the scenes whose steps decide their effects.
std::optional<StoryState> expectedAfter(const StoryState& start, const SceneRow& scene,
                                        const std::vector<Event>& lead, EntryPoint from) {
  // J19, J20, J36, J41 and J59 carry this mark. Their effects cell is prose that effectParts could
  // not split, so it must not reach apply.
  if (scene.effects.find("steps below") != std::string::npos) return std::nullopt;
  StoryState expected = start;
  auto apply = [&](const std::string& effect) {
    // Dereferenced without a test, so each effect in a row without "steps below" has to be of the
    // form "VAR +n", "VAR -n" or "VAR := n".
    const auto [name, change] = *effectParts(effect);
    // ":= 1" sets the variable to what follows the first three characters. Other changes keep
    // their sign, so "-5" is added as minus five.
    if (startsWith(change, ":= "))
      expected.assign(variableNamed(name), std::stof(change.substr(3)));
    else
      expected.add(variableNamed(name), std::stof(change));
  };
  // The scene's own effects belong to the entry alone: J01 gives its point on entering, and the
  // repeat from "J01 menu" gives none.
  if (from == EntryPoint::Entry && scene.effects != "none")
    for (const std::string& effect : split(scene.effects, ';')) apply(effect);
  // Effects in the lead also count when the menu is shown again. J38 has its "score +1" there, so
  // one unmatched answer makes two points in all; entering at the options skips it.
  if (from != EntryPoint::Options)
    for (const Event& e : lead)
      if (e.kind == Event::Kind::effect) apply(e.effect);
  return expected;
}

// The story variables against those a scene's effects should leave.
void expectState(const StoryState& got, const std::optional<StoryState>& expected,
                 const std::string& what) {
  // Nothing is compared for the scenes marked "steps below".
  if (!expected) return;
  for (const auto& [name, v] : variables()) {
    if (v == Var::NumericAnswer) continue;  // the numeric menu's own answer
    EXPECT_EQ(got.get(v), expected->get(v)) << what << " leaves " << name;
  }
}

// The variables that set a scene's conditional lines apart.
struct Setting {
  std::string answer;  // the letter answer the scene is entered with
  // Assigned on top of what fromTheHub sets up, so a value here replaces the one from the hub.
  std::vector<std::pair<Var, float>> values;
};

// Every scene runs from a plain start; these also run with the values that
// show their conditional lines.
std::vector<Setting> settingsOf(const std::string& id) {
  // J70 is entered with 1 because it adds 1 before its condition is read: 1 + 1 = 2 is the case
  // that prints nothing and leads to J71.
  static const std::map<std::string, Setting> kShowing = {
      {"J18", {"M", {}}},
      {"J49", {"", {{Var::FlagA, 1}, {Var::FlagB, 1}}}},
      {"J57", {"", {{Var::FlagC, 1}}}},
      {"J70", {"", {{Var::RepeatCount, 1}}}},
  };
  // The plain setting comes first for each scene; the four listed above run a second time.
  std::vector<Setting> settings{Setting{}};
  if (const auto it = kShowing.find(id); it != kShowing.end()) settings.push_back(it->second);
  return settings;
}

// Also the id under which tableJ() holds the probe, so it must not be the id of a scene of the
// storyline.
constexpr const char* kAnswerProbe = "answer probe";
constexpr int kColourBefore = 7;  // what "colour in effect" lines show here

// A menu that only reads an answer, to enter a scene with a given one.
Scene answerProbe() {
  using namespace dsl;
  // It has no choices, so whatever is typed counts as unmatched and names the probe itself as the
  // next scene. SceneRig enters it once and does not follow that target.
  return Scene{kAnswerProbe, {},
               Menu{.lead = {}, .options = {}, .prompt = "", .reads = Reads::Answer,
                    .blankAfterAnswer = false, .choices = {},
                    .noMatch = continueTo(to(kAnswerProbe))},
               {}};
}

const SceneTable& tableJ() {
  // Built at the first call and shared by all rigs as a constant. The probe is added here and not
  // to storylineJ(), so the test that counts the scenes does not see it.
  static const SceneTable table = [] {
    SceneTable t(storylineJ());
    t.add(frameScreens());
    t.add({answerProbe()});
    return t;
  }();
  return table;
}

std::string unmatchedAnswer(const SceneRow& scene) {
  // J78 reads a number, so its wrong answer has to be one as well; 7 is none of its keys 0 to 5.
  return scene.id == kNumericMenu ? "7" : "NOPE";
}

// A rig on storyline J in a setting, with all its answers typed ahead
// (scripted input ends for good once a read finds nothing more).
struct SceneRig : StoryRig {
  SceneRig(const Setting& setting, const std::vector<std::string>& typed) : StoryRig(tableJ()) {
    // Comes before the values of the setting, which are meant to override the state the hub
    // leaves.
    fromTheHub();
    for (const auto& [v, value] : setting.values) state.assign(v, value);
    // Queued ahead of the scene's own answers because the probe reads first.
    if (!setting.answer.empty()) answer(setting.answer);
    answers(typed);
    if (!setting.answer.empty()) runner.enter({kAnswerProbe, EntryPoint::Entry});
    // Removes what the probe may have printed, so that the reader can start at row 1 with the
    // scene's own output.
    console.clear();
    console.setColor(kColourBefore);
  }
};

// One scene in one setting: its output from the entry, the repeat that an
// unmatched answer brings, and where every key leads.
void checkScene(const SceneRow& scene, const Setting& setting) {
  SCOPED_TRACE(scene.id + (setting.answer.empty() ? "" : " entered with answer " + setting.answer));
  const std::vector<Event> text = parseCell(scene.id, "text", scene.text);
  const std::vector<Event> lead = parseCell(scene.id, "lead", scene.lead);
  const std::vector<Event> options = parseCell(scene.id, "options", scene.options);
  const int keyWidth = keyWidthOf(scene, options);
  const auto keys = parseTransitions(scene.transitions);
  const std::string miss = unmatchedAnswer(scene);
  std::vector<std::string> answers;
  // The first showing gets an answer that matches nothing, the repeat gets the first key. A scene
  // without a menu gets no input.
  if (scene.hasMenu()) answers = {miss, keys.front().first};

  SceneRig rig(setting, answers);
  // A copy, not a reference, since the next line changes the rig's state.
  const StoryState onEntry = rig.state;
  const Target got = rig.runner.enter({scene.id, EntryPoint::Entry});
  Reader reader{rig, onEntry, {&rig.state, rig.runner.answer()}, kColourBefore, {}};
  // By now runner.answer() is the wrong answer just typed. The scene's text was printed under the
  // answer it was entered with, which is what J18's condition "answer = M" refers to.
  reader.moment.answer = setting.answer;
  // The difference has already been reported; going on would add failures that follow from the
  // first.
  if (!reader.followAll(text)) return;

  expectState(rig.state, expectedAfter(onEntry, scene, lead, EntryPoint::Entry), scene.id);

  if (!scene.hasMenu()) {
    // Both count from row 1, so equality means that nothing was printed beyond the expected text.
    EXPECT_EQ(rig.console.cursorRow(), reader.row) << scene.id << " prints more than its text";
    for (const auto& [condition, target] : keys) {
      // The first condition that holds decides, judged in the state after the scene. With
      // repeatCount 1 on entry J70 leaves 2, so J71 is expected and the line for J68 is not
      // reached.
      if (!condition.empty() && !holds(parseCond(condition), reader.moment)) continue;
      EXPECT_EQ(describe(got), describe(target)) << scene.id << " goes on to the wrong scene";
      break;
    }
    return;
  }

  // The order is that of the screen: the three calls share one row counter and one colour, so none
  // can be moved or left out.
  if (!reader.followAll(lead) || !reader.followAll(options, keyWidth) ||
      !reader.followPrompt(scene.id, scene.prompt, miss))
    return;
  const int rowAfter = reader.row + (scene.blankAfterAnswer ? 1 : 0);
  EXPECT_EQ(rig.console.cursorRow(), rowAfter)
      << scene.id << (scene.blankAfterAnswer ? " needs one blank line after the answer"
                                             : " prints nothing after the answer");
  if (scene.blankAfterAnswer) {
    EXPECT_EQ(rig.row(reader.row), "") << scene.id;
  }
  const Target repeat = parseTarget(scene.noMatch);
  // An assertion that leaves checkScene, because a repeat from the wrong entry point would be
  // compared with the wrong cells.
  ASSERT_EQ(describe(got), describe(repeat))
      << scene.id << ": an unmatched answer repeats the wrong part";

  // The repeat, from its own entry point and in the colour the first showing
  // left, answered with the first key.
  rig.console.clear();
  // The row starts over after the clear, but the colour does not: J28's lead line has no colour of
  // its own and is expected in 10 the first time and in 9, left by the options, on the repeat.
  reader.row = 1;
  // On the repeat the wrong answer is the one in effect, so J18's line for M must be gone even in
  // the setting that entered with M.
  reader.moment.answer = rig.runner.answer();
  // Effects of the repeat are measured from here, apart from those of the first showing.
  const StoryState beforeRepeat = rig.state;
  const Target afterRepeat = rig.runner.enter(repeat);
  expectState(rig.state, expectedAfter(beforeRepeat, scene, lead, repeat.point),
              scene.id + " repeated");
  // The entry point decides which cells must appear again: the entry shows text, lead and options,
  // the menu point leaves out the text, and the options point leaves out the lead too.
  const bool repeatOk = (repeat.point != EntryPoint::Entry || reader.followAll(text)) &&
                        (repeat.point == EntryPoint::Options || reader.followAll(lead)) &&
                        reader.followAll(options, keyWidth) &&
                        reader.followPrompt(scene.id + " repeat", scene.prompt, keys.front().first);
  if (!repeatOk) ADD_FAILURE() << scene.id << ": the repeat after an unmatched answer differs";
  EXPECT_EQ(describe(afterRepeat), describe(keys.front().second))
      << scene.id << " key " << keys.front().first;

  for (const auto& [key, target] : keys) {
    const std::string typed = key == "?" ? reader.hiddenKey : key;
    if (typed.empty()) continue;  // the hidden key's line is not shown in this setting
    // A fresh rig for each key, so that no key is tried in a state or with input left over from
    // another.
    SceneRig one(setting, {typed});
    // Entering at the options is enough to read an answer; text, lead and their effects have been
    // checked above.
    EXPECT_EQ(describe(one.runner.enter({scene.id, EntryPoint::Options})), describe(target))
        << scene.id << " key " << typed;
  }
}

TEST(StorylineJLayout, EveryScenePrintsItsLinesAndLeadsWhereTheTableSays) {
  for (const SceneRow& scene : storylineJRows()) {
    // Looked up first so that a missing scene is reported by name and the loop goes on to the
    // rest.
    if (!tableJ().find(scene.id)) {
      ADD_FAILURE() << scene.id << " is missing";
      continue;
    }
    // A scene that reads more answers than it should runs out of input.
    for (const Setting& setting : settingsOf(scene.id)) {
      // Caught for each setting separately, so one scene that asks too often does not hide the
      // results of the others.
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
  // Has to be an assertion, because the loop below indexes both lists up to this size.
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
      // Prompts are tested for length alone, as they do end in a blank, after the colon.
      EXPECT_LE(scene.menu->prompt.size(), 79u) << scene.id << " prompt";
    }
    for (const std::string& text : lines) {
      EXPECT_LE(text.size(), 79u) << scene.id << ": \"" << text << '"';
      // Empty strings are allowed, but back() on one is undefined.
      if (!text.empty()) {
        EXPECT_NE(text.back(), ' ') << scene.id << ": \"" << text << '"';
      }
    }
  }
}

}  // namespace
}  // namespace pavis
