/*
 * Queues keys between a key source and the code that uses them. Polling calls top the queue up
 * with a zero-wait read; blocking ones read without a timeout until it holds a key. Both go
 * through readOnce, which remembers the end of input.
 */
#include "console/keyboard.h"

#include "console/program_end.h"

namespace pavis {

using std::chrono::milliseconds;

ReadResult Keyboard::readOnce(std::optional<milliseconds> timeout) {
  if (ended_) return ReadResult::Ended;
  std::vector<Key> keys;
  const ReadResult result = source_.read(keys, timeout);
  if (result == ReadResult::Resized && onResize_) onResize_();
  if (result == ReadResult::Ended) ended_ = true;
  // Keys that arrive together with Ended still count: await throws only once the queue is empty.
  queue(keys);
  return result;
}

void Keyboard::takeInReady() {
  if (!queueShort()) return;
  readOnce(milliseconds{0});
}

void Keyboard::await() {
  while (queue_.empty()) {
    if (ended_) throw InputEnded{.terminalGone = !readsLines()};
    readOnce(std::nullopt);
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
  // The read that ended the loop may have queued keys too.
  queue_.clear();
}

void Keyboard::discardWaiting() {
  // Cleared first because takeInReady skips its read while 256 or more keys wait.
  queue_.clear();
  takeInReady();
  queue_.clear();
}

}  // namespace pavis
