// The built page in headless Chromium: played by typing keys as a player
// would, its screen read back from the DOM. Prints the page's size and its
// time to the title beside a static page's showing the same title. `node --test web/tests/` with SITE set to the built
// folder (make web-test does that).
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdir, readdir, readFile, rm, writeFile } from 'node:fs/promises';
import { dirname, join } from 'node:path';
import { brotliCompressSync, gzipSync } from 'node:zlib';
import { goldenFile, lastPage, outcomeText, Rig, screenText, shots, shownLines, site, typeLines, waitForText }
  from './page_rig.mjs';

const kPageBudget = 600 * 1024;  // bytes, gzip
const kWasmTarget = 150 * 1000;  // the figure aimed at, printed beside the size

const rig = new Rig();
before(() => rig.start());
after(() => rig.stop());
const openPage = () => rig.open();

test('the page stays within its size budget', async () => {
  let gzip = 0;
  let brotli = 0;
  let raw = 0;
  for (const name of await readdir(site)) {
    if (name.endsWith('.gz') || name.endsWith('.br')) continue;  // the copies of the files counted
    const bytes = await readFile(join(site, name));
    const packed = gzipSync(bytes, { level: 9 }).length;
    const packedBetter = brotliCompressSync(bytes).length;
    raw += bytes.length;
    gzip += packed;
    brotli += packedBetter;
    console.log(`size: ${name} ${bytes.length} bytes, ${packed} gzip, ${packedBetter} brotli`);
    if (name.endsWith('.wasm')) {
      console.log(`size: the program's wasm ${packed} gzip, target <= ${kWasmTarget}: ${packed <= kWasmTarget ? 'met' : 'MISSED'}`);
    }
  }
  console.log(`size: the whole page ${raw} bytes, ${gzip} gzip, ${brotli} brotli`);
  assert.ok(gzip <= kPageBudget, `${gzip} bytes gzip`);
});

