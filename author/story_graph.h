#pragma once
// The scene records seen as a graph: every way out of a scene, named as an
// author would name it, and the walk over steps that the checks, the
// exploration and the map share. What runs from each entry point is the
// runner's own rule (engine/scene_rules.h).

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/scene.h"
#include "engine/scene_rules.h"
#include "engine/scene_table.h"

namespace pavis::author {

// How a scene hands over to the next one.
struct Way {
  enum class Kind : std::uint8_t { key, noMatch, next };
  Kind kind = Kind::next;
  std::size_t index = 0;  // the key's or the next's place in its list
  Target to;
  friend bool operator==(const Way&, const Way&) = default;
};

// A scene with a menu leaves by its keys, then its no-match rule; one
// without by its nexts. The same from every entry point.
std::vector<Way> waysOut(const Scene& scene);

// "key S", "no match", "next", "next if pool <= 5".
std::string describeWay(const Scene& scene, const Way& way);
// "J08", "J08 menu", "J08 options".
std::string describeTarget(const Target& target);
// "pool <= 5", "answer is \"M\"".
std::string describeCondition(const Condition& condition);
const char* varName(Var v);

// An answer that matches none of the menu's keys: the empty one for
// letters, a number past the keys for the numeric menu.
std::string unmatchedAnswer(const Menu& menu);

// Calls f(action) for every step, those inside `when` steps too.
template <typename F>
void forEachAction(const Steps& steps, F&& f) {
  for (const Step& s : steps) {
    std::visit(
        [&](const auto& action) {
          f(action);
          if constexpr (std::is_same_v<std::decay_t<decltype(action)>, step::When>) forEachAction(action.steps, f);
        },
        s.action);
  }
}

// Every step list of a scene: its steps, lead lines and option block.
template <typename F>
void forEachActionOf(const Scene& scene, F&& f) {
  forEachAction(scene.steps, f);
  if (scene.menu) {
    forEachAction(scene.menu->lead, f);
    forEachAction(scene.menu->options, f);
  }
}

}  // namespace pavis::author
