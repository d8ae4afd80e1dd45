// Writes the story fuzzer's seeds and dictionary, taken from the story as
// it is: for every scene the shortest run of answers from the title screen
// that leads there (conditions taken as they may fall), one seed file each,
// and every menu key as a dictionary entry.
//
//   story_seeds SEED_DIRECTORY DICTIONARY_FILE

#include <deque>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "console/cp437.h"
#include "story/story.h"

namespace {

using namespace pavis;

// Three blanks answer up to three space-bar waits on the way, and a line
// read skips them.
std::string typed(const std::string& answer) {
  std::string bytes = "   ";
  for (const unsigned char b : answer) cp437::appendUtf8(bytes, b);
  return bytes + "\r";
}

std::string keyOf(const Menu& menu, const Choice& choice) {
  if (menu.reads == Reads::Answer) return choice.key;
  std::ostringstream number;
  number << choice.number;
  return number.str();
}

// Every scene the scene `s` can lead to, with the answer that leads there
// (empty when no answer is asked).
std::vector<std::pair<std::string, std::string>> exits(const Scene& s) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const Next& n : s.next) out.emplace_back(n.target.scene, "");
  if (!s.menu) return out;
  for (const Choice& c : s.menu->choices) out.emplace_back(c.target.scene, keyOf(*s.menu, c));
  if (s.menu->noMatch.kind == NoMatch::Kind::ContinueTo) out.emplace_back(s.menu->noMatch.target.scene, "?");
  return out;
}

std::string dictionaryEntry(const std::string& bytes) {
  std::ostringstream out;
  out << '"';
  for (const unsigned char b : bytes) {
    if (b >= 0x20 && b < 0x7F && b != '"' && b != '\\')
      out << b;
    else {
      static const char* const kHex = "0123456789abcdef";
      out << "\\x" << kHex[b >> 4] << kHex[b & 15];
    }
  }
  out << '"';
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: story_seeds SEED_DIRECTORY DICTIONARY_FILE\n";
    return 2;
  }
  std::map<std::string, Scene> scenes;
  for (auto part : {frameScreens(), storylineJ(), storylineK()})
    for (Scene& s : part) scenes.emplace(s.id, std::move(s));

  std::map<std::string, std::string> seedOf{{kTitleScreen, ""}};
  std::deque<std::string> next{kTitleScreen};
  std::set<std::string> keys;
  while (!next.empty()) {
    const std::string id = next.front();
    next.pop_front();
    const auto scene = scenes.find(id);
    if (scene == scenes.end()) continue;
    for (const auto& [target, answer] : exits(scene->second)) {
      if (!answer.empty()) keys.insert(typed(answer).substr(3));
      if (seedOf.count(target)) continue;
      seedOf[target] = seedOf[id] + (answer.empty() ? "" : typed(answer));
      next.push_back(target);
    }
  }
  int written = 0;
  for (const auto& [id, bytes] : seedOf) {
    std::string name = id;
    for (char& c : name)
      if (c == ' ') c = '_';
    std::ofstream(std::string(argv[1]) + "/" + name, std::ios::binary) << bytes << "   ";
    ++written;
  }
  std::ofstream dictionary(argv[2]);
  for (const std::string& k : keys) {
    dictionary << dictionaryEntry(k) << '\n';
    dictionary << dictionaryEntry(k.substr(0, k.size() - 1)) << '\n';
  }
  for (const char* extra : {"\x1b[D", "\x1b[C", "\x1b[3~", "\x1b[200~", "\x1b[201~", "\x03", " ", "\r"})
    dictionary << dictionaryEntry(extra) << '\n';
  std::cout << "story_seeds: " << written << " seeds, " << keys.size() << " keys\n";
  return written == static_cast<int>(scenes.size()) ? 0 : 1;
}
