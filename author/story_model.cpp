/*
 * Plays out one scene from a given situation in the ways it can go and appends the resulting
 * moves. movesFrom starts with one branch, and runSteps carries the list along, splitting it at
 * draws and dropping branches that exit; answerMenu or followNext then turns each branch left into
 * moves. The constructor gathers the answers that conditions test, so that a letter answer shrinks
 * to a class number and the answers no condition names share class 0.
 */
#include "author/story_model.h"

#include <algorithm>

#include "engine/scene_rules.h"

namespace pavis::author {

namespace {

template <typename T>
void addOnce(std::vector<T>& list, const T& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

StoryState stateOf(const Values& values) {
  StoryState s;
  for (std::size_t i = 0; i < kVarCount; ++i) s.assign(static_cast<Var>(i), values[i]);
  return s;
}

Values valuesOf(const StoryState& state) {
  Values v{};
  for (std::size_t i = 0; i < kVarCount; ++i) v[i] = state.get(static_cast<Var>(i));
  return v;
}

StoryModel::StoryModel(const SceneTable& story, PrintWatch watch)
    : story_(story), watch_(std::move(watch)), tested_{""} {
  const auto collect = [this](const Condition& c) {
    // A test of the answer goes before the variable, as in holds(). Constants are gathered only
    // for NumericAnswer, the variable a player types.
    if (c.answerIs) addOnce(tested_, *c.answerIs);
    if (!c.answerIs && c.var == Var::NumericAnswer) addOnce(testedNumbers_, c.constant);
  };
  for (const Scene& s : story.scenes()) {
    forEachActionOf(s, [&](const auto& action) {
      if constexpr (std::is_same_v<std::decay_t<decltype(action)>, step::When>) collect(action.condition);
    });
    for (const Next& n : s.next)
      if (n.condition) collect(*n.condition);
  }
}

std::string StoryModel::shown(const std::string& typed) { return typed.empty() ? "(Enter)" : typed; }

// The search skips the placeholder at index 0, which stands for "none". The class is a byte, so
// there is room for 255 tested answers.
std::uint8_t StoryModel::classOf(const std::string& answer) const {
  const auto it = std::find(tested_.begin() + 1, tested_.end(), answer);
  return it == tested_.end() ? 0 : static_cast<std::uint8_t>(it - tested_.begin());
}

bool StoryModel::holds(const Condition& c, const StoryState& state, std::uint8_t answer) const {
  if (c.answerIs) return answer != 0 && tested_[answer] == *c.answerIs;
  return state.compare(c.var, c.relation, c.constant);
}

// A draw may take every value of its range: each one is a branch of its own.
void StoryModel::runStep(const Step& step, std::uint8_t answer, std::vector<Branch>& branches) const {
  std::visit(
      [&](const auto& a) {
        using A = std::decay_t<decltype(a)>;
        if constexpr (std::is_same_v<A, step::Apply>) {
          const Effect& e = a.effect;
          if (e.op == Effect::Op::ReseedFromClock) return;  // every draw is open anyway
          // Marked before a draw splits the branches, so that the copies inherit the bit.
          for (Branch& b : branches) b.written |= bitOf(e.target);
          if (e.op != Effect::Op::AssignDraw) {
            for (Branch& b : branches) applyEffect(b.state, e);
            return;
          }
          // Two branches and a constant of 5 become ten, with the values 1 to 5 for each. A
          // constant below 1 would leave no branch at all.
          std::vector<Branch> drawn;
          for (const Branch& b : branches) {
            for (int v = 1; v <= static_cast<int>(e.constant); ++v) {
              drawn.push_back(b);
              drawn.back().state.assign(e.target, static_cast<float>(v));
            }
          }
          branches = std::move(drawn);
        } else if constexpr (std::is_same_v<A, step::When>) {
          // Each branch is tested and run alone, since earlier draws may have made the condition
          // true in one and false in another. Those that exit inside the `when` are gone from
          // `one` before it is joined on.
          std::vector<Branch> result;
          for (Branch& b : branches) {
            std::vector<Branch> one{b};
            if (holds(a.condition, b.state, answer)) runSteps(a.steps, answer, one);
            result.insert(result.end(), one.begin(), one.end());
          }
          branches = std::move(result);
        } else if constexpr (std::is_same_v<A, step::CompositeLine>) {
          if (watch_)
            for (const Branch& b : branches) watch_(a, b.state, b.written);
        } else if constexpr (std::is_same_v<A, step::WaitForSpace>) {
          for (Branch& b : branches) b.waited = true;
        } else if constexpr (std::is_same_v<A, step::Exit>) {
          for (Branch& b : branches) b.ended = true;
        }
      },
      step.action);
}

void StoryModel::runSteps(const Steps& steps, std::uint8_t answer, std::vector<Branch>& branches) const {
  for (const Step& s : steps) {
    // Ended branches go after each step, so that no later step runs for them and no move comes of
    // them.
    runStep(s, answer, branches);
    std::erase_if(branches, [](const Branch& b) { return b.ended; });
  }
}

// Every key, every tested answer that is not a key, and one answer that
// matches nothing.
std::vector<std::string> StoryModel::answersFor(const Menu& menu) const {
  // Keys come first, and addOnce keeps a tested answer that is also a key from being tried twice.
  std::vector<std::string> answers;
  for (const Choice& c : menu.choices) answers.push_back(c.key);
  if (menu.reads == Reads::Answer) {
    for (std::size_t i = 1; i < tested_.size(); ++i) addOnce(answers, tested_[i]);
  } else {
    for (const float n : testedNumbers_) addOnce(answers, std::to_string(static_cast<int>(n)));
  }
  addOnce(answers, unmatchedAnswer(menu));
  return answers;
}

void StoryModel::answerMenu(const Scene& scene, const Branch& b, std::vector<Move>& out) const {
  const Menu& menu = *scene.menu;
  const std::vector<Way> ways = waysOut(scene);
  for (const std::string& typed : answersFor(menu)) {
    // A fresh copy for each answer, so that one typed number doesn't reach the next.
    StoryState state = b.state;
    std::uint8_t answer = 0;
    if (menu.reads == Reads::Answer) {
      answer = classOf(typed);
    } else {
      // The number is set before matchingChoice is given the state. std::stof throws on text that
      // is no number, so the keys of a numeric menu must read as numbers.
      state.setAnswer(std::stof(typed));
    }
    // No match takes the last way, the no-match rule.
    const Choice* chosen = matchingChoice(menu, typed, state);
    // The choice's place in the menu, found by pointer distance, is also the place of its way.
    const Way& way = chosen ? ways[static_cast<std::size_t>(chosen - menu.choices.data())] : ways.back();
    out.push_back({way, typed, true, b.waited, b.written, {way.to, valuesOf(state), answer}});
  }
}

void StoryModel::followNext(const Scene& scene, const Branch& b, std::uint8_t answer, std::vector<Move>& out) const {
  const std::vector<Way> ways = waysOut(scene);
  // The first next whose condition holds is taken and the rest are not looked at, so their order
  // matters. If none holds, the branch adds no move.
  for (std::size_t i = 0; i < scene.next.size(); ++i) {
    const Next& n = scene.next[i];
    if (n.condition && !holds(*n.condition, b.state, answer)) continue;
    out.push_back({ways[i], "", false, b.waited, b.written, {ways[i].to, valuesOf(b.state), answer}});
    return;
  }
}

// Adds to `out` without clearing it. A target naming no scene in the table adds nothing.
void StoryModel::movesFrom(const Situation& from, std::vector<Move>& out) const {
  const Scene* scene = story_.find(from.at.scene);
  if (!scene) return;
  std::vector<Branch> branches{Branch{stateOf(from.values)}};
  // The lists run one after another on the same branches, with the answer given before this scene;
  // a new one is only read in answerMenu.
  for (const Steps* steps : stepsFrom(*scene, from.at.point)) runSteps(*steps, from.answer, branches);
  for (const Branch& b : branches) {
    if (scene->menu) {
      answerMenu(*scene, b, out);
    } else {
      followNext(*scene, b, from.answer, out);
    }
  }
}

}  // namespace pavis::author
