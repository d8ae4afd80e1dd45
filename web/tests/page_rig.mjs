// What the page's browser tests share: the built page served from a
// sub-path (as it must work anywhere), one headless Chromium, pages opened
// in browsing contexts of their own, and ways to play and read the screen.
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { startServer } from '../serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const site = process.env.SITE ?? join(here, '../../build-wasm/site');
export const shots = process.env.SCREENSHOTS ?? join(site, '../screenshots');
const golden = join(here, '../../tests/golden');

export class Rig {
  async start() {
    this.server = await startServer(dirname(site));
    this.url = `http://127.0.0.1:${this.server.address().port}/${basename(site)}/`;
    this.profile = await mkdtemp(join(tmpdir(), 'pavis3-chromium-'));
    const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'];
    // Chromium refuses to run as root inside its sandbox.
    if (process.getuid?.() === 0) args.push('--no-sandbox');
    this.browser = await puppeteer.launch({
      executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', args, userDataDir: this.profile,
    });
  }

  async stop() {
    await this.browser?.close();
    this.server?.close();
    if (this.profile) await rm(this.profile, { recursive: true, force: true });
  }

  // A page in a browsing context of its own (no run saved by another test),
  // on a desktop window or an emulated `device`; `setUp` runs before it
  // loads. Waits for the first text unless `wait` is false.
  async open({ device = null, setUp = null, wait = true } = {}) {
    const context = await this.browser.createBrowserContext();
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    // What the page's own policy refused, were it to refuse anything.
    await page.evaluateOnNewDocument(() => {
      window.refused = [];
      document.addEventListener('securitypolicyviolation', (e) => window.refused.push(`${e.violatedDirective} ${e.blockedURI}`));
    });
    if (device) await page.emulate(device);
    else await page.setViewport({ width: 1280, height: 840 });
    if (setUp) await setUp(page);
    await page.goto(this.url);
    if (wait) await page.waitForFunction(() => pavisPage.firstDrawnAt() !== null);
    return page;
  }
}

export const screenText = (page) => page.evaluate(() => pavisPage.screenText());
export const outcomeText = (page) => page.$eval('#outcome', (e) => e.textContent);

// Waits until some row of the screen holds `text`; says what it showed
// instead when it never does.
export async function waitForText(page, text) {
  try {
    await page.waitForFunction((t) => pavisPage.screenText().some((row) => row.includes(t)), {}, text);
  } catch (error) {
    const shown = (await screenText(page)).map((r) => r.trimEnd()).join('\n');
    throw new Error(`"${text}" never showed; the screen:\n${shown}`, { cause: error });
  }
}

// Waits until the program has taken every key and waits for more.
export function waitForIdle(page) {
  return page.waitForFunction(() => pavisPage.idle());
}

export const goldenFile = (name) => readFile(join(golden, name), 'utf8');

// The keys of a golden input: each line typed, then Enter; a line holding
// one space is a press of the space bar alone, as a player answers a
// space-bar wait. `typeLine` and `press` say how.
export async function playLines(input, { typeLine, press }) {
  for (const line of input.split('\n').slice(0, -1)) {
    if (line === ' ') {
      await press('Space');
    } else {
      await typeLine(line);
      await press('Enter');
    }
  }
}

// The same at the keyboard.
export function typeLines(page, input) {
  return playLines(input, {
    typeLine: (line) => page.keyboard.type(line),
    press: (key) => page.keyboard.press(key),
  });
}

// The rows the screen shows, up to its last line of text, without the
// blanks that end each row: the last page of a transcript ends the same.
export function shownLines(rows) {
  const lines = rows.slice(0, 24).map((r) => r.trimEnd());
  while (lines.length && lines[lines.length - 1] === '') lines.pop();
  return lines;
}

// The last page of a transcript, as the screen shows it at the end.
export function lastPage(transcript) {
  const lines = transcript.split('\f').pop().split('\n');
  if (lines[lines.length - 1] === '') lines.pop();
  return lines;
}
