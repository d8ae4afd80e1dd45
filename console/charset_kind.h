#pragma once
// Which character set a terminal reads and writes: the displays write the
// glyphs in it, and the key decoder reads what is typed in it.

namespace pavis {

enum class Charset {
  Utf8,    // every glyph as itself
  Latin1,  // ISO 8859-1 (and -15): ASCII, and 0xA0-0xFF for the glyphs there
  Ascii,   // 7-bit only
};

}  // namespace pavis
