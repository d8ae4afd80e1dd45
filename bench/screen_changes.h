#pragma once
// What changed on a terminal's screen, counted as a player sees it.

#include <cstddef>

#include "testkit/grid_terminal.h"

namespace bench {

// A floor under the bytes of any program that makes the same change on a
// terminal of the common ECMA-48 set (xterm, VTE, tmux, GNU screen, the
// Linux console, Windows Terminal all have it): of a blank only its
// background shows, and every way of making the change is priced at its
// least, never more than it costs:
// - rows of the scroll area move in order with their text: the whole area
//   up k rows by LF, a byte a row (the LF also reaching the row it brings
//   in), or at once for 3 (CSI n S); down min(2k, 3) (RI, CSI n T); and
//   each further place where the rows move apart 3 (IL, DL);
// - within a row the text moves left or right in order: 3 a place where it
//   moves (ICH, DCH), the blanks ICH brings in or DCH brings to the end
//   included;
// - each cell not so kept is written, its glyph's bytes, or blanked in a
//   stretch, 3 a stretch (ECH, EL), a space 1; the blanks below an erase
//   (ED) cost nothing but the 3 of a first one at the top;
// - each colour in which a glyph must be written (a row whose glyphs of
//   that colour no row before holds in it, in order), but the one in
//   force, is set once: 5 (CSI nn m);
// - rows are reached top to bottom, each from where the row above left the
//   cursor: 1 byte to the same column below (LF), else 2 at least (one byte
//   moves the cursor down or sideways, not both); within a row, a further
//   stretch to write at least 1 (HT to a tab stop, 2 with a BS after it,
//   else 3: CSI n C).
// - the cursor shown or hidden anew 6 (CSI ? 25 h), its shape changed 5.
// REP is left out: GNU screen and the Linux console lack it.
std::size_t floorBytes(const pavis::testing::GridTerminal& before, const pavis::testing::GridTerminal& after);

}  // namespace bench
