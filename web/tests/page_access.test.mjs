// The page for every player: on a phone by touch and soft keyboard, with a
// screen reader, with copy and paste, across a reload and offline, zoomed,
// and when the program cannot load.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { KnownDevices } from 'puppeteer-core';
import { goldenFile, lastPage, outcomeText, playLines, Rig, screenText, shots, shownLines, typeLines, waitForIdle,
  waitForText } from './page_rig.mjs';

const rig = new Rig();
before(async () => {
  await rig.start();
  await mkdir(shots, { recursive: true });
});
after(() => rig.stop());

const kHub = '( J, K, R ) :';
const againShown = (page) => page.waitForFunction(() => !document.getElementById('again').hidden);
const rowsHtml = (page) => page.$eval('#rows', (rows) => rows.innerHTML);

async function withCtrl(page, key, command) {
  await page.keyboard.down('Control');
  await page.keyboard.press(key, command ? { commands: [command] } : {});
  await page.keyboard.up('Control');
}

// Text as a screen reader speaks it: its words in order, whatever the
// blanks and line ends between them (a prompt is told when it waits, the
// answer after it once it is sent).
function words(lines) {
  return lines.join(' ').split(/\s+/).filter((w) => w !== '');
}

// What the page's log of the game's words holds, read from the
// accessibility tree as a screen reader reads it.
async function announced(page) {
  const tree = await page.accessibility.snapshot({ root: await page.$('#told'), interestingOnly: false });
  const lines = [];
  const walk = (node) => {
    if (node.role === 'StaticText') lines.push(node.name);
    for (const child of node.children ?? []) walk(child);
  };
  walk(tree);
  return { role: tree.role, lines };
}

test('a touch-only player finishes a route on a phone, with taps and the soft keyboard', async () => {
  const page = await rig.open({ device: KnownDevices['Pixel 5'] });
  const cdp = await page.createCDPSession();
  const keys = await page.$$eval('#touch-keys button', (buttons) => buttons.map((b) => {
    const box = b.getBoundingClientRect();
    return { key: b.dataset.key, label: b.getAttribute('aria-label'), big: box.width >= 44 && box.height >= 44 };
  }));
  assert.deepEqual(keys.map((k) => k.key), ['Enter', 'Space', 'Backspace', 'Left', 'Right', 'Umlaut', 'Esc', 'Break']);
  assert.ok(keys.every((k) => k.big && k.label), JSON.stringify(keys));
  await page.screenshot({ path: join(shots, 'phone-title.png') });

  await page.evaluate(() => document.activeElement.blur());
  await (await page.$('#rows')).tap();
  assert.equal(await page.evaluate(() => document.activeElement.id), 'typing');
  const tapKey = async (name) => (await page.$(`#touch-keys [data-key="${name}"]`)).tap();
  const insertText = (text) => cdp.send('Input.insertText', { text });

  // At the hub: a composed Ä (as an input method or a dead key gives it),
  // Backspace, then a tapped option line puts its key in the answer, and a
  // second tap sends it.
  await insertText('C');
  await tapKey('Enter');
  await waitForText(page, kHub);
  await cdp.send('Input.imeSetComposition', { text: 'A', selectionStart: 1, selectionEnd: 1 });
  await insertText('Ä');
  await waitForText(page, `${kHub} Ä`);
  await tapKey('Backspace');
  const option = await page.evaluateHandle(() => [...document.querySelectorAll('#rows .row')].find((r) => r.textContent.startsWith(' J = ')));
  await option.tap();
  await waitForText(page, `${kHub} J`);
  await page.screenshot({ path: join(shots, 'phone-hub.png') });
  await option.tap();
  await waitForText(page, 'Ville phones at midnight');

  // The rest of the route typed with the soft keyboard and the on-screen keys.
  const input = (await goldenFile('storyline_j_to_killroy.in')).split('\n').slice(2).join('\n');
  await playLines(input, { typeLine: insertText, press: tapKey });
  await againShown(page);
  const shown = shownLines(await screenText(page));
  assert.deepEqual(shown, lastPage(await goldenFile('storyline_j_to_killroy.txt')).slice(-shown.length));

  await page.emulate(KnownDevices['Pixel 5 landscape']);
  await page.screenshot({ path: join(shots, 'phone-landscape.png') });
  assert.deepEqual(page.errors, []);
  assert.deepEqual(await page.evaluate(() => window.refused), []);
  await page.browserContext().close();
});

