/*
 * Keeps the scenes in one vector, with a parallel vector of storyline names and an index from id
 * to position that serves both. add() fills all three together and sets aside the ids it turns
 * away. faults() lists those ids first, then runs one Checker over each stored scene; links are
 * looked up in the table itself, so ask for faults only once the last storyline is added.
 */
#include "engine/scene_table.h"

#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <variant>

namespace pavis {

namespace {

// Longest line that never wraps on the 80-column screen.
constexpr std::size_t kMaxLine = 79;
// The colours the console takes (16-31 blink), and the cells a locate may
// reach whether or not the key labels hold the bottom row.
constexpr int kLastColour = 31;
constexpr int kLastRow = 24;
constexpr int kLastColumn = 80;

const char* pointName(EntryPoint p) {
  switch (p) {
    case EntryPoint::Entry:
      return "entry";
    case EntryPoint::Menu:
      return "menu";
    case EntryPoint::Options:
      return "options";
  }
  return "?";
}

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Checks one scene at a time and appends to a list the caller owns. check() must set scene_ before
// anything else, as report() puts that scene's id in front of each text.
class Checker {
 public:
  Checker(const SceneTable& table, std::vector<SceneTable::Fault>& out) : table_(table), out_(out) {}

  void check(const Scene& scene) {
    scene_ = &scene;
    checkShape();
    checkSteps(scene.steps, "its steps", false);
    if (scene.menu) checkMenu(*scene.menu);
    for (const Next& n : scene.next) checkTarget("next", n.target, &n);
  }

 private:
  // The record points into the table's own scenes, so it is good only while the table lives and is
  // not added to.
  void report(const std::string& what, const void* record = nullptr) {
    out_.push_back({scene_->id + ": " + what, record});
  }

  void checkShape() {
    const Scene& s = *scene_;
    // Only an Exit standing last in the steps counts. One inside a When may be skipped at run
    // time, and the scene would then need somewhere to go.
    const bool endsTheRun = !s.steps.empty() && std::holds_alternative<step::Exit>(s.steps.back().action);
    if (s.menu && !s.next.empty()) report("has both a menu and a next scene");
    if (!s.menu && s.next.empty() && !endsTheRun)
      report("has neither a menu nor a next scene, and does not end the program");
    if (!s.next.empty() && s.next.back().condition)
      report("the last of its next scenes has a condition, so the scene can lead nowhere", &s.next.back());
  }

  void checkMenu(const Menu& menu) {
    checkSteps(menu.lead, "its lead lines", false);
    checkSteps(menu.options, "its option block", true);
    checkLength("the prompt", menu.prompt, &menu);
    for (const Choice& c : menu.choices) checkTarget("key " + quoted(c.key), c.target, &c);
    checkKeysDiffer(menu);
    if (menu.noMatch.kind == NoMatch::Kind::ContinueTo) checkTarget("no match", menu.noMatch.target, &menu.noMatch);
    // `again` re-enters this scene, which has a menu, at any point.
  }

  // Reports beforehand the two cases SceneRunner::enter would throw on: an id the table lacks, and
  // a Menu or Options entry into a scene without a menu.
  void checkTarget(const std::string& what, const Target& t, const void* record) {
    const Scene* target = table_.find(t.scene);
    if (!target) {
      report(what + " leads to " + quoted(t.scene) + ", which does not exist", record);
    } else if (t.point != EntryPoint::Entry && !target->menu) {
      report(what + " enters " + quoted(t.scene) + " at its " + pointName(t.point) + ", but that scene has no menu",
             record);
    }
  }

  void checkLength(const std::string& what, const std::string& text, const void* record) {
    if (text.size() > kMaxLine)
      report(what + " " + quoted(text) + " is " + std::to_string(text.size()) + " characters long, more than " +
                 std::to_string(kMaxLine),
             record);
  }

  // The first key wins a match, so a second one equal to it can never be
  // chosen.
  void checkKeysDiffer(const Menu& menu) {
    // Each choice is compared only with those before it, so the first of a group passes: three
    // equal keys give two reports, on the second and the third.
    for (auto c = menu.choices.begin(); c != menu.choices.end(); ++c) {
      const auto same = [&](const Choice& other) {
        return menu.reads == Reads::Answer ? other.key == c->key : other.number == c->number;
      };
      if (std::any_of(menu.choices.begin(), c, same)) report("key " + quoted(c->key) + " comes twice in its menu", &*c);
    }
  }

