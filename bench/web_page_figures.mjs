// The web page's figures for web/README.md, in headless Chromium: load to
// the MAIN MENU on a first visit (nothing cached, the service worker passed
// by) and on a second one (the files from the service worker's cache), and
// the time from a key to the screen it makes (a bar move on the MAIN MENU,
// Enter to the STANDARD SELECTION and Esc back). Each figure is the median of
// the runs. A key in the title cuts its pause short, as a user's would.
// Beside them, a trivial page served the same way: its text shown on a first
// visit, and a key to its text changed, measured as the page's keys are; the
// ratios are what the machine's load moves least. With FIGURES_FILE the
// figures are also written there, one a line (what, the page's milliseconds,
// the trivial page's, tab-separated), for the benchmarks' closing table.
// Usage: node bench/web_page_figures.mjs [PAGE_FOLDER] [RUNS] [FIGURES_FILE]   (build/web, 10)
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  SKIP_STATUS, chromiumVersion, launchChromium, loadPuppeteer, median, missingPrerequisite,
  serveFolder,
} from '../web/test/browser_session.mjs';
import { TRIVIAL_KEY_TAKEN, TRIVIAL_TEXT, serveTrivialPage } from './trivial_page.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const pageFolder = process.argv[2] ?? path.join(root, 'build/web');
const runs = Number(process.argv[3] ?? 10);
const figuresFile = process.argv[4];
const missing = missingPrerequisite(pageFolder);
const puppeteer = await loadPuppeteer();
if (missing || !puppeteer) {
  console.log(`SKIPPED: ${missing ?? 'puppeteer-core is not installed (npm ci in web/)'}`);
  process.exit(SKIP_STATUS);
}

const screenHas = (text) => document.getElementById('screen').textContent.includes(text);

// The page's clock once the screen holds the text.
function whenScreenHas(page, text) {
  return page.waitForFunction(screenHas, { polling: 'mutation', timeout: 20000 }, text)
    .then(() => page.evaluate(() => performance.now()));
}

// Milliseconds from a key to the first change of the screen that makes
// test true, measured in the page.
function keyToScreen(page, key, test, ...args) {
  return page.evaluate((key, test, args) => new Promise((resolve) => {
    const done = new Function('...args', `return (${test})(...args);`);
    const started = performance.now();
    const observer = new MutationObserver(() => {
      if (done(...args)) {
        observer.disconnect();
        resolve(performance.now() - started);
      }
    });
    observer.observe(document.getElementById('screen'), { childList: true, subtree: true });
    window.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true }));
  }), key, test.toString(), args);
}

// Load to the MAIN MENU with the title and the notice passed by keys.
async function loadToMenu(page) {
  await page.goto(server.url, { waitUntil: 'domcontentloaded' });
  await page.waitForFunction(() => !document.getElementById('picture').hidden,
    { polling: 'mutation', timeout: 20000 });
  await page.keyboard.press('Enter');
  await whenScreenHas(page, 'PRESS ANY KEY');
  await page.keyboard.press('Enter');
  return whenScreenHas(page, 'MAIN MENU');
}

const barOn = (row) => {
  const run = Array.from(document.querySelectorAll('#screen .row')[row - 1].children)
    .find((r) => r.textContent.includes('SELECTION'));
  return run !== undefined && run.style.backgroundColor === 'rgb(170, 170, 170)';
};

const server = await serveFolder(pageFolder);
const trivialServer = await serveTrivialPage();
const browser = await launchChromium(puppeteer);
const figures = {
  first: [], second: [], move: [], enter: [], esc: [], trivialLoad: [], trivialKey: [],
};
try {
  for (let run = 0; run < runs; ++run) {
    const context = await browser.createBrowserContext();
    const trivial = await context.newPage();
    await trivial.setCacheEnabled(false);
    await trivial.goto(trivialServer.url, { waitUntil: 'domcontentloaded' });
    figures.trivialLoad.push(await whenScreenHas(trivial, TRIVIAL_TEXT));
    figures.trivialKey.push(await keyToScreen(trivial, 'Enter', screenHas, TRIVIAL_KEY_TAKEN));
    await trivial.close();
    const page = await context.newPage();
    await page.setCacheEnabled(false);
    figures.first.push(await loadToMenu(page));
    await page.evaluate(() => navigator.serviceWorker.ready);
    figures.second.push(await loadToMenu(page));
    figures.move.push(await keyToScreen(page, 'ArrowDown', barOn, 13));
    await keyToScreen(page, 'ArrowUp', barOn, 10);
    figures.enter.push(await keyToScreen(page, 'Enter', screenHas, 'F5-START SEARCH'));
    figures.esc.push(await keyToScreen(page, 'Escape', screenHas, 'MAIN MENU'));
    await context.close();
  }
} finally {
  await browser.close();
  server.close();
  trivialServer.close();
}

// Each figure beside the trivial page's counterpart and the ratio of the medians.
const written = [];
// The file's figures have short names, for the closing table's column.
const line = (what, short, values, trivial) => {
  const value = median(values), base = median(trivial);
  console.log(`${what.padEnd(60)} ${value.toFixed(1)} ms  (trivial page ${base.toFixed(1)} ms: ${
    (value / base).toFixed(2)}x)`);
  written.push(`${short}\t${value.toFixed(1)}\t${base.toFixed(1)}\n`);
};
console.log(`${chromiumVersion()}, ${runs} runs, medians`);
line('load to the MAIN MENU, first visit (nothing cached)', 'load to MAIN MENU, first visit',
  figures.first, figures.trivialLoad);
line('load to the MAIN MENU, second visit (the service worker)', 'load to MAIN MENU, 2nd visit',
  figures.second, figures.trivialLoad);
line('key to screen: Down on the MAIN MENU, the bar moved', 'key Down, the bar moved',
  figures.move, figures.trivialKey);
line('key to screen: Enter to the STANDARD SELECTION', 'key Enter to STANDARD SELECTION',
  figures.enter, figures.trivialKey);
line('key to screen: Esc back to the MAIN MENU', 'key Esc back to MAIN MENU', figures.esc,
  figures.trivialKey);
if (figuresFile) writeFileSync(figuresFile, written.join(''));
