#include "console/keyboard.h"

#include "console/program_end.h"

namespace pavis {

using std::chrono::milliseconds;

ReadResult Keyboard::readOnce(std::optional<milliseconds> timeout) {
  if (ended_) return ReadResult::Ended;
  std::string bytes;
  std::vector<Key> keys;
  const ReadResult result = source_.read(bytes, timeout);
  switch (result) {
    case ReadResult::Data:
      decoder_.feed(bytes, keys);
      break;
    case ReadResult::Resized:
      if (onResize_) onResize_();
      break;
    case ReadResult::Ended:
      ended_ = true;
      decoder_.feed(bytes, keys);
      decoder_.expire(keys);  // a held Esc still counts as a key
      break;
    case ReadResult::TimedOut:
      break;
  }
  queue(keys);
  return result;
}

void Keyboard::completeSequence() {
  while (decoder_.holding() && !ended_ && queueShort()) {
    const milliseconds patience = decoder_.patience();
    if (readOnce(patience) == ReadResult::TimedOut) {
      std::vector<Key> keys;
      decoder_.quiet(patience, keys);
      queue(keys);
    }
  }
}

void Keyboard::takeInReady() {
  if (!queueShort()) return;
  readOnce(milliseconds{0});
  completeSequence();
}

void Keyboard::await() {
  while (queue_.empty()) {
    if (ended_) throw InputEnded{.terminalGone = !readsLines()};
    readOnce(std::nullopt);
    completeSequence();
  }
}

void Keyboard::queue(const std::vector<Key>& keys) { queue_.insert(queue_.end(), keys.begin(), keys.end()); }

std::optional<Key> Keyboard::poll() {
  takeInReady();
  if (queue_.empty()) return std::nullopt;
  const Key key = queue_.front();
  queue_.pop_front();
  return key;
}

Key Keyboard::take() {
  await();
  const Key key = queue_.front();
  queue_.pop_front();
  return key;
}

const std::deque<Key>& Keyboard::waiting() {
  takeInReady();
  return queue_;
}

void Keyboard::discardFor(milliseconds pause) {
  const milliseconds deadline = source_.steadyTime() + pause;
  for (;;) {
    queue_.clear();
    const milliseconds left = deadline - source_.steadyTime();
    if (left <= milliseconds{0}) break;
    const ReadResult result = readOnce(left);
    if (result == ReadResult::TimedOut || result == ReadResult::Ended) break;
  }
  queue_.clear();
}

void Keyboard::discardWaiting() {
  queue_.clear();
  takeInReady();
  queue_.clear();
}

}  // namespace pavis
