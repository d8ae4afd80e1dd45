/*
 * Reads a text description of what scenes should look like and walks a ScreenReader down the
 * console's rows to check them. Each line goes through toCp437, tokensOf and sceneOf, which sorts
 * its tokens into the items of text, lead and options. The reader carries row, column and colour
 * from one item to the next, so items must be followed in the order they appear. A malformed line
 * throws, while a row that does not match records a test failure and returns false.
 */
#include "support/screen_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>

#include "console/cp437.h"
#include "console/number_format.h"

namespace pavis::testing {
namespace {

bool allDigits(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// The line's UTF-8 as code page 437, the bytes the story prints.
std::string toCp437(const std::string& utf8) {
  // Built once, by encoding each byte from 0x80 up and storing it under its UTF-8 form, so that
  // the search below can run backwards from text to byte.
  static const std::map<std::string, char> bytes = [] {
    std::map<std::string, char> m;
    for (int b = 0x80; b <= 0xFF; ++b) {
      std::string s;
      cp437::appendUtf8(s, static_cast<std::uint8_t>(b));
      m.emplace(s, static_cast<char>(b));
    }
    return m;
  }();
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      out += utf8[i++];
      continue;
    }
    // Tries two, three, then four bytes until the table knows the sequence: "é" matches at two and
    // becomes 0x82. No UTF-8 character is the start of another, so the first match is the right
    // one. A sequence cut off by the end of the line matches nothing and throws.
    std::size_t n = 2;
    while (n <= 4 && !bytes.count(utf8.substr(i, n))) ++n;
    if (n > 4) throw std::invalid_argument("a character outside code page 437 at byte " + std::to_string(i));
    out += bytes.at(utf8.substr(i, n));
    i += n;
  }
  return out;
}

// Blank-separated tokens; a quoted one may hold blanks and keeps its quotes.
std::vector<std::string> tokensOf(const std::string& line) {
  std::vector<std::string> tokens;
  for (std::size_t i = line.find_first_not_of(' '); i != std::string::npos; i = line.find_first_not_of(' ', i)) {
    // With no closing quote, find gives npos and adding 1 wraps it to 0, which the next line
    // tests. An unquoted last token leaves end at npos, so substr takes the rest and the loop
    // stops.
    const std::size_t end = line[i] == '"' ? line.find('"', i + 1) + 1 : line.find(' ', i);
    if (end == 0) throw std::invalid_argument("an unclosed quote");
    tokens.push_back(line.substr(i, end - i));
    i = end;
  }
  return tokens;
}

std::string unquoted(const std::string& token) {
  if (token.size() < 2 || token.front() != '"') throw std::invalid_argument("expected a quoted text: " + token);
  return token.substr(1, token.size() - 2);
}

// The order of the tests decides what a token means: C9 is colour 9, 40 is a text row of 40
// characters, and C=40 is an option with key C, because "=40" is not all digits. The last "="
// splits an option, so a key may itself contain one.
LayoutItem itemOf(const std::string& token, const std::string& label) {
  LayoutItem item{LayoutItem::Kind::text, 0, 1, {}, {}, std::nullopt, label + " \"" + token + "\""};
  const std::size_t equals = token.rfind('=');
  if (token == "blank") {
    item.kind = LayoutItem::Kind::blank;
  } else if (token.size() >= 2 && token[0] == 'C' && allDigits(token.substr(1))) {
    item.kind = LayoutItem::Kind::colour;
    item.number = std::stoi(token.substr(1));
  } else if (allDigits(token)) {
    item.number = std::stoi(token);
  } else if (token.front() == '[' && token.back() == ']') {
    item.kind = LayoutItem::Kind::composite;
    const std::string inside = token.substr(1, token.size() - 2);
    // Splits at each plus, so [20+score+3] gives the pieces 20, score and 3.
    for (std::size_t start = 0;;) {
      const std::size_t plus = inside.find('+', start);
      item.pieces.push_back(inside.substr(start, plus - start));
      if (plus == std::string::npos) break;
      start = plus + 1;
    }
  } else if (equals != std::string::npos && equals > 0 && allDigits(token.substr(equals + 1))) {
    item.kind = LayoutItem::Kind::option;
    item.key = token.substr(0, equals);
    item.number = std::stoi(token.substr(equals + 1));
  } else {
    throw std::invalid_argument("no row is written " + token);
  }
  return item;
}

LayoutItem placeOf(const std::string& token, const std::string& label) {
  const std::size_t colon = token.find(':');
  if (colon == std::string::npos || !allDigits(token.substr(0, colon)) || !allDigits(token.substr(colon + 1)))
    throw std::invalid_argument("a place is ROW:COLUMN, not " + token);
  return {LayoutItem::Kind::place,
          std::stoi(token.substr(0, colon)),
          std::stoi(token.substr(colon + 1)),
          {},
          {},
          std::nullopt,
          label + " at " + token};
}

SceneLayout sceneOf(const std::vector<std::string>& tokens) {
  SceneLayout scene;
  scene.id = tokens.front().front() == '"' ? unquoted(tokens.front()) : tokens.front();
  std::vector<LayoutItems*> parts = {&scene.text, &scene.lead, &scene.options};
  std::size_t part = 0;
  // In J13 C10 blank 52 | | C9 J=18 > "Key: " the text gets three items, the lead none and the
  // options two. Words that take an argument consume the next token through ++i. Where the
  // argument is missing, or "when" has no item before it in its part, the word falls through to
  // itemOf, which rejects it.
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    const std::string& t = tokens[i];
    const bool last = i + 1 == tokens.size();
    if (t == "|") {
      if (++part == parts.size()) throw std::invalid_argument("a third |");
    } else if (t == "aligned") {
      scene.aligned = true;
    } else if (t == ">" && i + 2 == tokens.size()) {
      scene.prompt = unquoted(tokens[++i]);
    } else if (t == "at" && !last) {
      parts[part]->push_back(placeOf(tokens[++i], scene.id));
    } else if (t == "when" && !last && !parts[part]->empty()) {
      parts[part]->back().when = conditionOf(tokens[++i]);
    } else {
      parts[part]->push_back(itemOf(t, scene.id + (part == 0 ? "" : part == 1 ? " lead" : " options")));
    }
  }
  return scene;
}

}  // namespace

