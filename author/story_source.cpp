/*
 * Turns the text of story files into scene records, going line by line in a single pass and
 * stopping with a StoryFault at the first fault. A Line hands out the words and quoted text of one
 * source line and remembers where the last one began, so that faults and records get a column. The
 * free functions above Reader parse single pieces such as numbers, conditions, targets and
 * effects, while Reader decides by the first word which statement is allowed and builds the
 * current scene from it. Records still move while files are being read, so places are first
 * gathered per scene in writing order and tied to record addresses only after the last file.
 */
#include "author/story_source.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "author/story_graph.h"
#include "console/cp437.h"

namespace pavis::author {

std::string placed(const Place& place, const std::string& scene, const std::string& what) {
  std::string out = place.file + ":" + std::to_string(place.line) + ":" + std::to_string(place.column) + ": ";
  if (!scene.empty()) out += scene + ": ";
  return out + what;
}

namespace {

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// One line of a story file, read word by word.
class Line {
 public:
  // The path is held by reference and the text as a view, so both must outlive the Line and the
  // views it hands out. The scene name is a copy, so a fault raised through a Line while its
  // statement closes a scene still bears the name of that scene.
  Line(const std::string& file, int number, std::string_view text, std::string scene)
      : file_(file), number_(number), text_(text), scene_(std::move(scene)) {}

  [[noreturn]] void fail(std::size_t at, const std::string& what) const { throw StoryFault(placeAt(at), scene_, what); }
  // Points at the start of the last word or text taken, so call it before reading further, or the
  // column moves on to the later word.
  [[noreturn]] void fail(const std::string& what) const { fail(start_, what); }

  // Where byte `at` is, counted in characters as an editor counts them.
  Place placeAt(std::size_t at) const {
    const std::string_view before = text_.substr(0, at);
    // UTF-8 continuation bytes (10xxxxxx) do not count as characters. With a two-byte letter and a
    // space before it, a word starts at byte 3; one continuation byte is taken off and one added,
    // which gives column 3.
    const auto continuation = std::count_if(before.begin(), before.end(),
                                            [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; });
    return {file_, number_, static_cast<int>(at - static_cast<std::size_t>(continuation)) + 1};
  }
  Place place() const { return placeAt(start_); }

  // Moves past blanks as a side effect, which the other readers rely on: after it, pos_ stands at
  // the next word, at a quote or at the end.
  bool done() {
    skipSpaces();
    return pos_ == text_.size();
  }
  bool atText() { return !done() && text_[pos_] == '"'; }
  // The next word, left to be read again.
  std::string_view peek() {
    // Reads from a copy, so neither pos_ nor start_ changes here. The result is empty at the end
    // of the line or before a quoted text, where word would throw.
    Line copy = *this;
    return copy.done() || copy.atText() ? std::string_view() : copy.word("");
  }

  // The next word, up to a space; the column of its start is kept for
  // faults.
  std::string_view word(const char* what) {
    // Only a quote at the start of a word is refused; one further inside is kept as part of the
    // word.
    if (done() || atText()) fail(pos_, "expected " + std::string(what));
    start_ = pos_;
    while (pos_ < text_.size() && !isBlank(text_[pos_])) ++pos_;
    return text_.substr(start_, pos_ - start_);
  }
  bool takes(std::string_view expected) {
    skipSpaces();
    if (text_.substr(pos_, expected.size()) != expected) return false;
    // The match must end at a blank or at the end of the line, so "random" is not taken from
    // "randomly". On a mismatch only blanks have been skipped, and the caller can try another
    // form.
    const std::size_t after = pos_ + expected.size();
    if (after != text_.size() && !isBlank(text_[after])) return false;
    start_ = pos_;
    pos_ = after;
    return true;
  }
  void expect(std::string_view expected) {
    if (!takes(expected)) fail(pos_, "expected " + quoted(expected));
  }
  // The rest of the line, words joined by one space, up to a text.
  std::string rest(const char* what) {
    std::string out;
    std::size_t first = std::string::npos;
    while (!done() && !atText()) {
      const std::string_view w = word(what);
      if (first == std::string::npos) first = start_;
      out += (out.empty() ? "" : " ") + std::string(w);
    }
    if (out.empty()) fail(pos_, "expected " + std::string(what));
    // Points back at the first word, since word has moved start_ on with each one. A place asked
    // for afterwards is then where the whole name begins, not its last word.
    start_ = first;
    return out;
  }
  // A text in quotes, ending the line: from the first quote to the last, so
  // a text may hold quotes of its own.
  std::string_view text() {
    if (!atText()) fail(pos_, "expected a text in double quotes");
    const std::size_t close = text_.find_last_of('"');
    // A lone quote is both opening and closing, so it is refused; two quotes in a row are a valid
    // empty text. Only blanks may follow the closing quote.
    if (close == pos_ || text_.find_first_not_of(" \t", close + 1) != std::string_view::npos)
      fail(pos_, "a text runs from its opening quote to a closing quote at the end of the line");
    // start_ becomes the first byte inside the quotes, so callers can add an offset within the
    // text to start() and get a true place in the line. pos_ goes to the end of the line, so end()
    // has nothing to object to after a text.
    start_ = pos_ + 1;
    pos_ = text_.size();
    return text_.substr(start_, close - start_);
  }
  void end() {
    if (!done()) fail(pos_, "unexpected " + quoted(text_.substr(pos_)) + " at the end of the line");
  }
  std::size_t start() const { return start_; }

