// Start-up of the web page in headless Chromium: from the start of the
// page's load to the title picture, to the notice screen, and to the MAIN
// MENU with the title's pause cut short by a key (as BM_StartUpWithoutPause
// does on the terminal). Each figure is the median of the runs, with the
// browser's cache off so that every run downloads the page anew.
// Beside them, the same measured on a trivial page served the same way (one
// small HTML file whose text shows at once and changes on a key), so that
// the figures are also given as ratios that the machine's load moves less.
// Usage: node bench/web_startup.mjs [PAGE_FOLDER] [RUNS]   (build/web, 9)
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  SKIP_STATUS, launchChromium, loadPuppeteer, missingPrerequisite, serveFolder,
} from '../web/test/browser_session.mjs';
import { serveTrivialPage } from './trivial_page.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const pageFolder = process.argv[2] ?? path.join(root, 'build/web');
const runs = Number(process.argv[3] ?? 9);
const missing = missingPrerequisite(pageFolder);
const puppeteer = await loadPuppeteer();
if (missing || !puppeteer) {
  console.log(`SKIPPED: ${missing ?? 'puppeteer-core is not installed (npm ci in web/)'}`);
  process.exit(SKIP_STATUS);
}

// The page's clock (milliseconds since its load began) once the screen holds the text.
function whenScreenShows(page, test) {
  return page.waitForFunction(test, { polling: 'mutation', timeout: 20000 })
    .then(() => page.evaluate(() => performance.now()));
}
const pictureUp = () => !document.getElementById('picture').hidden;
const notice = () => document.getElementById('screen').textContent.includes('PRESS ANY KEY');
const mainMenu = () => document.getElementById('screen').textContent.includes('MAIN MENU');

// The trivial page: its text at once, another text on a key.
const trivialShows = () => document.getElementById('screen')?.textContent === 'TRIVIAL PAGE';
const trivialKeyTaken = () => document.getElementById('screen').textContent === 'KEY TAKEN';

const server = await serveFolder(pageFolder);
const trivialServer = await serveTrivialPage();
const browser = await launchChromium(puppeteer);
const figures = {
  title: [], notice: [], menuCutShort: [], keyToMenu: [], trivialLoad: [], trivialKey: [],
};
try {
  for (let run = 0; run < runs; ++run) {
    const trivial = await browser.newPage();
    await trivial.setCacheEnabled(false);
    await trivial.goto(trivialServer.url, { waitUntil: 'domcontentloaded' });
    figures.trivialLoad.push(await whenScreenShows(trivial, trivialShows));
    const sent = await trivial.evaluate(() => performance.now());
    await trivial.keyboard.press('Enter');
    figures.trivialKey.push(await whenScreenShows(trivial, trivialKeyTaken) - sent);
    await trivial.close();

    const page = await browser.newPage();
    await page.setCacheEnabled(false);
    // The page's service worker would answer from its own cache.
    await page.setBypassServiceWorker(true);
    // With the pause: the title stays about a second.
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });
    figures.title.push(await whenScreenShows(page, pictureUp));
    figures.notice.push(await whenScreenShows(page, notice));
    const key = await page.evaluate(() => performance.now());
    await page.keyboard.press('Enter');
    figures.keyToMenu.push(await whenScreenShows(page, mainMenu) - key);
    // Cut short: a key as soon as the title shows, which the notice screen
    // discards; a second key leaves the notice.
    await page.goto(server.url, { waitUntil: 'domcontentloaded' });
    await whenScreenShows(page, pictureUp);
    await page.keyboard.press('Enter');
    await whenScreenShows(page, notice);
    await page.keyboard.press('Enter');
    figures.menuCutShort.push(await whenScreenShows(page, mainMenu));
    await page.close();
  }
} finally {
  await browser.close();
  server.close();
  trivialServer.close();
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const line = (what, values) => console.log(`${what.padEnd(58)} ${median(values).toFixed(1)} ms`);
const version = (await import('node:child_process'))
  .execFileSync('chromium', ['--version'], { stdio: ['ignore', 'pipe', 'ignore'] }).toString().trim();
console.log(`${version}, ${runs} runs, medians`);
// Each figure beside its trivial counterpart, and the ratio of the medians.
const beside = (what, values, trivial) => console.log(`${what.padEnd(58)} ${
  median(values).toFixed(1)} ms  (trivial page ${median(trivial).toFixed(1)} ms: ${
  (median(values) / median(trivial)).toFixed(2)}x)`);
beside('load to the title picture', figures.title, figures.trivialLoad);
line('load to the notice screen (the title\'s pause included)', figures.notice);
beside('key on the notice screen to the MAIN MENU', figures.keyToMenu, figures.trivialKey);
beside('load to the MAIN MENU, the pause cut short', figures.menuCutShort, figures.trivialLoad);
