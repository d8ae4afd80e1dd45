#pragma once
// The key queue: the host's keys, kept in the order typed. Every wait is
// the key source's (in the kernel, or the host's own); nothing here spins.

#include <deque>
#include <functional>
#include <optional>

#include "console/key.h"
#include "console/key_source.h"

namespace pavis {

class Keyboard {
 public:
  // The host is read only while fewer keys than this wait, so endless input
  // (a pipe that never closes) is taken in no faster than it is used.
  static constexpr std::size_t kReadAhead = 256;

  explicit Keyboard(KeySource& source) : source_(source) {}

  // Called when the host window changes size while a wait is under way.
  void onResize(std::function<void()> handler) { onResize_ = std::move(handler); }

  // The next key if one is waiting (after taking in what the host has
  // ready); never blocks.
  std::optional<Key> poll();
  // Blocks until a key is waiting, then takes it. Throws InputEnded when no
  // key can come any more.
  Key take();
  // Blocks until a key is waiting; takes nothing. Throws InputEnded when no
  // key can come any more.
  void await();
  // The keys waiting now, front first, after taking in what the host has
  // ready; never blocks.
  const std::deque<Key>& waiting();
  // Removes the front key of `waiting()`.
  void drop() { queue_.pop_front(); }
  // Discards every waiting key, those the host has ready included.
  void discardWaiting();
  // Discards every key waiting and every key that arrives until `pause` has
  // passed with none; the wait is the key source's, so a host with one
  // thread goes on drawing.
  void discardFor(std::chrono::milliseconds pause);
  // The keys come as lines of text, from a pipe or a file.
  bool readsLines() const { return source_.readsLines(); }
  bool emptyLineIsSpace() const { return source_.emptyLineIsSpace(); }

 private:
  // Reads once from the host, waiting at most `timeout` (forever without
  // one), and queues the keys read. Never reads again once the input has
  // ended.
  ReadResult readOnce(std::optional<std::chrono::milliseconds> timeout);
  // Takes in what the host has ready now, unless enough keys wait already.
  void takeInReady();
  bool queueShort() const { return queue_.size() < kReadAhead; }
  void queue(const std::vector<Key>& keys);

  KeySource& source_;
  std::deque<Key> queue_;
  std::function<void()> onResize_;
  bool ended_ = false;
};

}  // namespace pavis
