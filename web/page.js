'use strict';
// The page's side of the game, wired together: the screen (page_screen.js),
// what the player types, taps and pastes as keys (page_keys.js), what screen
// readers are told (page_teller.js), the run kept so that a reload plays it
// back (page_run_log.js), the controls below the screen, the program's
// loading, and how a run ended. The program reaches it as `pavisPage` (see
// web/page_bridge.cpp).

const kBrightKey = 'pavis3-bright';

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
  const type = (typed) => {
    if (typed === null) return;
    lastTapped = null;
    keys.push(typed);
  };

  // Keys pressed anywhere the browser has no use for them go to the game:
  // the first key typed before the screen had the focus is not lost.
  document.addEventListener('keydown', (event) => {
    const away = event.target === document.body || event.target === document.documentElement;
    if (!screen.contains(event.target) && !away) return;
    caps.hidden = event.getModifierState('CapsLock');
    const typed = Keys.forKeyDown(event);
    if (typed === null) return;
    event.preventDefault();
    if (away) focusScreen();
    type(typed);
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
    const typed = Keys.forInput(event.inputType, event.data);
    event.preventDefault();
    type(typed);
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
      type([kEnter]);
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
  // The program's own script failing to load: its error reaches the window
  // only on the way down.
  addEventListener('error', (event) => {
    if (event.target instanceof HTMLScriptElement) fail('its program did not load');
  }, true);
  if (typeof WebAssembly !== 'object') fail('this browser has no WebAssembly');
  const dropped = log.restore();
  if (dropped) outcome.textContent = dropped;
  if (log.replaying()) byId('told').setAttribute('aria-live', 'off');
  focusScreen();

  // One read of at most `most` keys into `into`: the next one of a saved
  // run while it lasts, then the player's. -1 for a wait that ran out.
  async function readKeys(into, most, timeoutMs) {
    if (log.replaying()) {
      const read = log.nextRead();
      if (!log.replaying()) byId('told').setAttribute('aria-live', 'polite');
      return read === 0 ? -1 : putKeys(into, read.slice(0, most));
    }
    if (!keys.ready() && timeoutMs !== 0) {
      log.save();  // the program has taken every answer so far
      await keys.wait(timeoutMs);
    }
    if (!keys.ready()) {
      log.noteRead(0);
      return -1;
    }
    const taken = keys.take(most);
    log.noteRead(taken);
    return putKeys(into, taken);
  }

  return {
    readKeys,
    timeOfDay: () => log.timeOfDay(hundredthsSinceMidnight),
    showFrame: (frame) => {
      const first = view.firstDrawnAt === null;
      view.draw(frame);
      loading.hidden = true;
      // The offline copy is fetched once the title shows, not in its way.
      if (first && 'serviceWorker' in navigator) navigator.serviceWorker.register('sw.js').catch(() => {});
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