test('screen readers hear the whole run in order, as the transcript has it', async () => {
  const page = await rig.open();
  const told = await page.$eval('#told', (log) => ({ live: log.getAttribute('aria-live'), first: log.firstElementChild }));
  assert.equal(told.live, 'polite');
  const finnish = await page.$eval('#told', (log) => log.firstElementChild.lang === 'fi' && log.textContent.includes('Tässä storyssä'));
  assert.equal(finnish, true);
  await typeLines(page, await goldenFile('storyline_k_to_k28.in'));
  await againShown(page);
  const { role, lines } = await announced(page);
  assert.equal(role, 'log');
  assert.ok(lines.every((l) => l === l.trim() && !l.includes('  ')), 'no padding blanks');
  assert.deepEqual(words(lines), words([await goldenFile('storyline_k_to_k28.txt')]));

  // The screen is a labelled text field; every control has a name.
  const field = await page.accessibility.snapshot({ root: await page.$('#typing') });
  assert.equal(field.role, 'textbox');
  assert.match(field.name, /game screen/);
  const unnamed = await page.$$eval('button, input, textarea, a', (all) => all
    .filter((e) => !(e.getAttribute('aria-label') || e.textContent.trim() || e.labels?.[0]?.textContent.trim()))
    .map((e) => e.outerHTML));
  assert.deepEqual(unnamed, []);
  await page.browserContext().close();
});