const std::vector<std::pair<std::string, Var>>& namedVariables() {
  static const std::vector<std::pair<std::string, Var>> names = {{"score", Var::Score},
                                                                 {"tally", Var::Tally},
                                                                 {"poolStart", Var::PoolStart},
                                                                 {"draw", Var::Draw},
                                                                 {"pool", Var::Pool},
                                                                 {"flagA", Var::FlagA},
                                                                 {"flagB", Var::FlagB},
                                                                 {"flagC", Var::FlagC},
                                                                 {"repeatCount", Var::RepeatCount},
                                                                 {"numericAnswer", Var::NumericAnswer}};
  return names;
}

Var variableNamed(const std::string& name) {
  for (const auto& [n, v] : namedVariables())
    if (n == name) return v;
  throw std::invalid_argument("no variable " + name);
}

// Cuts around the first run of relation signs: score>=2 has at = 5 and end = 7, giving "score",
// ">=" and "2". The name and value stay text here; holds looks them up and converts them.
Condition conditionOf(const std::string& text) {
  const std::size_t at = text.find_first_of("=!<>");
  std::size_t end = at;
  while (end < text.size() && std::string("=!<>").find(text[end]) != std::string::npos) ++end;
  if (at == 0 || at == std::string::npos || end == text.size())
    throw std::invalid_argument("a condition is VAR=VALUE, VAR!=VALUE, ...: " + text);
  return {text.substr(0, at), text.substr(at, end - at), text.substr(end)};
}

bool holds(const Condition& c, const Moment& m) {
  if (c.var == "answer") return m.answer == c.value;
  static const std::map<std::string, Relation> relations = {
      {"=", Relation::Equal},   {"!=", Relation::NotEqual},    {"<", Relation::Less},
      {">", Relation::Greater}, {"<=", Relation::LessOrEqual}, {">=", Relation::GreaterOrEqual}};
  return m.state->compare(variableNamed(c.var), relations.at(c.relation), std::stof(c.value));
}

// 0 tells optionFormed not to pad. Otherwise the longest key in all three parts counts, including
// options whose condition does not hold.
int SceneLayout::keyWidth() const {
  if (!aligned) return 0;
  std::size_t widest = 0;
  for (const LayoutItems* part : {&text, &lead, &options})
    for (const LayoutItem& item : *part)
      if (item.kind == LayoutItem::Kind::option) widest = std::max(widest, item.key.size());
  return static_cast<int>(widest);
}

// Searches backwards for the last part that has items, since the prompt follows whatever item came
// last. A scene without items has no placed prompt.
bool SceneLayout::promptPlaced() const {
  for (const LayoutItems* part : {&options, &lead, &text})
    if (!part->empty()) return part->back().kind == LayoutItem::Kind::place;
  return false;
}

std::vector<SceneLayout> readLayout(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::invalid_argument("cannot read " + path);
  return readLayout(in, path);
}

std::vector<SceneLayout> readLayout(std::istream& in, const std::string& path) {
  std::vector<SceneLayout> scenes;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Counted before the skip, so blank and comment lines keep the number in an error message true
    // to the file.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    try {
      // Converting first makes one character one byte, so lengths and columns in the layout agree
      // with the screen's.
      scenes.push_back(sceneOf(tokensOf(toCp437(line))));
    } catch (const std::exception& e) {
      throw std::invalid_argument(path + ":" + std::to_string(number) + ": " + e.what());
    }
  }
  return scenes;
}

// ---------------------------------------------------------------------------

std::string ScreenReader::rowText() const {
  const std::string text = rig.row(row);
  return column <= static_cast<int>(text.size()) ? text.substr(column - 1) : "";
}

