// The page in headless Chromium for the browser test and the start-up
// benchmark: a static file server on a loopback port, Chromium driven by
// puppeteer-core, and readers of the page's rows and cells.
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import {
  copyFileSync, mkdtempSync, readFileSync, rmSync, statSync, accessSync, constants, writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

export const SKIP_STATUS = 77;

const CONTENT_TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
};

// What stops the run before it starts, as one line; null when nothing does.
export function missingPrerequisite(pageFolder) {
  for (const file of ['index.html', 'tessavar.js', 'tessavar.wasm', 'demo/VELDRIN.DAT']) {
    try {
      statSync(path.join(pageFolder, file));
    } catch {
      return `no web build in ${pageFolder} (${file} is missing; make web builds it with emscripten)`;
    }
  }
  if (!chromiumPath()) return 'chromium is not installed (not found on PATH)';
  return null;
}

export function chromiumPath() {
  for (const folder of (process.env.PATH ?? '').split(path.delimiter)) {
    if (!folder) continue;
    const candidate = path.join(folder, 'chromium');
    try {
      accessSync(candidate, constants.X_OK);
      return candidate;
    } catch {
      // not in this folder
    }
  }
  return null;
}

export async function loadPuppeteer() {
  try {
    return (await import('puppeteer-core')).default;
  } catch {
    return null;
  }
}

// Serves the folder's files on 127.0.0.1 at a free port; nothing outside it.
export async function serveFolder(folder) {
  const root = path.resolve(folder);
  const server = createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let relative = decodeURIComponent(url.pathname);
    if (relative.endsWith('/')) relative += 'index.html';
    const file = path.resolve(root, '.' + relative);
    if (request.method !== 'GET' || !file.startsWith(root + path.sep)) {
      response.writeHead(404).end();
      return;
    }
    let body;
    try {
      body = readFileSync(file);
    } catch {
      response.writeHead(404).end();
      return;
    }
    const type = CONTENT_TYPES[path.extname(file)] ?? 'application/octet-stream';
    response.writeHead(200, { 'Content-Type': type, 'Cache-Control': 'no-cache' }).end(body);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

// The sources of a catalogue of count devices, in a temporary folder: the
// rows of the fixture's catalogue.tsv over and over, named GEN0001 on, with
// its notice and logo.
export function generatedCatalogueSources(fixture, count) {
  const sources = temporaryFolder('tessavar-web-catalogue-');
  const [header, ...rows] = readFileSync(path.join(fixture, 'catalogue.tsv'), 'utf8')
    .split('\n').filter((line) => line !== '');
  const generated = Array.from({ length: count }, (_, i) =>
    rows[i % rows.length].replace(/^[^\t]*/, 'GEN' + String(i + 1).padStart(4, '0')));
  writeFileSync(path.join(sources, 'catalogue.tsv'), [header, ...generated, ''].join('\n'));
  for (const file of ['notice.txt', 'logo.txt']) {
    copyFileSync(path.join(fixture, file), path.join(sources, file));
  }
  return sources;
}

// The benchmarks' summaries: the median of the figures, and the browser's
// version line.
export function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

export function chromiumVersion() {
  return execFileSync(chromiumPath(), ['--version'], { stdio: ['ignore', 'pipe', 'ignore'] })
    .toString().trim();
}

// A temporary folder that is removed when the run ends, however it ends
// (all of them by one listener).
const temporaryFolders = [];
export function temporaryFolder(prefix) {
  const folder = mkdtempSync(path.join(tmpdir(), prefix));
  if (temporaryFolders.length === 0) {
    process.once('exit', () => {
      for (const made of temporaryFolders) rmSync(made, { recursive: true, force: true });
    });
  }
  temporaryFolders.push(folder);
  return folder;
}

export async function launchChromium(puppeteer) {
  const args = [
    '--headless',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
  ];
  // Chromium's sandbox refuses to run as root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: chromiumPath(),
    headless: false, // --headless is among the arguments
    args,
    userDataDir: temporaryFolder('tessavar-chromium-'),
    defaultViewport: { width: 1000, height: 800 },
  });
}

// The 25 rows of the screen as text (80 characters each).
export function screenRows(page) {
  return page.evaluate(() =>
    Array.from(document.querySelectorAll('#screen .row'), (row) =>
      row.textContent.replace(/\u00a0/g, ' ')));
}

// The character and colours (as #RRGGBB) of the cell (column, row), both
// counted from 1, as the page shows them.
export function cellAt(page, column, row) {
  return page.evaluate((column, row) => {
    const hex = (css) => '#' + css.match(/\d+/g).slice(0, 3)
      .map((n) => Number(n).toString(16).padStart(2, '0').toUpperCase()).join('');
    let start = 1;
    for (const run of document.querySelectorAll('#screen .row')[row - 1].children) {
      const text = run.textContent;
      if (column < start + text.length) {
        const style = getComputedStyle(run);
        return { text: text[column - start], colour: hex(style.color),
          background: hex(style.backgroundColor) };
      }
      start += text.length;
    }
    return null;
  }, column, row);
}

// Waits until the row holds the text from the column on.
export async function waitForText(page, row, column, text, timeout = 10000) {
  try {
    await page.waitForFunction((row, column, text) => {
      const rowText = document.querySelectorAll('#screen .row')[row - 1].textContent;
      return rowText.replace(/\u00a0/g, ' ').startsWith(text, column - 1);
    }, { timeout, polling: 'mutation' }, row, column, text);
  } catch {
    const rows = await screenRows(page);
    throw new Error(`"${text}" did not come at (${column}, ${row}); the screen:\n` +
      rows.join('\n'));
  }
}