test('with brighter colours on, axe-core finds nothing serious; off, the PC palette is exact', async () => {
  const page = await rig.open({ setUp: (p) => p.setBypassCSP(true) });  // for axe-core's own script
  const colourOf = (text) => page.evaluate((t) => {
    const run = [...document.querySelectorAll('#rows span')].find((s) => s.textContent.includes(t));
    return getComputedStyle(run).color;
  }, text);
  await typeLines(page, 'C\n');
  await waitForText(page, kHub);
  assert.equal(await page.$eval('#bright', (b) => b.checked), false);
  const dim = await colourOf('J = Jump in');
  await page.click('#bright');
  const bright = await colourOf('J = Jump in');
  assert.deepEqual([dim, bright], ['rgb(85, 85, 255)', 'rgb(97, 97, 255)']);
  await page.addScriptTag({ path: createRequire(import.meta.url).resolve('axe-core/axe.min.js') });
  const violations = await page.evaluate(async () => (await axe.run()).violations
    .filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
  assert.deepEqual(violations, []);
  await page.browserContext().close();
});

test('copy with a selection copies and goes on; without one, Ctrl-C is the break', async () => {
  const page = await rig.open({
    setUp: (p) => p.browserContext().overridePermissions(new URL(rig.url).origin, ['clipboard-read', 'clipboard-sanitized-write']),
  });
  await page.evaluate(() => {
    const row = [...document.querySelectorAll('#rows .row')].find((r) => r.textContent.includes('Halmond'));
    document.getSelection().selectAllChildren(row);
  });
  await withCtrl(page, 'c', 'copy');
  assert.match(await page.evaluate(() => navigator.clipboard.readText()), /Halmond production presents PAVIS 3/);
  await page.evaluate(() => document.getSelection().removeAllRanges());
  await page.focus('#typing');
  await page.keyboard.type('C');
  await withCtrl(page, 'c');
  await waitForText(page, 'C*Break*');
  assert.equal((await screenText(page)).filter((r) => r.includes('*Break*')).length, 1);
  await page.browserContext().close();
});

test('a paste is typed as text whose line ends end nothing, and a long one goes quickly', async () => {
  const page = await rig.open({
    setUp: async (p) => {
      await p.browserContext().overridePermissions(new URL(rig.url).origin, ['clipboard-read', 'clipboard-sanitized-write']);
      // Sound contexts made, to see that beeps share one.
      await p.evaluateOnNewDocument(() => {
        window.soundContexts = 0;
        const Original = window.AudioContext;
        window.AudioContext = class extends Original {
          constructor(...args) {
            super(...args);
            window.soundContexts += 1;
          }
        };
      });
    },
  });
  const paste = async (text, how) => {
    await page.evaluate((t) => navigator.clipboard.writeText(t), text);
    if (how === 'Shift+Insert') {
      await page.keyboard.down('Shift');
      await page.keyboard.press('Insert', { commands: ['paste'] });
      await page.keyboard.up('Shift');
    } else {
      await withCtrl(page, 'v', 'paste');
    }
  };
  await typeLines(page, 'C\n');
  await waitForText(page, kHub);
  await paste('J\nK\r\n', 'Ctrl+V');
  await waitForText(page, `${kHub} JK`);
  await paste('R', 'Shift+Insert');
  await waitForText(page, `${kHub} JKR`);
  await paste('\x1b[201~\rJ', 'Ctrl+V');  // an end mark inside a paste ends nothing
  await waitForText(page, `${kHub} JKR[201~J`);
  await waitForIdle(page);
  assert.equal((await screenText(page)).some((r) => r.includes('Ville phones')), false);

  await page.keyboard.press('Escape');
  const started = await page.evaluate(() => performance.now());
  await paste('X'.repeat(100000), 'Ctrl+V');
  await waitForIdle(page);
  console.log(`a paste of 100,000 characters: ${Math.round(await page.evaluate(() => performance.now()) - started)} ms`);
  // The line takes keys 16 at a time while a group fits in its 255 bytes:
  // 240 of them; the rest was refused.
  const xs = (await screenText(page)).join('').replace(/[^X]/g, '').length;
  assert.equal(xs, 240);
  assert.ok(await page.evaluate(() => window.soundContexts) <= 1);
  assert.deepEqual(page.errors, []);
  await page.browserContext().close();
});

test('a reload mid-run, online and offline, comes back to the same screen', async () => {
  const page = await rig.open();
  const input = (await goldenFile('storyline_j_to_killroy.in')).split('\n');
  await typeLines(page, `${input.slice(0, 6).join('\n')}\n`);
  await page.keyboard.type('M');  // typed, not yet sent
  await waitForIdle(page);
  const screen = await rowsHtml(page);
  const transcript = await page.evaluate(() => pavisPage.transcript());
  await page.evaluate(() => navigator.serviceWorker.ready);
  const { errors: manifestErrors } = await (await page.createCDPSession()).send('Page.getAppManifest');
  assert.deepEqual(manifestErrors, []);
  const comesBack = async () => {
    await page.reload();
    await page.waitForFunction((html) => document.getElementById('rows').innerHTML === html, {}, screen);
    await waitForIdle(page);
    assert.equal(await rowsHtml(page), screen);
    assert.equal(await page.evaluate(() => pavisPage.transcript()), transcript);
  };
  await comesBack();
  await page.setOfflineMode(true);
  await comesBack();
  // And the run goes on from there, to its end.
  await page.keyboard.type(input[6].slice(1));
  await page.keyboard.press('Enter');
  await typeLines(page, input.slice(7).join('\n'));
  await againShown(page);
  const shown = shownLines(await screenText(page));
  assert.deepEqual(shown, lastPage(await goldenFile('storyline_j_to_killroy.txt')).slice(-shown.length));
  assert.deepEqual(page.errors, []);
  await page.browserContext().close();
});

test('a run saved by another build is dropped with a word, and New game starts afresh', async () => {
  const page = await rig.open();
  await page.evaluate(() => localStorage.setItem('pavis3-run', JSON.stringify({ build: 'older', reads: ['C\r'], clock: [] })));
  await page.reload();
  await waitForText(page, 'Halmond production presents PAVIS 3');
  assert.match(await outcomeText(page), /saved game could not go on/);
  await typeLines(page, 'C\n');
  await waitForText(page, kHub);
  await waitForIdle(page);
  await Promise.all([page.waitForNavigation(), page.click('#new-game')]);
  await page.waitForFunction(() => pavisPage.firstDrawnAt() !== null);
  assert.equal((await screenText(page)).some((r) => r.includes(kHub)), false);
  assert.equal(await page.evaluate(() => localStorage.getItem('pavis3-run')), null);
  await page.browserContext().close();
});

test('the transcript control shows the run so far and downloads it', async () => {
  const page = await rig.open({ setUp: (p) => p.setBypassCSP(true) });  // to read the download back
  await typeLines(page, 'C\n');
  await waitForText(page, kHub);
  await page.click('#show-transcript');
  const shown = await page.$eval('#transcript', (d) => ({
    open: d.open,
    text: d.querySelector('pre').textContent,
    file: d.querySelector('a').download,
    href: d.querySelector('a').href,
  }));
  assert.equal(shown.open, true);
  assert.match(shown.text, /Halmond production[^]*==> C <==[^]*\( J, K, R \) : $/);
  assert.equal(shown.file, 'pavis3-transcript.txt');
  const downloaded = await page.evaluate((href) => fetch(href).then((r) => r.text()), shown.href);
  assert.equal(downloaded, await page.evaluate(() => pavisPage.transcript()));
  await page.click('#transcript-close');
  await page.browserContext().close();
});

test('keys typed before the screen has the focus are kept; Tab leaves it, and the page says so', async () => {
  const page = await rig.open();
  const hint = () => page.$eval('#hint', (h) => (getComputedStyle(h).display === 'none' ? null : h.textContent));
  assert.equal(await hint(), null);
  await page.evaluate(() => document.activeElement.blur());
  assert.match(await hint(), /Click or tap the screen to play/);
  await typeLines(page, 'C\n');
  await waitForText(page, kHub);
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.getElementById('screen').contains(document.activeElement)), false);
  assert.match(await hint(), /You left the game screen/);
  await waitForIdle(page);
  assert.ok((await screenText(page)).some((r) => r.trimEnd().endsWith(kHub)));
  await page.browserContext().close();
});

