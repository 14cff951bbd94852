// How long the web page takes to open a database the user gives it, in
// headless Chromium: from the files chosen to the title of the run on them,
// for the demo's five files and for catalogue databases of the given sizes
// (generated from the browser test's second database and built with
// `tessavar-db build --catalogue`). The time holds the page reading the file,
// keeping it in IndexedDB and writing it into the program's file system, and
// the program opening it (for a catalogue: SQLite's checks, every row read,
// the model filled) before the title is drawn. Each figure is the median of
// the runs.
// Usage: node bench/web_catalogue_open.mjs DB_TOOL [PAGE_FOLDER] [RUNS] [SIZES]
//        (build/web, 5, 6000,25000; the tool reads sources of
//        up to 16 MiB, some 26,000 of these devices)
import { execFileSync } from 'node:child_process';
import { readdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  SKIP_STATUS, chromiumVersion, generatedCatalogueSources, launchChromium, loadPuppeteer, median,
  missingPrerequisite, serveFolder, temporaryFolder,
} from '../web/test/browser_session.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const dbTool = process.argv[2];
if (!dbTool) {
  console.error('usage: node bench/web_catalogue_open.mjs DB_TOOL [PAGE_FOLDER] [RUNS] [SIZES]');
  process.exit(2);
}
const pageFolder = process.argv[3] ?? path.join(root, 'build/web');
const runs = Number(process.argv[4] ?? 5);
const sizes = (process.argv[5] ?? '6000,25000').split(',').map(Number);
const missing = missingPrerequisite(pageFolder);
const puppeteer = await loadPuppeteer();
if (missing || !puppeteer) {
  console.log(`SKIPPED: ${missing ?? 'puppeteer-core is not installed (npm ci in web/)'}`);
  process.exit(SKIP_STATUS);
}

const databases = [['the demo\'s five files', readdirSync(path.join(pageFolder, 'demo'))
  .map((name) => path.join(pageFolder, 'demo', name))]];
for (const size of sizes) {
  const sources = generatedCatalogueSources(path.join(root, 'web/test/second_database'), size);
  const file = path.join(temporaryFolder('tessavar-bench-catalogue-'), `generated-${size}.sqlite`);
  execFileSync(dbTool, ['build', '--catalogue', sources, file]);
  const megabytes = (statSync(file).size / (1 << 20)).toFixed(1);
  databases.push([`a catalogue database of ${size} devices (${megabytes} MiB)`, [file]]);
}

const titleShown = () => !document.getElementById('picture').hidden;

const server = await serveFolder(pageFolder);
const browser = await launchChromium(puppeteer);
const figures = databases.map(() => []);
try {
  for (let run = 0; run < runs; ++run) {
    for (let d = 0; d < databases.length; ++d) {
      const context = await browser.createBrowserContext();
      const page = await context.newPage();
      await page.goto(server.url, { waitUntil: 'domcontentloaded' });
      await page.waitForFunction(titleShown, { polling: 'mutation', timeout: 20000 });
      // Past the demo's title: the next title is the run on the files chosen.
      await page.keyboard.press('Enter');
      await page.waitForFunction(() => document.getElementById('picture').hidden,
        { polling: 'mutation', timeout: 20000 });
      const input = await page.$('#own-files');
      const started = Date.now();
      await input.uploadFile(...databases[d][1]);
      await page.waitForFunction(titleShown, { polling: 'mutation', timeout: 120000 });
      figures[d].push(Date.now() - started);
      await context.close();
    }
  }
} finally {
  await browser.close();
  server.close();
}

console.log(`${chromiumVersion()}, ${runs} runs, medians`);
databases.forEach(([what], d) => {
  console.log(`files chosen to the title, ${what}`.padEnd(72) + ` ${median(figures[d])} ms`);
});