 private:
  // Words are parted by spaces or tabs, as an editor may indent.
  static bool isBlank(char c) { return c == ' ' || c == '\t'; }
  void skipSpaces() {
    while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
  }

  const std::string& file_;
  int number_;
  // A view into the file's text, without its line ending.
  std::string_view text_;
  std::string scene_;
  // The next byte to read; it moves only forward.
  std::size_t pos_ = 0;
  // Where the last word, name or text began; place() and the short form of fail use it.
  std::size_t start_ = 0;
};

// UTF-8 to code page 437, refusing what the screen cannot show: a byte for
// every character, and none for a control.
std::string toCp437(const Line& line, std::size_t at, std::string_view utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The high bits of the lead byte give the length: 110 is two bytes, 1110 three, 11110 four. A
    // stray continuation byte or any other pattern gives 0 and is refused below, which also keeps
    // the loop from standing still.
    const std::size_t length = lead < 0x80 ? 1 : lead >> 5 == 6 ? 2 : lead >> 4 == 14 ? 3 : lead >> 3 == 30 ? 4 : 0;
    if (length == 0 || i + length > utf8.size()) line.fail(at + i, "the text is not valid UTF-8");
    // Keeps only the payload bits of the lead byte. For C3 A9 the length is 2 and the mask 0x1F,
    // leaving 3; the next byte adds its low six bits, 0x29, making U+00E9.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto more = static_cast<unsigned char>(utf8[i + k]);
      if ((more & 0xC0) != 0x80) line.fail(at + i, "the text is not valid UTF-8");
      c = (c << 6) | (more & 0x3F);
    }
    // The shortest form only: a longer one for the same character is no
    // UTF-8.
    static constexpr std::array<char32_t, 5> kLeast = {0, 0, 0x80, 0x800, 0x10000};
    // Indexed by length: C0 AF decodes to 0x2F in two bytes, below the 0x80 that two bytes must
    // reach, so it is refused.
    if (c < kLeast[length]) line.fail(at + i, "the text is not valid UTF-8");
    const std::optional<std::uint8_t> byte = cp437::fromUnicode(c);
    // Code page 437 has glyphs for bytes below 0x20 and for 0x7F too, but those bytes double as
    // control codes, so a character that maps to one is refused like one with no mapping.
    if (!byte || *byte < 0x20 || *byte == 0x7F) {
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
      line.fail(at + i, "the character " + std::string(code) +
                            " is not one the screen shows: code page 437 has no printable glyph for it");
    }
    out += static_cast<char>(*byte);
    i += length;
  }
  return out;
}

Var variable(Line& line) {
  const std::string_view name = line.word("a variable");
  for (std::size_t i = 0; i < kVarCount; ++i)
    if (name == varName(static_cast<Var>(i))) return static_cast<Var>(i);
  line.fail("no variable is called " + quoted(name));
}

