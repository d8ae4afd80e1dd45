/*
 * Lists the exits of a scene and puts ways, targets and conditions into short words. Callers rely
 * on the order waysOut gives: a choice's way has the same index as the choice, and the no-match
 * way comes last. describeWay finds the record again through the way's index, so it must be given
 * the scene the way came from.
 */
#include "author/story_graph.h"

#include <algorithm>
#include <array>

namespace pavis::author {

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

// Whole numbers as they are written in the records, others as they come.
std::string number(float x) {
  // 5 gives "5", while 2.5 goes to std::to_string and gives "2.500000".
  const auto whole = static_cast<long>(x);
  if (static_cast<float>(whole) == x) return std::to_string(whole);
  return std::to_string(x);
}

}  // namespace

std::vector<Way> waysOut(const Scene& scene) {
  std::vector<Way> ways;
  if (!scene.menu) {
    for (std::size_t i = 0; i < scene.next.size(); ++i) ways.push_back({Way::Kind::next, i, scene.next[i].target});
    return ways;
  }
  const Menu& menu = *scene.menu;
  for (std::size_t i = 0; i < menu.choices.size(); ++i) ways.push_back({Way::Kind::key, i, menu.choices[i].target});
  // Added even when the menu has no choices, so a scene with a menu has at least one way out.
  ways.push_back({Way::Kind::noMatch, 0, unmatchedTarget(scene, menu)});
  return ways;
}

const char* varName(Var v) {
  // Indexed by the variable's value, so the order must be that of Var.
  static constexpr std::array<const char*, kVarCount> kNames = {
      "score", "tally", "poolStart", "draw", "pool", "flagA", "flagB", "flagC", "repeatCount", "numericAnswer"};
  return kNames[static_cast<std::size_t>(v)];
}

std::string describeCondition(const Condition& c) {
  if (c.answerIs) return "answer is " + quoted(*c.answerIs);
  static constexpr std::array<const char*, 6> kRelations = {"=", "<>", "<", ">", "<=", ">="};
  return std::string(varName(c.var)) + " " + kRelations[static_cast<std::size_t>(c.relation)] + " " +
         number(c.constant);
}

std::string describeWay(const Scene& scene, const Way& way) {
  switch (way.kind) {
    case Way::Kind::key:
      return "key " + scene.menu->choices[way.index].key;
    case Way::Kind::noMatch:
      return "no match";
    case Way::Kind::next:
      break;
  }
  const Next& n = scene.next[way.index];
  return n.condition ? "next if " + describeCondition(*n.condition) : "next";
}

std::string describeTarget(const Target& t) {
  static constexpr std::array<const char*, 3> kPoints = {"", " menu", " options"};
  return t.scene + kPoints[static_cast<std::size_t>(t.point)];
}

std::string unmatchedAnswer(const Menu& menu) {
  if (menu.reads == Reads::Answer) return "";
  // One more than the highest key: 1, 2 and 3 give "4". With no choices it stays "0".
  float past = 0;
  for (const Choice& c : menu.choices) past = std::max(past, c.number + 1);
  return number(past);
}

}  // namespace pavis::author
