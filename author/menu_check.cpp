// Each menu on its own: the key written in every option line, a line for
// every key, and a prompt that lists the keys as the option lines write
// them.

#include <algorithm>
#include <optional>

#include "author/story_check.h"
#include "author/story_graph.h"

namespace pavis::author {

namespace {

// Puts keys and prompts in quotes, so that blanks at their ends show in a report.
std::string quoted(const std::string& s) { return "\"" + s + "\""; }

bool contains(const std::vector<std::string>& list, const std::string& s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// The key an option line begins with: " K = label", the "=" perhaps pushed
// right by blanks to line up with longer keys.
std::optional<std::string> writtenKey(const std::string& text) {
  // For " J  = Jump", end is 2 and equals is 4, so the key is the one character from 1: "J". An
  // end of 1 means a second leading blank and thus no key.
  if (text.size() < 2 || text[0] != ' ') return std::nullopt;
  const std::size_t end = text.find(' ', 1);
  if (end == std::string::npos || end == 1) return std::nullopt;
  const std::size_t equals = text.find_first_not_of(' ', end);
  if (equals == std::string::npos || text.compare(equals, 2, "= ") != 0) return std::nullopt;
  return text.substr(1, end - 1);
}

// The keys a prompt lists: " ( J, K, R ) : ".
std::optional<std::vector<std::string>> listedKeys(const std::string& prompt) {
  const std::string open = " ( ", close = " ) : ";
  // The length test comes first because the subtractions below would wrap round on a shorter
  // prompt. It also refuses " ( ) : ", 7 characters long, where opening and closing would share a
  // blank.
  if (prompt.size() < open.size() + close.size() || prompt.compare(0, open.size(), open) != 0 ||
      prompt.compare(prompt.size() - close.size(), close.size(), close) != 0)
    return std::nullopt;
  const std::string inside = prompt.substr(open.size(), prompt.size() - open.size() - close.size());
  std::vector<std::string> keys;
  for (std::size_t from = 0;;) {
    const std::size_t comma = inside.find(", ", from);
    // In "J, K, R" the keys start at 0, 3 and 6. After the last comma the count runs past the end
    // and substr stops at the end of the text. An empty list gives one empty key.
    keys.push_back(inside.substr(from, comma - from));
    if (comma == std::string::npos) return keys;
    from = comma + 2;
  }
}

class MenuCheck {
 public:
  // The scene must have a menu, since it is dereferenced here. Scene and findings are held by
  // reference and must outlive the check.
  MenuCheck(const Scene& scene, std::vector<std::string>& out) : scene_(scene), menu_(*scene.menu), out_(out) {
    for (const Choice& c : menu_.choices) keys_.push_back(c.key);
  }

  void run() {
    checkOptionLines();
    if (!menu_.prompt.empty()) checkPrompt();  // an empty prompt lists nothing
  }

 private:
  void report(const std::string& what) { out_.push_back(scene_.id + ": " + what); }

  void checkOptionLines() {
    std::vector<std::string> offered;
    forEachAction(menu_.options, [&](const auto& action) {
      if constexpr (std::is_same_v<std::decay_t<decltype(action)>, step::Option>) {
        // Recorded by the option's key field, not its text, so a line with the wrong letter
        // written still counts as present for its key.
        offered.push_back(action.key);
        checkOptionLine(action);
      }
    });
    for (const std::string& k : keys_)
      if (!contains(offered, k)) report("key " + quoted(k) + " has no option line");
  }

  void checkOptionLine(const step::Option& option) {
    const std::string forKey = "the option line for key " + quoted(option.key);
    const std::optional<std::string> written = writtenKey(option.text);
    if (!written) {
      report(forKey + " does not begin \" " + option.key + " = \"");
    } else if (*written != option.key) {
      report(forKey + " says " + quoted(*written));
    }
    // Independent of the text check above, so one line can give two findings.
    if (!contains(keys_, option.key)) report(forKey + " offers a key its menu does not have");
  }

  void checkPrompt() {
    const std::optional<std::vector<std::string>> listed = listedKeys(menu_.prompt);
    if (!listed) {
      report("the prompt " + quoted(menu_.prompt) + " does not read \" ( keys ) : \"");
      // Without a readable list there is nothing to compare, and the loops below dereference it.
      return;
    }
    // Compared both ways by membership alone, so the order of the keys in the prompt does not
    // matter.
    for (const std::string& k : *listed)
      if (!contains(keys_, k)) report("the prompt lists " + quoted(k) + ", which is not a key");
    for (const std::string& k : keys_)
      if (!contains(*listed, k)) report("the prompt does not list key " + quoted(k));
  }

  const Scene& scene_;
  const Menu& menu_;
  std::vector<std::string>& out_;
  std::vector<std::string> keys_;
};

}  // namespace

// Findings follow table order, and within a scene the option lines come before the prompt.
std::vector<std::string> menuFindings(const SceneTable& story) {
  std::vector<std::string> out;
  for (const Scene& s : story.scenes())
    if (s.menu) MenuCheck(s, out).run();
  return out;
}

}  // namespace pavis::author