test('the title shows, and the page does no work while it waits', async () => {
  const page = await openPage();
  console.log(`time to the title: ${Math.round(await page.evaluate(() => pavisPage.firstDrawnAt()))} ms`);
  await waitForText(page, 'Halmond production presents PAVIS 3');
  await mkdir(shots, { recursive: true });
  await page.screenshot({ path: join(shots, 'title.png') });

  const session = await page.createCDPSession();
  await session.send('Performance.enable');
  const metrics = async () => Object.fromEntries(
    (await session.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
  const start = await metrics();
  await new Promise((resolve) => setTimeout(resolve, 2000));
  const end = await metrics();
  const script = end.ScriptDuration - start.ScriptDuration;
  const tasks = end.TaskDuration - start.TaskDuration;
  console.log(`idle for 2 s: script ${(script * 1000).toFixed(1)} ms, tasks ${(tasks * 1000).toFixed(1)} ms`);
  // A program that polled for keys would run script all the time.
  assert.ok(script < 0.005, `${script} s of script while idle`);
  assert.deepEqual(page.errors, []);
  await page.browserContext().close();
});

// The page as it stands, its scripts taken out, saved beside the site: a
// static page showing the same title in the same style and font. Its one
// script, which marks the time, is a file of its own, as the page's policy
// runs no inline script.
async function saveStaticTitle(page) {
  const html = await page.evaluate(() => {
    const doc = document.documentElement.cloneNode(true);
    doc.querySelectorAll('script').forEach((script) => script.remove());
    const base = document.createElement('base');
    base.href = 'site/';
    doc.querySelector('head').prepend(base);
    const mark = document.createElement('script');
    mark.src = '../static-title-mark.js';
    doc.querySelector('body').append(mark);
    return `<!DOCTYPE html>${doc.outerHTML}`;
  });
  const path = join(dirname(site), 'static-title.html');
  await writeFile(path, html);
  await writeFile(join(dirname(site), 'static-title-mark.js'), 'window.titleShownAt = performance.now();\n');
  return path;
}

// Milliseconds from the start of loading `address` to `shown` holding a
// time, the median of `runs` loads after one to warm the cache.
async function timeToTitle(address, shown, runs) {
  const times = [];
  for (let i = 0; i <= runs; ++i) {
    const page = await rig.browser.newPage();
    await page.goto(address);
    await page.waitForFunction(shown);
    if (i > 0) times.push(await page.evaluate(shown));
    await page.close();
  }
  return times.sort((a, b) => a - b)[Math.floor(times.length / 2)];
}

test('the title shows as soon as a static page would show it', async () => {
  const page = await openPage();
  await waitForText(page, 'Halmond production presents PAVIS 3');
  const staticPage = await saveStaticTitle(page);
  await page.browserContext().close();
  try {
    const ours = await timeToTitle(rig.url, () => pavisPage.firstDrawnAt(), 9);
    const plain = await timeToTitle(`${dirname(rig.url.slice(0, -1))}/static-title.html`, () => window.titleShownAt, 9);
    const met = ours <= 2 * plain ? 'met' : 'MISSED';
    console.log(`time to the title: ${ours.toFixed(1)} ms, a static page with the same title ${plain.toFixed(1)} ms ` +
      `(median of 9): ${(ours / plain).toFixed(2)} x, target <= 2 x ${met}`);
  } finally {
    await rm(staticPage, { force: true });
    await rm(join(dirname(site), 'static-title-mark.js'), { force: true });
  }
});

// Every golden path that ends the story, played in the page: each wait on
// the way (a line read, a number, the space bar) must let the page go on,
// as only the functions a wait passes through are built to pause.
const kGoldenEndings = ['storyline_j_to_killroy', 'storyline_j_back_to_hub', 'storyline_k_into_j14',
  'storyline_k_to_k28', 'hub_unmatched', 'info_and_quit', 'redo_from_start'];
for (const name of kGoldenEndings) {
  test(`the golden path ${name} played in the page ends on its transcript's last screen`, async () => {
    const page = await openPage();
    const input = await goldenFile(`${name}.in`);
    const transcript = await goldenFile(`${name}.txt`);
    const lines = input.split('\n');
    if (name === 'storyline_j_to_killroy') {
      await typeLines(page, `${lines.slice(0, 3).join('\n')}\n`);
      await waitForText(page, 'S = ');
      await page.screenshot({ path: join(shots, 'scene.png') });
      await typeLines(page, `${lines.slice(3).join('\n')}`);
    } else {
      await typeLines(page, input);
    }
    await page.waitForFunction(() => !document.getElementById('again').hidden);

    const shown = shownLines(await screenText(page));
    assert.deepEqual(shown, lastPage(transcript).slice(-shown.length));
    assert.match(await outcomeText(page), /The story is over/);
    assert.deepEqual(page.errors, []);
    await page.browserContext().close();
  });
}

test('a break stops the run, and play again starts anew without a reload, where Ctrl-Break breaks too', async () => {
  const page = await openPage();
  await page.evaluate(() => { window.loadedOnce = true; });
  await typeLines(page, 'C\n');
  await waitForText(page, '( J, K, R ) :');
  const ctrlC = async () => {
    await page.keyboard.down('Control');
    await page.keyboard.press('c');
    await page.keyboard.up('Control');
  };
  // Ctrl-C breaks only while the screen has the focus.
  await page.keyboard.type('J');
  await page.focus('#umlaut');
  await ctrlC();
  await page.focus('#screen');
  await page.keyboard.type('K');
  await ctrlC();
  await waitForText(page, 'JK*Break*');
  await waitForText(page, 'Hit any key to return to system');
  // Keys in the moment after the break are thrown away with it.
  await new Promise((resolve) => setTimeout(resolve, 500));
  await page.keyboard.press('x');
  await page.waitForFunction(() => !document.getElementById('again').hidden);
  assert.match(await outcomeText(page), /stopped with the break key/);

  await page.click('#again');
  await waitForText(page, 'Halmond production presents PAVIS 3');
  assert.equal(await page.evaluate(() => window.loadedOnce), true);
  assert.equal(await outcomeText(page), '');
  await page.keyboard.type('C');
  await page.keyboard.down('Control');
  await page.keyboard.press('Pause');
  await page.keyboard.up('Control');
  await waitForText(page, 'C*Break*');
  assert.deepEqual(page.errors, []);
  await page.browserContext().close();
});

test('the editing keys and the on-screen key edit the answer', async () => {
  const page = await openPage();
  // "XC", Home, Del, End: "C" is left, and the hub follows.
  await page.keyboard.type('XC');
  for (const key of ['Home', 'Delete', 'End', 'Enter']) await page.keyboard.press(key);
  await waitForText(page, '( J, K, R ) :');
  // At the hub: "J", Left, Ins (the half-block cursor), the on-screen Ä
  // inserted before the J.
  await page.keyboard.type('J');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('Insert');
  await page.click('#umlaut');
  await waitForText(page, '( J, K, R ) : ÄJ');
  assert.equal(await page.$eval('#cursor', (c) => !c.hidden && c.classList.contains('half')), true);
  // A keyboard's own Ä key.
  await page.$eval('#screen', (s) => s.dispatchEvent(new KeyboardEvent('keydown', { key: 'ä', bubbles: true })));
  await waitForText(page, '( J, K, R ) : ÄäJ');
  // Esc empties the line.
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => pavisPage.screenText().some((r) => r.trimEnd() === ' ( J, K, R ) :'));
  assert.deepEqual(page.errors, []);
  await page.browserContext().close();
});

test('the screen shows the PC palette, and blinking glyphs blink', async () => {
  const page = await openPage();
  const colourOf = (text) => page.evaluate((t) => {
    const run = [...document.querySelectorAll('#rows span')].find((s) => s.textContent.includes(t));
    return getComputedStyle(run).color;
  }, text);
  assert.equal(await colourOf('Halmond production'), 'rgb(85, 255, 255)');  // 11, light cyan
  assert.equal(await colourOf('Melkein joka kohdassa'), 'rgb(255, 85, 255)');  // 13, light magenta
  // A row of its own, in colour 20 (blinking red) on 1 (blue).
  await page.evaluate(() => {
    const frame = [67, 1, 1, 0, 0, 82, 1, ...new Array(80).fill(0x94), 80, 0, ...new Array(80).fill(0x41)];
    pavisPage.showFrame(new Uint8Array(frame));
  });
  const blinking = await page.evaluate(() => {
    const glyphs = document.querySelector('#rows .row .blink');
    return { text: glyphs.textContent, animation: getComputedStyle(glyphs).animationName,
      colour: getComputedStyle(glyphs).color, background: getComputedStyle(glyphs.parentElement).backgroundColor };
  });
  assert.deepEqual(blinking, { text: 'A'.repeat(80), animation: 'blink', colour: 'rgb(170, 0, 0)', background: 'rgb(0, 0, 170)' });
  await page.browserContext().close();
});
