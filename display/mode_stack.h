#pragma once
// Terminal modes switched on for the run, each remembered with the bytes that
// switch it back. Undoing replays them newest first, so the terminal leaves
// each mode in the reverse of the order it entered them.

#include <string>
#include <string_view>
#include <vector>

namespace pavis {

class ModeStack {
 public:
  // Appends `on` to `out` and remembers `undo`.
  void push(std::string& out, std::string_view on, std::string_view undo) {
    out += on;
    ons_ += on;
    undos_.emplace_back(undo);
  }

  // The bytes that switch every mode on again, oldest first, after the
  // terminal was given back for a while (the process stopped).
  const std::string& redoBytes() const { return ons_; }

  // The bytes that undo every mode, newest first; the stack is kept.
  std::string undoBytes() const {
    std::string bytes;
    for (auto it = undos_.rbegin(); it != undos_.rend(); ++it) bytes += *it;
    return bytes;
  }

  // The same bytes, and the stack is emptied.
  std::string popAll() {
    std::string bytes = undoBytes();
    undos_.clear();
    ons_.clear();
    return bytes;
  }

 private:
  std::vector<std::string> undos_;
  std::string ons_;
};

}  // namespace pavis
