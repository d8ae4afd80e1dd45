'use strict';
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
  // end no answer. Its Esc bytes go, so that no pasted end mark can close
  // it early and type the rest as keys.
  forPaste(text) {
    return `\x1b[200~${text.replaceAll('\x1b', '')}\x1b[201~`;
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
