'use strict';
// Keys: every way of typing ends here, as the keys the program takes. A key
// is a pair: a character with its Unicode code point (below 32 the control
// key itself, 13 Enter, 27 Esc), an extended key with its PC scan code, or
// Ctrl-Break. The program turns a character into its code page 437 byte.

const kCharacter = 0, kExtended = 1, kBreak = 2;
const character = (c) => [kCharacter, c.codePointAt(0)];
const extended = (scanCode) => [kExtended, scanCode];
const kCtrlBreak = [kBreak, 0];
// The PC scan codes of the keys the page sends.
const kScan = {
  Home: 71, Up: 72, PgUp: 73, Left: 75, Right: 77, End: 79, Down: 80, PgDn: 81, Ins: 82, Del: 83,
  CtrlLeft: 115, CtrlRight: 116, CtrlEnd: 117, CtrlPgDn: 118, CtrlHome: 119,
};
const kEnter = character('\r');
const kBackspace = character('\b');
const kEsc = character('\x1b');

const kKeys = {
  Enter: kEnter, Backspace: kBackspace, Escape: kEsc,
  ArrowUp: extended(kScan.Up), ArrowDown: extended(kScan.Down),
  ArrowRight: extended(kScan.Right), ArrowLeft: extended(kScan.Left),
  Home: extended(kScan.Home), End: extended(kScan.End),
  PageUp: extended(kScan.PgUp), PageDown: extended(kScan.PgDn),
  Insert: extended(kScan.Ins), Delete: extended(kScan.Del),
};
const kCtrlKeys = {
  ArrowLeft: extended(kScan.CtrlLeft), ArrowRight: extended(kScan.CtrlRight),
  Home: extended(kScan.CtrlHome), End: extended(kScan.CtrlEnd), PageDown: extended(kScan.CtrlPgDn),
  Cancel: kCtrlBreak, Pause: kCtrlBreak,  // the browser's names for Ctrl-Break
  '[': kEsc, '\\': character('\x1c'), ']': character('\x1d'), '6': character('\x1e'), '^': character('\x1e'),
  '-': character('\x1f'), '_': character('\x1f'),
};
// The on-screen keys, by their data-key.
const kButtonKeys = {
  Enter: kEnter, Space: character(' '), Backspace: kBackspace, Left: extended(kScan.Left),
  Right: extended(kScan.Right), Umlaut: character('Ä'), Esc: kEsc,
  Break: character('\x03'),  // labelled Ctrl-C
};
// Ctrl-U empties the line as Esc does.
const kEmptyLine = character('\x15');
// What soft keyboards and input methods ask of the text field, as keys.
const kInputKeys = {
  insertLineBreak: kEnter, insertParagraph: kEnter,
  deleteContentBackward: kBackspace, deleteContentForward: extended(kScan.Del),
  deleteWordBackward: kBackspace,
};
// The characters of `text` as keys.
const characters = (text) => Array.from(text, character);
// One key as a list of keys, or null.
const one = (key) => (key === undefined || key === null ? null : [key]);

const Keys = {
  // The keys of a key press, or null for a key left to the browser: the
  // function keys (the game has no use for them), Alt and Meta combinations,
  // Tab and Shift-Tab (focus moves on), copy with a selection, paste, what
  // the browser never hands to a page (Ctrl-N, Ctrl-T, Ctrl-W), and what an
  // input method is composing.
  forKeyDown(event) {
    if (event.isComposing || event.keyCode === 229) return null;
    const altGraph = event.getModifierState('AltGraph');
    const text = [...event.key].length === 1;
    if (altGraph) return text ? characters(event.key) : null;
    if (event.altKey || event.metaKey) return null;
    if (event.key === 'Tab') return null;
    if (event.key === 'Insert' && event.shiftKey) return null;  // paste
    if (event.ctrlKey) {
      const letter = event.key.toLowerCase();
      if (letter === 'v' || letter === 'insert') return null;  // paste, and Ctrl-Insert copies
      if (letter === 'c' && Keys.hasSelection()) return null;   // copy
      if (event.shiftKey && event.key !== '^' && event.key !== '_') return null;
      if (/^[a-z]$/.test(letter)) return [[kCharacter, letter.charCodeAt(0) - 96]];
      // Other keys with Ctrl that have no PC key of their own are the keys
      // themselves (Ctrl-Up is Up).
      return one(kCtrlKeys[event.key] ?? kKeys[event.key]);
    }
    if (event.key in kKeys) return [kKeys[event.key]];
    return text ? characters(event.key) : null;
  },
  // Text from a soft keyboard, an input method or a dead key, as typed.
  forText(text) {
    return characters(text.replace(/\r?\n/g, '\r'));
  },
  // An edit the text field was asked to make, or null for one the page
  // leaves alone (a composition in progress, a paste: its own event).
  forInput(inputType, data) {
    if (inputType === 'insertText' || inputType === 'insertReplacementText') return Keys.forText(data ?? '');
    return one(kInputKeys[inputType]);
  },
  // A paste is typed as its text: its line ends and other control
  // characters are dropped, so that none of them ends the answer or acts
  // as a key.
  forPaste(text) {
    return characters(text.replace(/[\x00-\x1f\x7f]/g, ''));
  },
  forButton(name) {
    return one(kButtonKeys[name]);
  },
  // A tapped option line: its key replaces the answer.
  forOption(key) {
    return [kEmptyLine, ...characters(key)];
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

// The keys typed and not yet taken, and the program's wait for them.
class KeyQueue {
  constructor() {
    this.chunks = [];  // lists of keys, as typed; the first one taken from `at`
    this.at = 0;
    this.wake = null;
  }
  push(keys) {
    if (keys.length === 0) return;
    this.chunks.push(keys);
    if (this.wake) this.wake();
  }
  ready() {
    return this.chunks.length > 0;
  }
  clear() {
    this.chunks = [];
    this.at = 0;
  }
  // Takes the next `most` keys, or as many as there are.
  take(most) {
    const taken = [];
    while (taken.length < most && this.chunks.length > 0) {
      const chunk = this.chunks[0];
      const part = chunk.slice(this.at, this.at + most - taken.length);
      taken.push(...part);
      this.at += part.length;
      if (this.at === chunk.length) {
        this.chunks.shift();
        this.at = 0;
      }
    }
    return taken;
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

// Keys into the program's buffer (an Int32Array), kind and code one after
// the other; returns how many.
function putKeys(into, keys) {
  keys.forEach(([kind, code], i) => into.set([kind, code], 2 * i));
  return keys.length;
}