// A finite number written in full, as "12", "-1" or "0.5".
std::optional<float> numberIn(std::string_view word) {
  const std::string text(word);
  char* end = nullptr;
  const float value = std::strtof(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

float numberOf(Line& line, std::string_view word) {
  const std::optional<float> value = numberIn(word);
  if (!value) line.fail(quoted(word) + " is not a number");
  return *value;
}
float number(Line& line) { return numberOf(line, line.word("a number")); }

// The number must print back exactly as it was written, so "1.5", "+3" and "007" are refused. So
// is 16777217, which a float cannot hold: it becomes 16777216 and no longer matches.
int wholeNumber(Line& line, const char* what) {
  const std::string_view word = line.word(what);
  const float value = numberOf(line, word);
  if (std::to_string(static_cast<int>(value)) != word) line.fail(quoted(word) + " is not a whole number");
  return static_cast<int>(value);
}

// Reads either `answer is KEY` or `VAR OP NUMBER`. `answer` is tried first, since otherwise it
// would be looked up as a variable. The rest of the line is left alone, so `next if` can go on to
// its target.
Condition condition(Line& line) {
  if (line.takes("answer")) {
    line.expect("is");
    const std::string_view key = line.word("a key");
    return {.answerIs = toCp437(line, line.start(), key)};
  }
  static constexpr std::array<std::pair<std::string_view, Relation>, 6> kRelations = {
      {{"=", Relation::Equal},
       {"<>", Relation::NotEqual},
       {"<", Relation::Less},
       {">", Relation::Greater},
       {"<=", Relation::LessOrEqual},
       {">=", Relation::GreaterOrEqual}}};
  const Var var = variable(line);
  const std::string_view op = line.word("a comparison");
  const auto it = std::find_if(kRelations.begin(), kRelations.end(), [&](const auto& r) { return r.first == op; });
  if (it == kRelations.end()) line.fail(quoted(op) + " is not one of = <> < > <= >=");
  return {var, it->second, number(line), std::nullopt};
}

// "-> J08", "-> J08 at menu", "-> J08 at options"
Target target(Line& line) {
  line.expect("->");
  // A scene's name may hold several words, so everything up to a quoted text or the end of the
  // line is taken, and the entry point is then cut off the end. rest joins words with one space,
  // so the suffixes match however the line was spaced.
  std::string words = line.rest("a scene");
  EntryPoint point = EntryPoint::Entry;
  for (const auto& [suffix, p] :
       {std::pair{" at menu", EntryPoint::Menu}, std::pair{" at options", EntryPoint::Options}}) {
    const std::string_view s = suffix;
    // The strict comparison keeps the name from becoming empty. "J08 at menu" has 11 characters
    // and the suffix 8, so it is cut to the 3 of "J08".
    if (words.size() > s.size() && words.ends_with(s)) {
      words.resize(words.size() - s.size());
      point = p;
    }
  }
  return {words, point};
}

// A printed line, with {variable} where a number goes.
Step printedLine(Line& line) {
  const std::string_view text = line.text();
  const std::size_t at = line.start();
  step::CompositeLine composite;
  // The string now being filled: the first piece, then the text of the newest part. It is set anew
  // after each emplace_back, because growing the vector may move the earlier parts.
  std::string* piece = &composite.first;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t open = text.find_first_of("{}", i);
    *piece += toCp437(line, at + i, text.substr(i, open == std::string_view::npos ? text.size() - i : open - i));
    if (open == std::string_view::npos) break;
    const std::size_t close = text.find('}', open);
    // A closing brace met before an opening one would find itself as its own end, so it is tested
    // for apart from the missing one. There is no escape, so a printed line cannot show a brace.
    if (text[open] == '}' || close == std::string_view::npos)
      line.fail(at + open, "a number in a line is written {variable}, with both braces");
    const std::string_view name = text.substr(open + 1, close - open - 1);
    std::size_t v = 0;
    while (v < kVarCount && name != varName(static_cast<Var>(v))) ++v;
    if (v == kVarCount) line.fail(at + open + 1, "no variable is called " + quoted(name));
    composite.parts.emplace_back(static_cast<Var>(v), "");
    piece = &composite.parts.back().second;
    i = close + 1;
  }
  if (composite.parts.empty()) return {step::Line{std::move(composite.first)}};
  return {std::move(composite)};
}

// add VAR N; set VAR N; set VAR random N; set VAR A - B
Effect effect(Line& line, bool add) {
  const Var target = variable(line);
  if (add) return {.op = Effect::Op::Add, .target = target, .constant = number(line)};
  if (line.takes("random"))
    return {.op = Effect::Op::AssignDraw,
            .target = target,
            .constant = static_cast<float>(wholeNumber(line, "the highest number to draw"))};
  if (numberIn(line.peek())) return {.op = Effect::Op::Assign, .target = target, .constant = number(line)};
  const Var a = variable(line);
  line.expect("-");
  const Var b = variable(line);
  return {.op = Effect::Op::AssignDifference, .target = target, .a = a, .b = b};
}

// Where the lines of a scene go as they are read.
enum class Section : std::uint8_t { Steps, Lead, Options, AfterPrompt, Next };

// The places of one scene's records, kept by position rather than by address because the records
// still move. Each list must stay in step with its records: one place for each, in the same order.
struct ScenePlaces {
  Place scene;
  std::vector<Place> steps;  // in the order they are written
  std::vector<Place> choices;
  std::vector<Place> nexts;
  Place prompt;
  Place otherwise;
};

// A written key, its number kept for a number menu, and where it leads.
struct PendingChoice {
  Choice choice;
  Place place;
  // As typed, in UTF-8; takeChoices parses it once it is known that the menu reads numbers.
  std::string written;
};

// Reads all files with one set of state. The storyline and its scenes start afresh with each file,
// while the scene places and the start carry over, which is how a scene or start repeated in
// another file is noticed. After a fault is thrown the half-read state is not reset.
class Reader {
 public:
  explicit Reader(StorySource& source) : source_(source) {}

  void readFile(const StoryFile& file) {
    storyline_.clear();
    scenes_.clear();
    int number = 0;
    // The `<=` also reads the empty piece after a final newline, and gives an empty file one line.
    // "a\n" is read as "a" and then "".
    for (std::size_t from = 0; from <= file.text.size();) {
      std::size_t to = file.text.find('\n', from);
      if (to == std::string::npos) to = file.text.size();
      std::string_view text(file.text.data() + from, to - from);
      if (text.ends_with('\r')) text.remove_suffix(1);
      ++number;
      Line line(file.path, number, text, current_ ? current_->id : kNoScene);
      statement(line);
      from = to + 1;
    }
    // No line follows the last scene to close it, so an empty one stands in, carrying the last
    // line number for any fault.
    Line last(file.path, number, "", current_ ? current_->id : kNoScene);
    finishScene(last);
    if (storyline_.empty())
      throw StoryFault({file.path, 1, 1}, "", "the file names no storyline: begin it with `storyline NAME`");
    source_.story.add(std::move(scenes_), storyline_);
  }

  // Once every file is in: the places of the records, now that none moves.
  void placeRecords() {
    for (const Scene& s : source_.story.scenes()) {
      const ScenePlaces& p = places_.at(s.id);
      // One counter runs through the scene's steps, the lead and the options, since stepLine put
      // all their places in a single list.
      std::size_t k = 0;
      placeSteps(s.steps, p, k);
      if (s.menu) {
        placeSteps(s.menu->lead, p, k);
        placeSteps(s.menu->options, p, k);
        for (std::size_t i = 0; i < s.menu->choices.size(); ++i) source_.places[&s.menu->choices[i]] = p.choices[i];
        source_.places[&*s.menu] = p.prompt;
        source_.places[&s.menu->noMatch] = p.otherwise;
      }
      for (std::size_t i = 0; i < s.next.size(); ++i) source_.places[&s.next[i]] = p.nexts[i];
    }
  }

 private:
  static inline const std::string kNoScene;

  // Visits a `when` before the steps inside it, the order in which they were written. k is shared
  // with the caller, so the count goes on across nested lists.
  void placeSteps(const Steps& steps, const ScenePlaces& p, std::size_t& k) {
    for (const Step& s : steps) {
      source_.places[&s] = p.steps.at(k++);
      if (const auto* when = std::get_if<step::When>(&s.action)) placeSteps(when->steps, p, k);
    }
  }

  // Order matters here: `storyline`, `start` and `scene` are known outside a scene, and everything
  // after them may rely on current_ being set. Past the prompt, words not handled earlier go to
  // menuRule and not to stepLine.
  void statement(Line& line) {
    if (line.done() || line.atText()) {
      if (!line.done()) line.fail("a line begins with a word");
      return;
    }
    const std::string_view word = line.word("a word");
    // A `#` makes a comment only at the start of the line's first word; later on it is read as
    // part of the statement.
    if (word.starts_with('#')) return;
    if (word == "storyline") return header(line);
    if (word == "start") return start(line);
    if (word == "scene") return scene(line);
    if (!current_) line.fail("expected `scene`, `storyline` or `start` before " + quoted(word));
    if (word == "lead") return section(line, Section::Lead, {Section::Steps});
    if (word == "options") return section(line, Section::Options, {Section::Steps, Section::Lead});
    if (word == "prompt") return prompt(line);
    if (word == "end") return endWhen(line);
    if (word == "intended") return intended(line);
    if (word == "because") return because(line);
    if (reasonDue_) line.fail("an `intended` finding is followed by its `because`");
    if (section_ == Section::AfterPrompt) return menuRule(line, word);
    if (word == "next") return next(line);
    if (section_ == Section::Next) line.fail("after `next` only more `next` lines follow in a scene");
    stepLine(line, word);
    line.end();
  }

  void header(Line& line) {
    if (!storyline_.empty() || current_) line.fail("`storyline` comes once, before the scenes");
    storyline_ = line.rest("the storyline's name");
    line.end();
  }

  // startFile_ doubles as the sign that a start was seen, and it outlives the file, so a second
  // start fails even in another file. The scene is not looked up here, so it may be written later.
  void start(Line& line) {
    if (!startFile_.empty()) line.fail("the story has one start; it was named at " + startFile_);
    const Place at = line.place();
    source_.story.setStart({line.rest("the scene the run starts at"), EntryPoint::Entry});
    source_.startPlace = line.place();
    startFile_ = at.file + ":" + std::to_string(at.line);
    line.end();
  }

  void scene(Line& line) {
    // The old scene must be closed before anything else: its menu, keys and flags are still in the
    // members reset below, and the push_back may move the scene current_ points at.
    finishScene(line);
    if (storyline_.empty()) line.fail("the file names no storyline: begin it with `storyline NAME`");
    const std::string id = line.rest("the scene's name");
    line.end();
    if (places_.contains(id))
      line.fail(quoted(id) + " is written twice; the first is at " + describe(places_.at(id).scene));
    scenes_.push_back(Scene{id, {}, std::nullopt, {}});
    // Stays valid until scenes_ grows again, which happens only after finishScene has cleared it.
    current_ = &scenes_.back();
    section_ = Section::Steps;
    places_[id].scene = line.place();
    source_.scenePlaces[id] = line.place();
    pending_.clear();
    open_.clear();
    menu_ = Menu{};
    hasMenu_ = false;
    hasOtherwise_ = false;
  }

  static std::string describe(const Place& p) { return p.file + ":" + std::to_string(p.line); }

  void section(Line& line, Section to, std::initializer_list<Section> from) {
    // Open `when` blocks point into the list of the section being left, so none may stay open
    // across the change.
    closeWhens(line);
    if (std::find(from.begin(), from.end(), section_) == from.end())
      line.fail("`lead` comes before `options`, and both before `prompt`, once each");
    section_ = to;
    line.end();
  }

  // The list the next step belongs to: that of the innermost open `when`, or else that of the
  // section. Lead and options gather in menu_ until finishScene moves it into the scene.
  Steps& steps() {
    Steps* list = section_ == Section::Lead      ? &menu_.lead
                  : section_ == Section::Options ? &menu_.options
                                                 : &current_->steps;
    return open_.empty() ? *list : std::get<step::When>(open_.back()->action).steps;
  }

  void stepLine(Line& line, std::string_view word) {
    // Taken before stepOf, whose reading moves the line's start on to the arguments.
    const Place at = line.place();
    Step step = stepOf(line, word);
    ScenePlaces& p = places_[current_->id];
    // Steps are placed in the order a walk over the scene meets them: the
    // scene's own, the lead, the options, each `when` before its own steps.
    p.steps.push_back(at);
    Steps& into = steps();
    into.push_back(std::move(step));
    // The pointer stays good while the `when` is open, because new steps then go into its own list
    // and the list holding it does not grow.
    if (std::holds_alternative<step::When>(into.back().action)) open_.push_back(&into.back());
  }

  Step stepOf(Line& line, std::string_view word) {
    if (word == "colour") return {step::Colour{wholeNumber(line, "a colour")}};
    if (word == "blank") return {step::Blank{}};
    if (word == "line") return printedLine(line);
    if (word == "clear") return {step::Clear{}};
    if (word == "exit") return {step::Exit{}};
    if (word == "locate") {
      const int row = wholeNumber(line, "a row");
      return {step::Locate{row, wholeNumber(line, "a column")}};
    }
    if (word == "wait") {
      line.expect("for");
      line.expect("space");
      return {step::WaitForSpace{}};
    }
    if (word == "add" || word == "set") return {step::Apply{effect(line, word == "add")}};
    if (word == "reseed") {
      line.expect("from");
      line.expect("clock");
      return {step::Apply{{.op = Effect::Op::ReseedFromClock}}};
    }
    // Made with no steps; stepLine opens it, and the lines up to its `end` fill it in.
    if (word == "when") return {step::When{condition(line), {}}};
    if (word == "option") return option(line);
    line.fail(quoted(word) + " is not a step");
  }

  // option KEY [-> TARGET] "printed line": the line, and the key it offers.
  Step option(Line& line) {
    const std::string_view written = line.word("the option's key");
    const Place at = line.place();
    const std::string key = toCp437(line, line.start(), written);
    // Without a target the option only prints its line, and a `key` after the prompt can say where
    // the key leads. The place was copied beforehand because target moves the line's start.
    if (!line.atText()) pending_.push_back({{key, 0, target(line)}, at, std::string(written)});
    const std::string_view text = line.text();
    return {step::Option{key, toCp437(line, line.start(), text)}};
  }

  // Follows the scene's steps, the lead or the options. It needs no call to end(), as the text
  // takes up the rest of the line.
  void prompt(Line& line) {
    closeWhens(line);
    if (section_ == Section::AfterPrompt || section_ == Section::Next)
      line.fail("a scene has one `prompt`, and no `next` beside it");
    places_[current_->id].prompt = line.place();
    menu_.reads = line.takes("number") ? Reads::NumericAnswer : Reads::Answer;
    const std::string_view text = line.text();
    menu_.prompt = toCp437(line, line.start(), text);
    section_ = Section::AfterPrompt;
    hasMenu_ = true;
  }

  void menuRule(Line& line, std::string_view word) {
    if (word == "key") {
      const std::string_view written = line.word("a key");
      const Place at = line.place();
      const std::string key = toCp437(line, line.start(), written);
      pending_.push_back({{key, 0, target(line)}, at, std::string(written)});
    } else if (word == "blank") {
      line.expect("after");
      line.expect("answer");
      menu_.blankAfterAnswer = true;
    } else if (word == "otherwise") {
      if (hasOtherwise_) line.fail("a menu has one `otherwise`");
      hasOtherwise_ = true;
      places_[current_->id].otherwise = line.place();
      if (line.takes("again")) {
        // Plain `again` keeps the Entry point; `at menu` or `at options` replaces it. Any other
        // form must be a `->` target.
        menu_.noMatch = {NoMatch::Kind::Again, EntryPoint::Entry, {}};
        if (line.takes("at")) {
          const std::string_view point = line.word("menu or options");
          if (point != "menu" && point != "options") line.fail("again at `menu` or at `options`");
          menu_.noMatch.point = point == "menu" ? EntryPoint::Menu : EntryPoint::Options;
        }
      } else {
        menu_.noMatch = {NoMatch::Kind::ContinueTo, EntryPoint::Entry, target(line)};
      }
    } else {
      line.fail("after the prompt come only `key`, `blank after answer` and `otherwise`");
    }
    line.end();
  }

  void next(Line& line) {
    closeWhens(line);
    if (section_ != Section::Steps && section_ != Section::Next)
      line.fail("a scene with a menu goes on by its keys, not by `next`");
    section_ = Section::Next;
    const Place at = line.place();
    Next n{std::nullopt, {}};
    // The condition is optional. Rules are kept in the order written, and nexts grows with them so
    // that the indexes agree.
    if (line.takes("if")) n.condition = condition(line);
    n.target = target(line);
    line.end();
    current_->next.push_back(std::move(n));
    places_[current_->id].nexts.push_back(at);
  }

  // intended "FINDING" then because "REASON": a finding of the author's
  // check about this scene, kept on purpose.
  void intended(Line& line) {
    if (reasonDue_) line.fail("an `intended` finding is followed by its `because`");
    source_.intendedPlaces.push_back(line.place());
    const std::string_view finding = line.text();
    // The scene's name is put in front, so the text "x" in scene J20 is stored as "J20: x". The
    // reason stays empty until `because` fills in this last entry.
    source_.intended.push_back({current_->id + ": " + toCp437(line, line.start(), finding), ""});
    reasonDue_ = true;
  }

  void because(Line& line) {
    if (!reasonDue_) line.fail("`because` gives the reason of an `intended` finding just before it");
    const std::string_view reason = line.text();
    source_.intended.back().reason = toCp437(line, line.start(), reason);
    reasonDue_ = false;
  }

  void endWhen(Line& line) {
    if (open_.empty()) line.fail("`end` without a `when`");
    open_.pop_back();
    line.end();
  }

  void closeWhens(Line& line) {
    if (!open_.empty()) line.fail("a `when` is still open: close it with `end`");
  }

  // Does nothing when no scene is open, as for the first scene of a file. The checks come before
  // the menu is moved into the scene, and clearing current_ at the end makes a second call
  // harmless.
  void finishScene(Line& line) {
    if (!current_) return;
    closeWhens(line);
    if (reasonDue_) line.fail("an `intended` finding is followed by its `because`");
    const bool menuLines = section_ == Section::Lead || section_ == Section::Options;
    // Checked before the general missing-prompt fault, so that an option with a target is reported
    // at its own line.
    if (!hasMenu_ && !pending_.empty())
      throw StoryFault(pending_.front().place, current_->id,
                       "the option leads somewhere, but the scene has no menu: add a `prompt`");
    if (menuLines) line.fail(current_->id + "'s menu has no `prompt`");
    if (hasMenu_) {
      if (!hasOtherwise_)
        throw StoryFault(places_[current_->id].prompt, current_->id,
                         "the menu says nothing of an unmatched answer: add `otherwise`");
      takeChoices();
      // Leaves menu_ moved from; scene() gives it a new Menu before it is used again.
      current_->menu = std::move(menu_);
    }
    current_ = nullptr;
  }

  // Letter keys are tried in the order they are written; numbers are whole
  // numbers, tried from the lowest, since no two may be equal.
  void takeChoices() {
    if (menu_.reads == Reads::NumericAnswer) {
      for (PendingChoice& c : pending_) {
        const std::string& w = c.written;
        // A leading minus is skipped before the digits are tested. Printing the number back
        // refuses "-", "-0" and "007", so each number has one spelling.
        const bool whole = !w.empty() && std::all_of(w.begin() + (w[0] == '-'), w.end(), ::isdigit) &&
                           std::to_string(std::atoi(w.c_str())) == w;
        if (!whole)
          throw StoryFault(c.place, current_->id, "the key " + quoted(w) + " of a number menu is not a whole number");
        c.choice.number = static_cast<float>(std::atoi(w.c_str()));
      }
      // Keys written 10, 2, -1 end up as -1, 2, 10. The pending records are sorted whole, so each
      // place moves with its choice and the two lists filled below still match by index.
      std::stable_sort(pending_.begin(), pending_.end(), [](const PendingChoice& a, const PendingChoice& b) {
        return a.choice.number < b.choice.number;
      });
    }
    ScenePlaces& p = places_[current_->id];
    for (PendingChoice& c : pending_) {
      menu_.choices.push_back(std::move(c.choice));
      p.choices.push_back(c.place);
    }
    pending_.clear();
  }

  StorySource& source_;
  std::string storyline_;
  std::string startFile_;
  std::vector<Scene> scenes_;
  Scene* current_ = nullptr;
  Section section_ = Section::Steps;
  Menu menu_;
  bool hasMenu_ = false;
  bool hasOtherwise_ = false;
  // Set by `intended` and cleared by `because`; a scene cannot be finished while it is set.
  bool reasonDue_ = false;
  std::vector<PendingChoice> pending_;
  // The `when` steps not yet ended, the innermost last.
  std::vector<Step*> open_;
  // Keyed by scene name over all files, so it also shows whether a name is already taken.
  std::unordered_map<std::string, ScenePlaces> places_;
};

}  // namespace

StorySource readStory(const std::vector<StoryFile>& files) {
  StorySource source;
  Reader reader(source);
  // The order of the files is the order in which scenes join the table, and of two scenes with one
  // name the later is reported.
  for (const StoryFile& f : files) reader.readFile(f);
  reader.placeRecords();
  return source;
}

}  // namespace pavis::author