  // A When passes both arguments down to its own steps, so an option line nested in one is
  // accepted inside the option block and reported elsewhere.
  void checkSteps(const Steps& steps, const std::string& where, bool optionBlock) {
    for (const Step& s : steps) {
      std::visit(
          [&](const auto& a) {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, step::Colour>) {
              if (a.colour < 0 || a.colour > kLastColour)
                report("colour " + std::to_string(a.colour) + " in " + where + " is not one of the colours 0 to " +
                           std::to_string(kLastColour),
                       &s);
            } else if constexpr (std::is_same_v<A, step::Locate>) {
              if (a.row < 1 || a.row > kLastRow || a.column < 1 || a.column > kLastColumn)
                report("locate " + std::to_string(a.row) + ", " + std::to_string(a.column) + " in " + where +
                           " is off the screen (rows 1 to " + std::to_string(kLastRow) + ", columns 1 to " +
                           std::to_string(kLastColumn) + ")",
                       &s);
            } else if constexpr (std::is_same_v<A, step::Line>) {
              checkLength("the line", a.text, &s);
            } else if constexpr (std::is_same_v<A, step::Option>) {
              checkLength("the option line", a.text, &s);
              if (!optionBlock) report("the option line " + quoted(a.text) + " stands outside an option block", &s);
            } else if constexpr (std::is_same_v<A, step::When>) {
              checkSteps(a.steps, where, optionBlock);
            }
          },
          s.action);
    }
  }

  const SceneTable& table_;
  std::vector<SceneTable::Fault>& out_;
  const Scene* scene_ = nullptr;
};

}  // namespace

void SceneTable::add(std::vector<Scene> scenes, const std::string& storyline) {
  scenes_.reserve(scenes_.size() + scenes.size());
  storylines_.reserve(scenes_.size() + scenes.size());
  index_.reserve(scenes_.size() + scenes.size());
  for (Scene& s : scenes) {
    // The first scene with an id stays. A later one leaves all three containers untouched, so
    // their positions keep matching.
    if (index_.contains(s.id)) {
      duplicates_.push_back(s.id);
      continue;
    }
    // This has to come before the move and the push: s.id is still intact, and the size is still
    // the new scene's position, 5 when five are stored.
    index_.emplace(s.id, scenes_.size());
    scenes_.push_back(std::move(s));
    storylines_.push_back(storyline);
  }
}

// The pointer leads into scenes_, so a later add() may leave it dangling.
const Scene* SceneTable::find(const std::string& id) const {
  const auto it = index_.find(id);
  return it == index_.end() ? nullptr : &scenes_[it->second];
}

const Scene& SceneTable::at(const std::string& id) const { return scenes_[indexOf(id)]; }

std::size_t SceneTable::indexOf(const std::string& id) const {
  const auto it = index_.find(id);
  if (it == index_.end()) throw std::out_of_range("no scene " + quoted(id));
  return it->second;
}

// A named start is returned without a lookup. With no name and no scenes, the result has an empty
// id.
Target SceneTable::start() const {
  if (!start_.scene.empty() || scenes_.empty()) return start_;
  return {scenes_.front().id, EntryPoint::Entry};
}

// The result is a reference, so a missing id needs an empty string that outlives the call.
const std::string& SceneTable::storylineOf(const std::string& id) const {
  static const std::string kNone;
  const auto it = index_.find(id);
  return it == index_.end() ? kNone : storylines_[it->second];
}

std::vector<SceneTable::Fault> SceneTable::faults() const {
  std::vector<Fault> out;
  for (const std::string& id : duplicates_) out.push_back({id + ": defined more than once"});
  Checker checker(*this, out);
  for (const Scene& s : scenes_) checker.check(s);
  return out;
}

// faults() returns a fresh list that lives until the loop ends, so its texts can be moved out.
std::vector<std::string> SceneTable::problems() const {
  std::vector<std::string> out;
  for (Fault& f : faults()) out.push_back(std::move(f.text));
  return out;
}

}  // namespace pavis