test('zoomed to 400 % the bar stays below the prompt; reduced motion stills the cursor and the blinking text', async () => {
  const page = await rig.open();
  await page.setViewport({ width: 320, height: 210 });  // a 1280 x 840 window at 400 %
  await page.emulateMediaFeatures([{ name: 'prefers-reduced-motion', value: 'reduce' }]);
  await page.waitForFunction(() => !document.getElementById('cursor').hidden);
  const layout = await page.evaluate(() => {
    const cursor = document.getElementById('cursor');
    return {
      cursorBottom: cursor.getBoundingClientRect().bottom,
      barTop: document.getElementById('bar').getBoundingClientRect().top,
      cell: parseFloat(getComputedStyle(document.getElementById('screen')).fontSize),
      motion: getComputedStyle(cursor).animationName,
    };
  });
  // A blinking row (colour 20, blinking red) holds still too.
  const blink = await page.evaluate(() => {
    pavisPage.showFrame(new Uint8Array([67, 1, 1, 0, 0, 82, 1, ...new Array(80).fill(0x94), 80, 0, ...new Array(80).fill(0x41)]));
    return getComputedStyle(document.querySelector('#rows .blink')).animationName;
  });
  assert.equal(blink, 'none');
  assert.ok(layout.barTop >= layout.cursorBottom, JSON.stringify(layout));
  assert.ok(layout.cell >= 16, JSON.stringify(layout));
  assert.equal(layout.motion, 'none');
  await page.browserContext().close();
});

test('a program that cannot load is said, with a retry; without scripts, a word', async () => {
  for (const lost of ['pavis3.wasm', 'pavis3.js']) {
    const page = await rig.open({
      wait: false,
      setUp: async (p) => {
        await p.setRequestInterception(true);
        p.on('request', (r) => (r.url().endsWith(`/${lost}`) ? r.abort() : r.continue()));
      },
    });
    await page.waitForFunction(() => !document.getElementById('failure').hidden);
    assert.match(await page.$eval('#failure', (f) => f.innerText), /could not start[^]*Try again/, lost);
    assert.equal(await page.$eval('#loading', (l) => l.hidden), true, lost);
    await page.browserContext().close();
  }

  const bare = await rig.open({ wait: false, setUp: (p) => p.setJavaScriptEnabled(false) });
  assert.match(await bare.evaluate(() => document.body.innerText), /needs JavaScript and WebAssembly/);
  await bare.browserContext().close();
});
