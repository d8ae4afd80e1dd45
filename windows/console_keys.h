#pragma once
// Keys read from the console one record at a time, each turned into the
// bytes a terminal would send (KeyTranslator). Every wait is on the
// console's handle and the break signal's event: no time is spent while
// nothing comes.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "console/byte_io.h"
#include "windows/key_translation.h"

namespace pavis {

class ConsoleKeys : public ByteSource {
 public:
  // `breakEvent` is signalled when Ctrl-Break is pressed; `onBreak` then
  // queues the key.
  ConsoleKeys(HANDLE in, HANDLE breakEvent, std::function<void()> onBreak)
      : in_(in), breakEvent_(breakEvent), onBreak_(std::move(onBreak)) {}
  // A change of the window's size is ReadResult::Resized, on its own read.
  ReadResult read(std::string& out, std::optional<std::chrono::milliseconds> timeout) override;
  // Called when a read is about to wait, nothing being ready.
  void beforeWait(std::function<void()> call) { beforeWait_ = std::move(call); }

 private:
  // Takes every record waiting, appending the bytes of its keys.
  bool takeRecords(std::string& out);

  HANDLE in_;
  HANDLE breakEvent_;
  std::function<void()> onBreak_;
  std::function<void()> beforeWait_;
  KeyTranslator translator_;
  bool resized_ = false;
};

}  // namespace pavis