// Always returns false, so a caller can report and give up in one statement.
bool ScreenReader::fail(const LayoutItem& item, const std::string& what) {
  ADD_FAILURE() << item.label << " (row " << row << "): " << what << "; the row reads \"" << rig.row(row) << "\"";
  return false;
}

bool ScreenReader::colouredAs(int length, int expected) const {
  for (int c = column; c < column + length; ++c)
    if (rig.colourAt(row, c) != expected) return false;
  return true;
}

// Stops at the first failure, because follow leaves the row where it was and later items would be
// compared with the wrong one.
bool ScreenReader::followAll(const LayoutItems& items, int keyWidth) {
  return std::all_of(items.begin(), items.end(), [&](const LayoutItem& item) { return follow(item, keyWidth); });
}

bool ScreenReader::follow(const LayoutItem& item, int keyWidth) {
  using Kind = LayoutItem::Kind;
  // An item whose condition does not hold takes up no row, so the next item is tried at the same
  // place.
  if (item.when && !holds(*item.when, moment)) return true;
  if (item.kind == Kind::colour) {
    colour = item.number;
    return true;
  }
  if (item.kind == Kind::place) {
    row = item.number;
    column = item.column;
    return true;
  }
  const std::string text = rowText();
  const int length = static_cast<int>(text.size());
  if (item.kind == Kind::blank) {
    if (!text.empty()) return fail(item, "expected a blank line");
  } else if (item.kind == Kind::composite) {
    if (!followComposite(item, text)) return false;
  } else {
    if (length != item.number)
      return fail(item, "expected " + std::to_string(item.number) + " characters, got " + std::to_string(length));
    if (item.kind == Kind::option && !optionFormed(item, text, keyWidth)) return false;
  }
  if (!text.empty() && !colouredAs(length, colour))
    return fail(item,
                "expected colour " + std::to_string(colour) + ", got " + std::to_string(rig.colourAt(row, column)));
  // Only an item that matched a row gets here; a place applies to one row, and the next starts at
  // column 1 again.
  ++row;
  column = 1;
  return true;
}

// Digits skip that many characters unchecked, and a name must show the variable's formatted value,
// taken from onEntry if marked "(before)". For [20+score+3] with a score two characters wide, at
// goes 20, 22, 25, and the row must be exactly 25 long.
bool ScreenReader::followComposite(const LayoutItem& item, const std::string& text) {
  std::size_t at = 0;
  for (const std::string& piece : item.pieces) {
    if (allDigits(piece)) {
      at += std::stoul(piece);
      continue;
    }
    const bool before = piece.ends_with("(before)");
    const Var v = variableNamed(before ? piece.substr(0, piece.size() - 8) : piece);
    const std::string number = formatNumber((before ? onEntry : *moment.state).get(v));
    if (text.compare(at, number.size(), number) != 0)
      return fail(item, piece + " should read \"" + number + "\" at column " + std::to_string(at + 1));
    at += number.size();
  }
  if (text.size() != at)
    return fail(item, "expected " + std::to_string(at) + " characters, got " + std::to_string(text.size()));
  return true;
}

// " K = label": the key, the blanks that line the "=" up, then "= ".
bool ScreenReader::optionFormed(const LayoutItem& item, const std::string& text, int keyWidth) {
  std::string key = item.key;
  if (key == "?") {
    // The layout cannot know this key, so it is read off the row: in " ABCDEFGH = x" the blank at
    // index 9 ends a key of 8. Once checked, it is kept in hiddenKey.
    const auto end = text.find(' ', 1);
    key = text.substr(1, end == std::string::npos ? 0 : end - 1);
    const bool word = key.size() == 8 && key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
    if (!word) return fail(item, "the hidden key should be eight capital letters");
    hiddenKey = key;
  }
  // With a width of 3, key J gets two blanks of padding, which puts its "=" under that of a
  // three-letter key.
  const int pad = keyWidth > 0 ? keyWidth - static_cast<int>(key.size()) : 0;
  const std::string head = " " + key + std::string(pad, ' ') + " = ";
  if (text.compare(0, head.size(), head) != 0 || text.size() == head.size())
    return fail(item, "expected an option line beginning \"" + head + "\"");
  return true;
}

bool ScreenReader::followPrompt(const std::string& what, const std::string& prompt, const std::string& typed) {
  const std::string text = rowText();
  const std::string expected = prompt + typed;
  const bool placed = column > 1;
  // Past column 1 other text may follow on the same row, so only the beginning is compared; at
  // column 1 the whole row must match.
  if (placed ? text.compare(0, expected.size(), expected) != 0 : text != expected) {
    ADD_FAILURE() << what << " prompt (row " << row << "): expected \"" << expected << "\", the row reads \""
                  << rig.row(row) << "\"";
    return false;
  }
  // Only the prompt's own characters are checked for colour, not what was typed after it.
  if (!colouredAs(static_cast<int>(prompt.size()), colour)) {
    ADD_FAILURE() << what << " prompt: expected colour " << colour << ", got " << rig.colourAt(row, column);
    return false;
  }
  ++row;
  column = 1;
  return true;
}

}  // namespace pavis::testing
