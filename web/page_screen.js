'use strict';
// The screen the program draws: its frames (see web/cell_display.h) as 25
// rows of text in runs of one attribute each, the cursor, and the beep.

const kRows = 25;
const kColumns = 80;


class ScreenView {
  constructor(screen) {
    this.rows = [];
    const rows = screen.querySelector('#rows');
    for (let r = 0; r < kRows; ++r) {
      const row = document.createElement('div');
      row.className = 'row';
      row.textContent = ' '.repeat(kColumns);
      rows.append(row);
      this.rows.push(row);
    }
    this.cursor = screen.querySelector('#cursor');
    this.typing = screen.querySelector('#typing');
    this.attrs = Array.from({ length: kRows }, () => new Uint8Array(kColumns).fill(7));
    this.cursorAt = null;
    this.decoder = new TextDecoder();
    this.firstDrawnAt = null;  // when the first text showed, for the tests
  }

  // One frame: the cursor, then the rows that changed.
  draw(frame) {
    let at = 0;
    while (at < frame.length) {
      const kind = String.fromCharCode(frame[at]);
      if (kind === 'C') {
        this.cursorAt = { row: frame[at + 1], column: frame[at + 2], visible: frame[at + 3] === 1, half: frame[at + 4] === 1 };
        at += 5;
      } else if (kind === 'R') {
        const row = frame[at + 1];
        const attrs = frame.slice(at + 2, at + 2 + kColumns);
        const size = frame[at + 2 + kColumns] | (frame[at + 3 + kColumns] << 8);
        const start = at + 4 + kColumns;
        this.drawRow(row, attrs, [...this.decoder.decode(frame.subarray(start, start + size))]);
        at = start + size;
      } else if (kind === 'B') {
        beep();
        at += 1;
      } else {
        throw new Error(`unknown frame part ${frame[at]}`);
      }
    }
    this.placeCursor();
    if (this.firstDrawnAt === null && this.rows.some((r) => r.textContent.trim() !== '')) this.firstDrawnAt = performance.now();
  }

  drawRow(row, attrs, glyphs) {
    this.attrs[row - 1] = attrs;
    const runs = [];
    for (let first = 0; first < kColumns;) {
      let last = first;
      while (last + 1 < kColumns && attrs[last + 1] === attrs[first]) ++last;
      runs.push(ScreenView.run(attrs[first], glyphs.slice(first, last + 1).join('')));
      first = last + 1;
    }
    this.rows[row - 1].replaceChildren(...runs);
  }

  // A run of cells of one attribute; blinking glyphs sit in a span of their
  // own, so that only they fade and the background stays.
  static run(attr, text) {
    const span = document.createElement('span');
    span.className = `f${attr & 15} b${(attr >> 4) & 7}`;
    if (attr & 128) {
      const glyphs = document.createElement('span');
      glyphs.className = 'blink';
      glyphs.textContent = text;
      span.append(glyphs);
    } else {
      span.textContent = text;
    }
    return span;
  }

  // The cursor, and the focus holder with it, so that a soft keyboard's
  // suggestions and a narrow window's scrolling follow the typing.
  placeCursor() {
    const c = this.cursorAt;
    if (c) {
      this.typing.style.top = `${c.row - 1}em`;
      this.typing.style.left = `${Math.min(c.column, kColumns) / 2 - 0.5}em`;
    }
    this.cursor.hidden = !c || !c.visible;
    if (this.cursor.hidden) return;
    this.cursor.style.top = `${c.row - 1}em`;
    this.cursor.style.left = `${(Math.min(c.column, kColumns) - 1) / 2}em`;
    this.cursor.className = `f${this.attrs[c.row - 1][Math.min(c.column, kColumns) - 1] & 15}${c.half ? ' half' : ''}`;
  }

  // The row under a point of the page, 1-25, or null.
  rowAt(clientY) {
    const box = this.rows[0].parentElement.getBoundingClientRect();
    const row = Math.floor(((clientY - box.top) / box.height) * kRows) + 1;
    return row >= 1 && row <= kRows ? row : null;
  }

  text() {
    return this.rows.map((r) => r.textContent);
  }
}

// The PC speaker's beep: a short square wave on the page's one sound
// context, suspended again when quiet so that nothing runs while the page
// waits. The program sounds a few beeps a second at most; a beep while one
// still sounds is the same beep.

const speaker = { context: null, busyUntil: 0 };

function beep() {
  try {
    speaker.context ??= new AudioContext();
    const context = speaker.context;
    if (context.currentTime < speaker.busyUntil) return;
    if (context.state === 'suspended') context.resume();
    const tone = context.createOscillator();
    tone.type = 'square';
    tone.frequency.value = 800;
    const volume = context.createGain();
    volume.gain.value = 0.1;
    tone.connect(volume).connect(context.destination);
    speaker.busyUntil = context.currentTime + 0.25;
    tone.onended = () => {
      if (context.currentTime >= speaker.busyUntil) context.suspend();
    };
    tone.start();
    tone.stop(speaker.busyUntil);
  } catch {
    // No sound to be had: the beep is silent.
  }
}
