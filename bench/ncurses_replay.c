/* The bench's yardstick: screens drawn by ncurses. It reads screen states
 * from the file it is given and shows them one by one, each after a key
 * typed, as any ncurses program would: every cell put in its place, then
 * refresh(), ncurses choosing what to send (insert and delete of lines
 * allowed, as ncurses's best).
 *
 * A state: the cursor (row, column, shown: three int32), then 25 x 80
 * cells of a code point (uint32), an SGR foreground (30-37, 90-97, 39) and
 * background (40-47, 49) and blink (one byte each). */

#define _XOPEN_SOURCE_EXTENDED 1
#include <locale.h>
#include <ncursesw/curses.h>
#include <stdint.h>
#include <stdio.h>
#include <wchar.h>

enum { kRows = 25, kColumns = 80 };

struct Cell {
  uint32_t glyph;
  unsigned char foreground, background, blink;
};

static int colourOf(int sgr) {
  if (sgr >= 30 && sgr <= 37) return sgr - 30;
  if (sgr >= 90 && sgr <= 97) return sgr - 90 + 8;
  if (sgr >= 40 && sgr <= 47) return sgr - 40;
  return -1; /* 39, 49: the terminal's default */
}

/* One colour pair for each foreground and background met, made when first
 * needed: 17 foregrounds (the default first) by 9 backgrounds. */
static short pairOf(int foreground, int background) {
  static short pairs[17][9];
  static short made;
  short* pair = &pairs[colourOf(foreground) + 1][colourOf(background) + 1];
  if (*pair == 0) {
    *pair = ++made;
    init_pair(*pair, (short)colourOf(foreground), (short)colourOf(background));
  }
  return *pair;
}

static int readState(FILE* in, int cursor[3], struct Cell cells[kRows][kColumns]) {
  int32_t place[3];
  if (fread(place, sizeof place, 1, in) != 1) return 0;
  for (int i = 0; i < 3; ++i) cursor[i] = place[i];
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      unsigned char bytes[7];
      if (fread(bytes, sizeof bytes, 1, in) != 1) return 0;
      cells[r][c].glyph =
          (uint32_t)bytes[0] | (uint32_t)bytes[1] << 8 | (uint32_t)bytes[2] << 16 | (uint32_t)bytes[3] << 24;
      cells[r][c].foreground = bytes[4];
      cells[r][c].background = bytes[5];
      cells[r][c].blink = bytes[6];
    }
  return 1;
}

static void draw(const int cursor[3], struct Cell cells[kRows][kColumns]) {
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      const struct Cell* cell = &cells[r][c];
      wchar_t text[2] = {(wchar_t)cell->glyph, 0};
      cchar_t shown;
      setcchar(&shown, text, cell->blink ? A_BLINK : A_NORMAL, pairOf(cell->foreground, cell->background), NULL);
      mvadd_wch(r, c, &shown); /* the last cell reports an error, but is drawn */
    }
  curs_set(cursor[2] ? 1 : 0);
  move(cursor[0] - 1, cursor[1] - 1);
  refresh();
}

int main(int argc, char** argv) {
  static struct Cell cells[kRows][kColumns];
  int cursor[3];
  FILE* in = argc == 2 ? fopen(argv[1], "rb") : NULL;
  if (!in) {
    fprintf(stderr, "usage: ncurses_replay STATES\n");
    return 2;
  }
  setlocale(LC_ALL, "");
  initscr();
  raw();
  noecho();
  start_color();
  use_default_colors();
  idlok(stdscr, TRUE);
  while (readState(in, cursor, cells)) {
    draw(cursor, cells);
    getch();
  }
  endwin();
  fclose(in);
  return 0;
}
