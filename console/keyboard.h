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
  Keyboard(ByteSource& source, KeyDecoder decoder) : source_(source), decoder_(decoder) {}

  // Called when the host window changes size while a wait is under way.
  void onResize(std::function<void()> handler) { onResize_ = std::move(handler); }

  // The next key if one is waiting (after taking in what the host has
  // ready); never blocks.
  std::optional<Key> poll();
  // Blocks until a key is waiting, then takes it. Throws InputEnded when no
  // key can come any more.
  Key take();
  // Blocks until a key is waiting; takes nothing.
  void await();
  // The keys waiting now, front first, after taking in what the host has
  // ready; never blocks.
  const std::deque<Key>& waiting();
  // Removes the front key of `waiting()`.
  void drop() { queue_.pop_front(); }
  // Discards every waiting key, those the host has ready included.
  void discardWaiting();

 private:
  // Reads once from the host; waits at most `timeout` (forever if empty).
  // Returns false when the input has ended.
  bool fill(std::optional<std::chrono::milliseconds> timeout);

  ByteSource& source_;
  KeyDecoder decoder_;
  std::deque<Key> queue_;
  std::function<void()> onResize_;
  bool ended_ = false;
};

}  // namespace pavis
