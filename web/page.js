'use strict';
// The page's side of the game: draws the frames the program sends (see
// web/cell_display.h), turns what the player types, taps and pastes into the
// bytes a terminal would send, tells screen readers what the game prints,
// keeps the run so that a reload plays it back, and tells how a run ended.
// The program reaches it as `pavisPage` (see web/page_bridge.cpp).

const kRows = 25;
const kColumns = 80;
const kSaveKey = 'pavis3-run';
const kBrightKey = 'pavis3-bright';

// ---------------------------------------------------------------------------
// Keys: every way of typing ends here, as the bytes an xterm would send;
// the program's key decoder knows them all.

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
// The on-screen keys, by their data-key.
const kButtonKeys = {
  Enter: '\r', Space: ' ', Backspace: '\x7f', Left: '\x1b[D', Right: '\x1b[C',
  Umlaut: 'Ä', Esc: '\x1b', Break: '\x03',
};
// Ctrl-U empties the line as Esc does, and no letter after it can make it
// the start of an escape sequence.
const kEmptyLine = '\x15';
// What soft keyboards and input methods ask of the text field, as keys.
const kInputKeys = {
  insertLineBreak: '\r', insertParagraph: '\r',
  deleteContentBackward: '\x7f', deleteContentForward: '\x1b[3~',
  deleteWordBackward: '\x7f',
};

const Keys = {
  // The bytes for a key press, or null for a key left to the browser: the
  // function keys (the game has no use for them), Alt and Meta combinations,
  // Tab and Shift-Tab (focus moves on), copy with a selection, paste, what
  // the browser never hands to a page (Ctrl-N, Ctrl-T, Ctrl-W), and what an
  // input method is composing.
  forKeyDown(event) {
    if (event.isComposing || event.keyCode === 229) return null;
    const altGraph = event.getModifierState('AltGraph');
    const text = [...event.key].length === 1;
    if (altGraph) return text ? event.key : null;
    if (event.altKey || event.metaKey) return null;
    if (event.key === 'Tab') return null;
    if (event.key === 'Insert' && event.shiftKey) return null;  // paste
    if (event.ctrlKey) {
      const letter = event.key.toLowerCase();
      if (letter === 'v' || letter === 'insert') return null;  // paste, and Ctrl-Insert copies
      if (letter === 'c' && Keys.hasSelection()) return null;   // copy
      if (event.shiftKey && event.key !== '^' && event.key !== '_') return null;
      if (/^[a-z]$/.test(letter)) return String.fromCharCode(letter.charCodeAt(0) - 96);
      // Other keys with Ctrl are the keys themselves, as the decoder takes a
      // terminal's modified keys that have no PC scan code of their own.
      return kCtrlKeys[event.key] ?? kKeys[event.key] ?? null;
    }
    if (event.key in kKeys) return kKeys[event.key];
    return text ? event.key : null;
  },
  // Text from a soft keyboard, an input method or a dead key, as typed.
  forText(text) {
    return text.replace(/\r?\n/g, '\r');
  },
  // An edit the text field was asked to make, or null for one the page
  // leaves alone (a composition in progress, a paste: its own event).
  forInput(inputType, data) {
    if (inputType === 'insertText' || inputType === 'insertReplacementText') return Keys.forText(data ?? '');
    return kInputKeys[inputType] ?? null;
  },
  // A paste, as a terminal's bracketed paste: its line ends are text and
  // end no answer.
  forPaste(text) {
    return `\x1b[200~${text}\x1b[201~`;
  },
  forButton(name) {
    return kButtonKeys[name] ?? null;
  },
  // A tapped option line: its key replaces the answer.
  forOption(key) {
    return kEmptyLine + key;
  },
  hasSelection() {
    const selection = document.getSelection();
    return selection !== null && !selection.isCollapsed && selection.toString() !== '';
  },
};

// An option line as the menus print it (" J = Join Ville"): its key.
function optionKey(line) {
  return /^ ?(\S{1,8}) = \S/.exec(line)?.[1] ?? null;
}

// ---------------------------------------------------------------------------
// The keys typed and not yet taken, and the program's wait for them.

