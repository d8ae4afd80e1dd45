#pragma once
// The key queue: keys decoded from the host input, kept in the order typed.
// Every wait blocks in the kernel; nothing here spins.

#include <deque>
#include <functional>
#include <optional>

#include "console/byte_io.h"
#include "console/key.h"
#include "console/key_decoder.h"

namespace pavis {

class Keyboard {
 public:
  // The host is read only while fewer keys than this wait, so endless input
  // (a pipe that never closes) is taken in no faster than it is used.
  static constexpr std::size_t kReadAhead = 256;

  Keyboard(ByteSource& source, KeyDecoder decoder) : source_(source), decoder_(decoder) {}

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
  bool readsLines() const { return decoder_.readsLines(); }
  bool emptyLineIsSpace() const { return decoder_.emptyLineIsSpace(); }
  // Queues a key that comes beside the bytes: a console's Ctrl-Break (and
  // Ctrl-C where it stays a signal), and the tests' keys.
  void push(Key key) { queue_.push_back(key); }

 private:
  // Reads once from the host, waiting at most `timeout` (in the kernel,
  // forever without one), and queues the keys decoded. Never reads again
  // once the input has ended.
  ReadResult readOnce(std::optional<std::chrono::milliseconds> timeout);
  // While the decoder holds part of a sequence, waits its patience for the
  // rest; then what is held expires.
  void completeSequence();
  // Takes in what the host has ready now, unless enough keys wait already.
  void takeInReady();
  bool queueShort() const { return queue_.size() < kReadAhead; }
  void queue(const std::vector<Key>& keys);

  ByteSource& source_;
  KeyDecoder decoder_;
  std::deque<Key> queue_;
  std::function<void()> onResize_;
  bool ended_ = false;
};

}  // namespace pavis
