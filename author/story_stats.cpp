#include "author/story_stats.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "author/story_graph.h"

namespace pavis::author {

namespace {

// A word has a letter or a digit in it; the "=" of an option line is none.
std::size_t wordsIn(const std::string& text) {
  const auto letterOrDigit = [](unsigned char c) { return std::isalnum(c) != 0 || c >= 0x80; };
  std::istringstream in(text);
  std::size_t n = 0;
  for (std::string word; in >> word;) n += std::any_of(word.begin(), word.end(), letterOrDigit) ? 1 : 0;
  return n;
}

// Lines as the player reads them: text lines, option lines and composite
// lines, each counted once whatever its condition; blank lines are not.
void count(const Scene& scene, StorylineSize& size) {
  ++size.scenes;
  if (scene.menu) {
    ++size.menus;
    size.keys += scene.menu->choices.size();
  }
  forEachActionOf(scene, [&](const auto& a) {
    using A = std::decay_t<decltype(a)>;
    if constexpr (std::is_same_v<A, step::Line> || std::is_same_v<A, step::Option>) {
      ++size.lines;
      size.words += wordsIn(a.text);
    } else if constexpr (std::is_same_v<A, step::CompositeLine>) {
      ++size.lines;
      size.words += wordsIn(a.first) + a.parts.size();  // each value reads as one word
      for (const auto& part : a.parts) size.words += wordsIn(part.second);
    }
  });
}

}  // namespace

std::map<std::string, StorylineSize> storylineSizes(const SceneTable& story) {
  std::map<std::string, StorylineSize> sizes;
  for (const Scene& s : story.scenes()) count(s, sizes[story.storylineOf(s.id)]);
  return sizes;
}

}  // namespace pavis::author
