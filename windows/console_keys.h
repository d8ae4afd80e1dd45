#pragma once
// Keys read from the console's records (ConsoleKeyDecoder), and the keys
// that come as signals. Every wait is on the console's handle and the
// events of those signals: no time is spent while nothing comes.

#include <windows.h>

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "console/key.h"
#include "console/key_source.h"
#include "windows/key_translation.h"

namespace pavis {

class ConsoleKeys : public KeySource {
 public:
  // A key that comes as a signal (Ctrl-Break, and Ctrl-C where it stays
  // one): the event that tells of it, and the key.
  struct SignalKey {
    HANDLE event;
    Key key;
  };
  ConsoleKeys(HANDLE in, SignalKey breakKey, SignalKey ctrlCKey) : in_(in), signalKeys_{breakKey, ctrlCKey} {}
  // A change of the window's size is ReadResult::Resized, on its own read.
  ReadResult read(std::vector<Key>& out, std::optional<std::chrono::milliseconds> timeout) override;
  std::chrono::milliseconds steadyTime() override;
  // Called when a read is about to wait, nothing being ready.
  void beforeWait(std::function<void()> call) { beforeWait_ = std::move(call); }

 private:
  // Takes every record waiting, appending its keys.
  bool takeRecords(std::vector<Key>& out);

  HANDLE in_;
  std::array<SignalKey, 2> signalKeys_;
  std::function<void()> beforeWait_;
  ConsoleKeyDecoder decoder_;
  bool resized_ = false;
};

}  // namespace pavis
