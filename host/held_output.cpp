/*
 * Joins small writes in one string, emptied only after the sink's write returns.
 */
#include "host/held_output.h"

namespace pavis {

void HeldOutput::write(std::string_view bytes) {
  held_ += bytes;
  if (held_.size() >= kHoldLimit) release();
}

void HeldOutput::release() {
  if (held_.empty()) return;
  sink_.write(held_);
  held_.clear();
}

}  // namespace pavis
