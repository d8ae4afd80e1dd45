#pragma once
// Keys read from the console one record at a time, each turned into the
// bytes a terminal would send (KeyTranslator). Every wait is on the
// console's handle and the events of the signals that are keys: no time is
// spent while nothing comes.

#include <windows.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "console/byte_io.h"
#include "console/key.h"
#include "windows/key_translation.h"

namespace pavis {

class ConsoleKeys : public ByteSource {
 public:
  // A key that comes as a signal (Ctrl-Break, and Ctrl-C where it stays
  // one): the event that tells of it, and the key.
  struct SignalKey {
    HANDLE event;
    Key key;
  };
  // `queue` takes a key that came as a signal.
  ConsoleKeys(HANDLE in, SignalKey breakKey, SignalKey ctrlCKey, std::function<void(Key)> queue)
      : in_(in), signalKeys_{breakKey, ctrlCKey}, queue_(std::move(queue)) {}
  // A change of the window's size is ReadResult::Resized, on its own read.
  ReadResult read(std::string& out, std::optional<std::chrono::milliseconds> timeout) override;
  std::chrono::milliseconds steadyTime() override;
  // Called when a read is about to wait, nothing being ready.
  void beforeWait(std::function<void()> call) { beforeWait_ = std::move(call); }

 private:
  // Takes every record waiting, appending the bytes of its keys.
  bool takeRecords(std::string& out);

  HANDLE in_;
  std::array<SignalKey, 2> signalKeys_;
  std::function<void(Key)> queue_;
  std::function<void()> beforeWait_;
  KeyTranslator translator_;
  bool resized_ = false;
};

}  // namespace pavis
