// The web page's figures for web/README.md, in headless Chromium: load to
// the MAIN MENU on a first visit (nothing cached, the service worker passed
// by) and on a second one (the files from the service worker's cache), and
// the time from a key to the screen it makes (a bar move on the MAIN MENU,
// Enter to the STANDARD SELECTION and Esc back). Each figure is the median of
// the runs. A key in the title cuts its pause short, as a user's would.
// Usage: node bench/web_page_figures.mjs [PAGE_FOLDER] [RUNS]   (build/web, 10)
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  SKIP_STATUS, chromiumVersion, launchChromium, loadPuppeteer, median, missingPrerequisite,
  serveFolder,
} from '../web/test/browser_session.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const pageFolder = process.argv[2] ?? path.join(root, 'build/web');
const runs = Number(process.argv[3] ?? 10);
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
const browser = await launchChromium(puppeteer);
const figures = { first: [], second: [], move: [], enter: [], esc: [] };
try {
  for (let run = 0; run < runs; ++run) {
    const context = await browser.createBrowserContext();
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
}

const line = (what, values) => console.log(`${what.padEnd(60)} ${median(values).toFixed(1)} ms`);
console.log(`${chromiumVersion()}, ${runs} runs, medians`);
line('load to the MAIN MENU, first visit (nothing cached)', figures.first);
line('load to the MAIN MENU, second visit (the service worker)', figures.second);
line('key to screen: Down on the MAIN MENU, the bar moved', figures.move);
line('key to screen: Enter to the STANDARD SELECTION', figures.enter);
line('key to screen: Esc back to the MAIN MENU', figures.esc);
