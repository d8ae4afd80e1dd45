// The story as a whole: every scene reached from the title screen and
// entered at its start at least once, no loop that runs on without the
// player, and no way out but the end screen's exit.

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "author/story_check.h"
#include "author/story_graph.h"
#include "story/story.h"

namespace pavis::author {

namespace {

bool hasExit(const Scene& scene) {
  bool found = false;
  forEachActionOf(scene, [&](const auto& action) {
    if constexpr (std::is_same_v<std::decay_t<decltype(action)>, step::Exit>) found = true;
  });
  return found;
}

// A scene that runs straight on: no menu to read an answer, and no space
// wait among the steps that always run.
bool runsOn(const Scene& scene) {
  const auto waits = [](const Step& s) { return std::holds_alternative<step::WaitForSpace>(s.action); };
  return !scene.menu && std::none_of(scene.steps.begin(), scene.steps.end(), waits);
}

class FlowCheck {
 public:
  FlowCheck(const SceneTable& story, std::vector<std::string>& out) : story_(story), out_(out) {}

  void run() {
    if (!frameScreenPresent(story_.start().scene, "missing, so no run can start") ||
        !frameScreenPresent(kEndScreen, "missing, so no run can end"))
      return;
    explore();
    ends_ = leadingToTheEnd();
    for (const Scene& s : story_.scenes()) checkScene(s);
    checkLoopsWait();
  }

 private:
  void report(const std::string& id, const std::string& what) { out_.push_back(id + ": " + what); }

  bool frameScreenPresent(const std::string& id, const char* complaint) {
    if (story_.find(id)) return true;
    report(id, complaint);
    return false;
  }

  // Every scene and entry point the title screen leads to, and for each
  // scene the scenes it leads to.
  void explore() {
    std::deque<Target> queue{story_.start()};
    std::set<std::pair<std::string, EntryPoint>> seen;
    while (!queue.empty()) {
      const Target t = queue.front();
      queue.pop_front();
      if (!seen.insert({t.scene, t.point}).second) continue;
      entered_[t.scene].insert(t.point);
      const Scene* scene = story_.find(t.scene);
      if (!scene) continue;  // the start-up check names the broken link
      for (const Way& w : waysOut(*scene)) queue.push_back(w.to);
    }
    for (const Scene& s : story_.scenes())
      for (const Way& w : waysOut(s)) ledFrom_[w.to.scene].insert(s.id);
  }

  // The scenes from which the end screen can still be reached.
  std::set<std::string> leadingToTheEnd() const {
    std::set<std::string> found{kEndScreen};
    std::deque<std::string> queue{kEndScreen};
    while (!queue.empty()) {
      const auto from = ledFrom_.find(queue.front());
      queue.pop_front();
      if (from == ledFrom_.end()) continue;
      for (const std::string& id : from->second)
        if (found.insert(id).second) queue.push_back(id);
    }
    return found;
  }

  void checkScene(const Scene& s) {
    const auto reached = entered_.find(s.id);
    if (reached == entered_.end()) {
      report(s.id, "no path from the title screen reaches it");
    } else if (!reached->second.contains(EntryPoint::Entry)) {
      report(s.id, "every way in skips its start, so its own steps never run");
    }
    if (reached != entered_.end() && !ends_.contains(s.id)) report(s.id, "no path leads from it to the end screen");
    const bool isEnd = s.id == kEndScreen;
    if (hasExit(s) && !isEnd) report(s.id, "it ends the program, which only the end screen may");
    if (isEnd && !hasExit(s)) report(s.id, "it never ends the program");
  }

  // A loop of scenes that run straight on would spin for ever without the
  // player; each one is told once, from its first scene in table order.
  void checkLoopsWait() {
    std::set<std::string> told;
    for (const Scene& s : story_.scenes()) {
      if (told.contains(s.id) || !runsOn(s)) continue;
      const std::vector<std::string> loop = loopBackTo(s.id);
      if (loop.empty()) continue;
      std::string path = s.id;
      for (const std::string& id : loop) {
        path += " -> " + id;
        told.insert(id);
      }
      report(s.id, "goes round " + path + " without waiting for an answer or the space bar");
    }
  }

  // The shortest run of straight-on scenes from `start` back to it, or none.
  std::vector<std::string> loopBackTo(const std::string& start) const {
    std::map<std::string, std::string> cameFrom;
    std::deque<std::string> queue{start};
    while (!queue.empty()) {
      const std::string id = queue.front();
      queue.pop_front();
      const Scene* scene = story_.find(id);
      if (!scene || !runsOn(*scene)) continue;
      for (const Way& w : waysOut(*scene)) {
        if (w.to.scene == start) return pathTo(cameFrom, id, start);
        if (cameFrom.emplace(w.to.scene, id).second) queue.push_back(w.to.scene);
      }
    }
    return {};
  }

  static std::vector<std::string> pathTo(const std::map<std::string, std::string>& cameFrom, std::string last,
                                         const std::string& start) {
    std::vector<std::string> path{start};
    for (; last != start; last = cameFrom.at(last)) path.push_back(last);
    std::reverse(path.begin(), path.end());
    return path;
  }

  const SceneTable& story_;
  std::vector<std::string>& out_;
  std::map<std::string, std::set<EntryPoint>> entered_;
  std::map<std::string, std::set<std::string>> ledFrom_;
  std::set<std::string> ends_;
};

}  // namespace

std::vector<std::string> flowFindings(const SceneTable& story) {
  std::vector<std::string> out;
  FlowCheck(story, out).run();
  return out;
}

}  // namespace pavis::author
