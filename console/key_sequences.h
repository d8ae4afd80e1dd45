#pragma once
// The escape sequences that terminals send for the cursor, editing and
// function keys, and the PC scan codes they stand for.

#include <optional>
#include <string_view>

#include "console/key.h"

namespace pavis {

// The key of one complete escape sequence (`seq` starts with the Esc byte),
// or nothing for a sequence no key sends. A modified form of a known key
// that has no PC scan code of its own (Shift-Up, Alt-Del, Ctrl-Up...) is
// the unmodified key.
std::optional<Key> keyForSequence(std::string_view seq);

}  // namespace pavis
