/*
 * Pools the table's own problems with the menu and flow findings, then sorts them by exact text
 * into faults and exceptions kept on purpose.
 */
#include "author/story_check.h"

#include <algorithm>

namespace pavis::author {

CheckReport checkStory(const SceneTable& story, const std::vector<IntendedException>& intended) {
  std::vector<std::string> findings = story.problems();
  for (auto* more : {menuFindings, flowFindings}) {
    const std::vector<std::string> found = more(story);
    findings.insert(findings.end(), found.begin(), found.end());
  }
  CheckReport report;
  for (const std::string& f : findings) {
    const auto it =
        std::find_if(intended.begin(), intended.end(), [&](const IntendedException& e) { return e.finding == f; });
    if (it == intended.end()) {
      report.faults.push_back(f);
    } else {
      report.kept.push_back(*it);
    }
  }
  // When a finding's wording changes, its old exception ends up here and the new wording among the
  // faults.
  for (const IntendedException& e : intended)
    if (std::find(findings.begin(), findings.end(), e.finding) == findings.end()) report.unused.push_back(e);
  return report;
}

}  // namespace pavis::author
