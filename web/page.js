'use strict';
// The page's side of the game: draws the frames the program sends (see
// web/cell_display.h), turns the keys typed on the screen into the bytes a
// terminal would send, and tells how a run ended. The program reaches it as
// `pavisPage` (see web/page_bridge.cpp).

// The PC text palette, in PC colour order.
const kPalette = [
  '#000000', '#0000aa', '#00aa00', '#00aaaa', '#aa0000', '#aa00aa', '#aa5500', '#aaaaaa',
  '#555555', '#5555ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff',
];
const kRows = 25;
const kColumns = 80;

// Keys as xterm sends them; the program's key decoder knows them all.
const kKeys = {
  Enter: '\r', Backspace: '\x7f', Tab: '\t', Escape: '\x1b',
  ArrowUp: '\x1b[A', ArrowDown: '\x1b[B', ArrowRight: '\x1b[C', ArrowLeft: '\x1b[D',
  Home: '\x1b[H', End: '\x1b[F', Insert: '\x1b[2~', Delete: '\x1b[3~',
  PageUp: '\x1b[5~', PageDown: '\x1b[6~',
};
const kCtrlKeys = {
  ArrowLeft: '\x1b[1;5D', ArrowRight: '\x1b[1;5C', Home: '\x1b[1;5H', End: '\x1b[1;5F',
  PageDown: '\x1b[6;5~', Cancel: '\x03', Pause: '\x03',  // Ctrl-Break breaks as Ctrl-C does
  '[': '\x1b', '\\': '\x1c', ']': '\x1d', '6': '\x1e', '^': '\x1e', '-': '\x1f', '_': '\x1f',
};

// The bytes for a key press, or null for a key left to the browser: the
// function keys (the game has no use for them), Alt and Meta combinations,
// Shift-Tab (focus moves on), and what the browser never hands to a page
// (Ctrl-N, Ctrl-T, Ctrl-W).
function bytesForKey(event) {
  const altGraph = event.getModifierState('AltGraph');
  const text = [...event.key].length === 1;
  if (altGraph) return text ? event.key : null;
  if (event.altKey || event.metaKey) return null;
  if (event.ctrlKey) {
    if (event.shiftKey && event.key !== '^' && event.key !== '_') return null;
    if (/^[a-z]$/i.test(event.key)) return String.fromCharCode(event.key.toLowerCase().charCodeAt(0) - 96);
    // Other keys with Ctrl are the keys themselves, as the decoder takes a
    // terminal's modified keys that have no PC scan code of their own.
    return kCtrlKeys[event.key] ?? kKeys[event.key] ?? null;
  }
  if (event.key === 'Tab' && event.shiftKey) return null;
  if (event.key in kKeys) return kKeys[event.key];
  return text ? event.key : null;
}

// The keys typed and not yet taken, and the program's wait for them.
class KeyQueue {
  constructor() {
    this.bytes = [];
    this.wake = null;
  }
  push(text) {
    this.bytes.push(...new TextEncoder().encode(text));
    if (this.wake) this.wake();
  }
  ready() {
    return this.bytes.length > 0;
  }
  clear() {
    this.bytes = [];
  }
  take(into) {
    const n = Math.min(into.length, this.bytes.length);
    into.set(this.bytes.splice(0, n));
    return n;
  }
  // Resolves at the next key, or after `timeoutMs` (never when it is -1).
  wait(timeoutMs) {
    return new Promise((resolve) => {
      const timer = timeoutMs >= 0 ? setTimeout(() => this.stopWaiting(resolve), timeoutMs) : null;
      this.wake = () => {
        clearTimeout(timer);
        this.stopWaiting(resolve);
      };
    });
  }
  stopWaiting(resolve) {
    this.wake = null;
    resolve();
  }
}

// The 25 rows as text, in runs of one attribute each, and the cursor.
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
    this.attrs = Array.from({ length: kRows }, () => new Uint8Array(kColumns).fill(7));
    this.cursorAt = null;
    this.decoder = new TextDecoder();
    this.firstDrawnAt = null;  // when the first text showed, for the tests
    document.head.append(ScreenView.colourStyles());
  }

  static colourStyles() {
    const style = document.createElement('style');
    style.textContent = kPalette.map((c, i) => `.f${i}{color:${c}}` + (i < 8 ? `.b${i}{background:${c}}` : '')).join('');
    return style;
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

  placeCursor() {
    const c = this.cursorAt;
    this.cursor.hidden = !c || !c.visible;
    if (this.cursor.hidden) return;
    this.cursor.classList.toggle('half', c.half);
    this.cursor.style.top = `${c.row - 1}em`;
    this.cursor.style.left = `${(c.column - 1) / 2}em`;
    this.cursor.style.background = kPalette[this.attrs[c.row - 1][c.column - 1] & 15];
  }

  text() {
    return this.rows.map((r) => r.textContent);
  }
}

// The PC speaker's beep: a short square wave, its sound context closed
// again so that nothing runs while the page waits.
function beep() {
  try {
    const context = new AudioContext();
    const tone = context.createOscillator();
    tone.type = 'square';
    tone.frequency.value = 800;
    const volume = context.createGain();
    volume.gain.value = 0.1;
    tone.connect(volume).connect(context.destination);
    tone.onended = () => context.close();
    tone.start();
    tone.stop(context.currentTime + 0.25);
  } catch {
    // No sound to be had: the beep is silent.
  }
}

var pavisPage = (() => {
  const screen = document.getElementById('screen');
  const view = new ScreenView(screen);
  const keys = new KeyQueue();
  const outcome = document.getElementById('outcome');
  const again = document.getElementById('again');
  const caps = document.getElementById('caps');
  let playAgain = null;

  screen.addEventListener('keydown', (event) => {
    caps.hidden = event.getModifierState('CapsLock');
    const bytes = bytesForKey(event);
    if (bytes === null) return;
    event.preventDefault();
    keys.push(bytes);
  });
  // Pasted text is typed as a terminal's bracketed paste.
  screen.addEventListener('paste', (event) => {
    event.preventDefault();
    keys.push(`\x1b[200~${event.clipboardData.getData('text')}\x1b[201~`);
  });
  // The on-screen key types without taking the focus from the screen.
  const umlaut = document.getElementById('umlaut');
  umlaut.addEventListener('mousedown', (event) => event.preventDefault());
  umlaut.addEventListener('click', () => {
    keys.push('Ä');
    screen.focus();
  });
  again.addEventListener('click', () => {
    outcome.textContent = '';
    again.hidden = true;
    keys.clear();  // what was typed between two runs belongs to neither
    screen.focus();
    if (playAgain) playAgain();
  });
  screen.focus();

  return {
    keysReady: () => (keys.ready() ? 1 : 0),
    waitForKeys: (timeoutMs) => keys.wait(timeoutMs),
    takeKeys: (into) => keys.take(into),
    showFrame: (frame) => view.draw(frame),
    showOutcome: (text, canPlayAgain) => {
      outcome.textContent = text;
      again.hidden = !canPlayAgain;
      if (canPlayAgain) again.focus();
    },
    waitForPlayAgain: () => new Promise((resolve) => {
      playAgain = () => {
        playAgain = null;
        resolve();
      };
    }),
    // For the tests and screen readers: the screen's rows as text.
    screenText: () => view.text(),
    firstDrawnAt: () => view.firstDrawnAt,
  };
})();