class KeyQueue {
  constructor() {
    this.chunks = [];  // Uint8Arrays; the first one read from `at`
    this.at = 0;
    this.wake = null;
  }
  push(text) {
    if (text === '') return;
    this.chunks.push(new TextEncoder().encode(text));
    if (this.wake) this.wake();
  }
  ready() {
    return this.chunks.length > 0;
  }
  clear() {
    this.chunks = [];
    this.at = 0;
  }
  take(into) {
    let n = 0;
    while (n < into.length && this.chunks.length > 0) {
      const chunk = this.chunks[0];
      const part = chunk.subarray(this.at, this.at + into.length - n);
      into.set(part, n);
      n += part.length;
      this.at += part.length;
      if (this.at === chunk.length) {
        this.chunks.shift();
        this.at = 0;
      }
    }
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

// ---------------------------------------------------------------------------
// The run as it went: what each read of keys returned (the bytes, or 0 for
// a wait that timed out) and each time of day read, in order. The program is
// the same for the same answers to the same questions, so giving them again
// after a reload brings back the same screen. Saved in the browser after
// every answer, with the build it belongs to.

class RunLog {
  constructor(build) {
    this.build = build;
    this.reads = [];
    this.clock = [];
    this.replayReads = [];
    this.replayClock = [];
    this.saved = 0;
  }
  // A saved run of this build, to play back; a word for the player when one
  // of another build had to be dropped.
  restore() {
    let saved = null;
    try {
      saved = JSON.parse(localStorage.getItem(kSaveKey));
    } catch {
      saved = null;
    }
    if (!saved) return null;
    if (saved.build !== this.build || !Array.isArray(saved.reads) || !Array.isArray(saved.clock)) {
      this.forget();
      return 'The story has changed since your last visit, so your saved game could not go on: a new one begins.';
    }
    this.replayReads = saved.reads;
    this.replayClock = saved.clock;
    return null;
  }
  replaying() {
    return this.replayReads.length > 0;
  }
  nextRead() {
    const read = this.replayReads.shift();
    this.reads.push(read);
    return read;
  }
  noteRead(read) {
    this.reads.push(read);
  }
  timeOfDay(read) {
    const time = this.replayClock.length > 0 ? this.replayClock.shift() : read();
    this.clock.push(time);
    return time;
  }
  save() {
    if (this.saved === this.reads.length) return;
    this.saved = this.reads.length;
    try {
      localStorage.setItem(kSaveKey, JSON.stringify({ build: this.build, reads: this.reads, clock: this.clock }));
    } catch {
      // No storage (private mode, full): the run goes on unsaved.
    }
  }
  forget() {
    this.reads = [];
    this.clock = [];
    this.replayReads = [];
    this.replayClock = [];
    this.saved = 0;
    try {
      localStorage.removeItem(kSaveKey);
    } catch {
      // Nothing was stored.
    }
  }
}

// Bytes as a string of code units 0-255, and back, for the saved run.
const bytesToText = (bytes) => String.fromCharCode(...bytes);
const textToBytes = (text) => Uint8Array.from(text, (c) => c.charCodeAt(0));

function hundredthsSinceMidnight() {
  const now = new Date();
  return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 100 + Math.floor(now.getMilliseconds() / 10);
}

// ---------------------------------------------------------------------------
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

// ---------------------------------------------------------------------------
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

// ---------------------------------------------------------------------------
// What screen readers are told: the plain transcript as the program writes
// it, each piece (the lines printed since the last wait, and the prompt) in
// a block of its own, one line a line, without blank lines or padding. The
// title and info screens are in Finnish: the first piece after each clear
// of the screen, until the run has gone past them (a piece that follows no
// clear), is marked so.

class Teller {
  constructor(told, echo) {
    this.told = told;
    this.echo = echo;
    this.whole = '';          // the transcript of the run so far
    this.afterClear = true;   // the run starts on a cleared screen
    this.pastFinnish = false;
    this.prompt = '';         // the last piece's unfinished line
  }
  tell(text) {
    this.whole += text;
    const cleared = text.includes('\f');
    const finnish = !this.pastFinnish && (this.afterClear || cleared);
    if (!finnish) this.pastFinnish = true;
    this.afterClear = false;
    const lines = text.split(/[\n\f]/);
    this.prompt = lines[lines.length - 1];
    const block = document.createElement('div');
    if (finnish) block.lang = 'fi';
    for (const line of lines) {
      const words = line.trim().replace(/ +/g, ' ');
      if (words === '') continue;
      const div = document.createElement('div');
      div.textContent = words;
      block.append(div);
    }
    if (block.childElementCount > 0) this.told.append(block);
  }
  // The line being typed, after its prompt.
  echoLine(rowText) {
    const prompt = this.prompt.trimEnd();
    const typed = rowText.startsWith(prompt) ? rowText.slice(prompt.length).trim() : rowText.trim();
    if (this.echo.textContent !== typed) this.echo.textContent = typed;
  }
  clear() {
    this.told.replaceChildren();
    this.echo.textContent = '';
    this.whole = '';
    this.afterClear = true;
    this.pastFinnish = false;
    this.prompt = '';
  }
}

// ---------------------------------------------------------------------------

var Module;  // the program's loader reads its settings from here

var pavisPage = (() => {
  const byId = (id) => document.getElementById(id);
  const screen = byId('screen');
  const typing = byId('typing');
  const hint = byId('hint');
  const view = new ScreenView(screen);
  const keys = new KeyQueue();
  const teller = new Teller(byId('told'), byId('echo'));
  const build = document.querySelector('meta[name="pavis3-build"]').content;
  const log = new RunLog(build);
  const outcome = byId('outcome');
  const again = byId('again');
  const caps = byId('caps');
  let playAgain = null;
  let lastTapped = null;  // the option line tapped last, to send on a second tap

  const focusScreen = () => typing.focus({ preventScroll: true });
  const type = (bytes) => {
    if (bytes === null) return;
    lastTapped = null;
    keys.push(bytes);
  };

  // Keys pressed anywhere the browser has no use for them go to the game:
  // the first key typed before the screen had the focus is not lost.
  document.addEventListener('keydown', (event) => {
    const away = event.target === document.body || event.target === document.documentElement;
    if (!screen.contains(event.target) && !away) return;
    caps.hidden = event.getModifierState('CapsLock');
    const bytes = Keys.forKeyDown(event);
    if (bytes === null) return;
    event.preventDefault();
    if (away) focusScreen();
    type(bytes);
  });
  // A soft keyboard, an input method, a dead key: their text as typed keys.
  // The field is kept holding one blank, so that a keyboard always has
  // something to delete and sends Backspace.
  const keepOneBlank = () => {
    typing.value = ' ';
    typing.setSelectionRange(1, 1);
  };
  typing.addEventListener('beforeinput', (event) => {
    if (event.inputType === 'insertCompositionText' || event.inputType === 'insertFromPaste') return;
    const bytes = Keys.forInput(event.inputType, event.data);
    event.preventDefault();
    type(bytes);
  });
  typing.addEventListener('compositionend', (event) => {
    type(Keys.forText(event.data ?? ''));
    keepOneBlank();
  });
  typing.addEventListener('input', (event) => {
    if (!event.isComposing) keepOneBlank();
  });
  keepOneBlank();
  screen.addEventListener('paste', (event) => {
    event.preventDefault();
    type(Keys.forPaste(event.clipboardData.getData('text')));
  });
  // A click gives the screen the focus, unless it ended a selection; a tap
  // on an option line puts its key in the answer, a second tap sends it.
  screen.addEventListener('click', (event) => {
    // A touch selects by a long press, which ends in no click; the word a
    // quick second tap may select is no selection the player asked for.
    if (event.pointerType === 'touch') document.getSelection()?.removeAllRanges();
    if (Keys.hasSelection()) return;
    focusScreen();
    const row = view.rowAt(event.clientY);
    const key = row && optionKey(view.rows[row - 1].textContent);
    if (key === null || key === undefined) return;
    if (lastTapped === row) {
      type(kKeys.Enter);
    } else {
      type(Keys.forOption(key));
      lastTapped = row;
    }
  });
  // The on-screen keys type without taking the focus from the screen.
  for (const button of document.querySelectorAll('[data-key]')) {
    button.addEventListener('mousedown', (event) => event.preventDefault());
    button.addEventListener('click', () => {
      type(Keys.forButton(button.dataset.key));
      focusScreen();
    });
  }
  // Tab and Shift-Tab leave the screen for the controls; the page says how
  // to come back.
  let leftByTab = false;
  document.addEventListener('keydown', (event) => {
    if (event.key === 'Tab') leftByTab = screen.contains(document.activeElement);
  }, true);
  screen.addEventListener('focusout', (event) => {
    if (screen.contains(event.relatedTarget)) return;
    hint.textContent = leftByTab
      ? 'You left the game screen: Shift+Tab, a click or a tap brings you back'
      : 'Click or tap the screen to play';
    leftByTab = false;
  });

  again.addEventListener('click', () => {
    screen.classList.remove('over');
    outcome.textContent = '';
    again.hidden = true;
    keys.clear();  // what was typed between two runs belongs to neither
    focusScreen();
    if (playAgain) playAgain();
  });
  byId('new-game').addEventListener('click', () => {
    log.forget();
    location.reload();
  });
  setUpBrightColours(byId('bright'));
  setUpTranscript(teller);
  followVisualViewport();

  // The program's loader: a failure to fetch or start it is said, with a
  // way to try again.
  const loading = byId('loading');
  const fail = (what) => {
    loading.hidden = true;
    screen.hidden = true;
    byId('failure-text').textContent = `The game could not start: ${what}. Check the connection and try again.`;
    byId('failure').hidden = false;
  };
  byId('retry').addEventListener('click', () => location.reload());
  Module = { onAbort: (what) => fail(String(what ?? 'it stopped')) };
  // A loader whose fetch fails may say so only as a rejected promise.
  addEventListener('unhandledrejection', (event) => {
    if (view.firstDrawnAt === null) fail(String(event.reason?.message ?? event.reason));
  });
  if (typeof WebAssembly !== 'object') {
    fail('this browser has no WebAssembly');
  } else {
    const program = document.createElement('script');
    program.src = 'pavis3.js';
    program.onerror = () => fail('its program did not load');
    document.body.append(program);
  }
  const dropped = log.restore();
  if (dropped) outcome.textContent = dropped;
  if (log.replaying()) byId('told').setAttribute('aria-live', 'off');
  focusScreen();
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
  }

  // One read of keys: the next one of a saved run while it lasts, then the
  // player's. -1 for a wait that ran out.
  async function readKeys(into, timeoutMs) {
    if (log.replaying()) {
      const read = log.nextRead();
      if (!log.replaying()) byId('told').setAttribute('aria-live', 'polite');
      if (read === 0) return -1;
      const bytes = textToBytes(read);
      into.set(bytes);
      return bytes.length;
    }
    if (!keys.ready() && timeoutMs !== 0) {
      log.save();  // the program has taken every answer so far
      await keys.wait(timeoutMs);
    }
    if (!keys.ready()) {
      log.noteRead(0);
      return -1;
    }
    const n = keys.take(into);
    log.noteRead(bytesToText(into.subarray(0, n)));
    return n;
  }

  return {
    readKeys,
    timeOfDay: () => log.timeOfDay(hundredthsSinceMidnight),
    showFrame: (frame) => {
      view.draw(frame);
      loading.hidden = true;
      const c = view.cursorAt;
      if (c && c.visible) teller.echoLine(view.rows[c.row - 1].textContent.trimEnd());
      if (c && document.activeElement === typing) view.cursor.scrollIntoView?.({ block: 'nearest', inline: 'nearest' });
    },
    showText: (text) => teller.tell(text),
    showOutcome: (text, canPlayAgain) => {
      log.forget();  // an ended run is not played back
      screen.classList.add('over');
      outcome.textContent = text;
      again.hidden = !canPlayAgain;
      if (canPlayAgain) again.focus();
    },
    waitForPlayAgain: () => new Promise((resolve) => {
      playAgain = () => {
        playAgain = null;
        teller.clear();
        resolve();
      };
    }),
    // For the tests: the screen's rows as text, the transcript so far,
    // whether the program has taken every key and waits for more.
    screenText: () => view.text(),
    idle: () => keys.wake !== null && !keys.ready(),
    transcript: () => teller.whole,
    firstDrawnAt: () => view.firstDrawnAt,
  };
})();

// "Brighter colours": off unless the player switched it on, remembered.
function setUpBrightColours(box) {
  const apply = () => document.documentElement.classList.toggle('bright', box.checked);
  try {
    box.checked = localStorage.getItem(kBrightKey) === 'on';
  } catch {
    box.checked = false;
  }
  apply();
  box.addEventListener('change', () => {
    apply();
    try {
      localStorage.setItem(kBrightKey, box.checked ? 'on' : 'off');
    } catch {
      // Not remembered; it still applies now.
    }
  });
}

// "Transcript": the run so far as text to scroll through, and to download.
function setUpTranscript(teller) {
  const dialog = document.getElementById('transcript');
  const text = document.getElementById('transcript-text');
  const download = document.getElementById('transcript-download');
  let url = null;
  document.getElementById('show-transcript').addEventListener('click', () => {
    text.textContent = teller.whole.replaceAll('\f', '\n');
    if (url) URL.revokeObjectURL(url);
    url = URL.createObjectURL(new Blob([teller.whole], { type: 'text/plain;charset=utf-8' }));
    download.href = url;
    dialog.showModal();
    text.scrollTop = text.scrollHeight;
  });
  document.getElementById('transcript-close').addEventListener('click', () => dialog.close());
}

// On a phone the soft keyboard takes the lower part of the window: the page
// lays itself out in the part that is left, the visual viewport.
function followVisualViewport() {
  const viewport = window.visualViewport;
  if (!viewport) return;
  const main = document.querySelector('main');
  const fit = () => main.style.setProperty('--view-height', `${viewport.height}px`);
  viewport.addEventListener('resize', fit);
  fit();
}
