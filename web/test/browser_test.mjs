// End-to-end test of the web page in headless Chromium: the page is served
// from a web build on a loopback port, and the texts and colours of the
// screen's cells are read back from the page while keys and clicks drive it.
// Usage: node browser_test.mjs PAGE_FOLDER DB_TOOL SCREENSHOT_FOLDER
// Exits 77 (skipped) with one line when the web build, Chromium or
// puppeteer-core is missing.
import { mkdirSync, readdirSync, statSync, truncateSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  SKIP_STATUS, cellAt, launchChromium, loadPuppeteer, missingPrerequisite, screenRows,
  serveFolder, temporaryFolder, waitForText,
} from './browser_session.mjs';

const [pageFolder, dbTool, screenshotFolder] = process.argv.slice(2);
if (!pageFolder || !dbTool || !screenshotFolder) {
  console.error('usage: node browser_test.mjs PAGE_FOLDER DB_TOOL SCREENSHOT_FOLDER');
  process.exit(2);
}

function skip(reason) {
  console.log(`SKIPPED: ${reason}`);
  process.exit(SKIP_STATUS);
}

const missing = missingPrerequisite(pageFolder);
if (missing) skip(missing);
const puppeteer = await loadPuppeteer();
if (!puppeteer) skip('puppeteer-core is not installed (npm ci in web/)');

// The colours of the screens, as the VGA shows them.
const WHITE = '#FFFFFF';
const YELLOW = '#FFFF55';
const BLUE = '#0000AA';
const GREY = '#AAAAAA';
const RED = '#AA0000';
const BLACK = '#000000';
const VGA = ['#000000', '#0000AA', '#00AA00', '#00AAAA', '#AA0000', '#AA00AA', '#AA5500',
  '#AAAAAA', '#555555', '#5555FF', '#55FF55', '#55FFFF', '#FF5555', '#FF55FF', '#FFFF55',
  '#FFFFFF'];

const here = path.dirname(fileURLToPath(import.meta.url));
mkdirSync(screenshotFolder, { recursive: true });
const server = await serveFolder(pageFolder);
const browser = await launchChromium(puppeteer);
let failures = 0;

async function step(name, body) {
  try {
    await body();
    console.log(`ok - ${name}`);
  } catch (error) {
    ++failures;
    console.log(`not ok - ${name}\n${error.message}`);
  }
}

function expectEqual(actual, expected, what) {
  const a = JSON.stringify(actual);
  const e = JSON.stringify(expected);
  if (a !== e) throw new Error(`${what}: ${a}, expected ${e}`);
}

async function expectCell(page, column, row, expected) {
  const cell = await cellAt(page, column, row);
  for (const [key, value] of Object.entries(expected)) {
    expectEqual(cell?.[key], value, `cell (${column}, ${row}) ${key}`);
  }
}

function rowText(rows, row, first, last) {
  return rows[row - 1].slice(first - 1, last);
}

function screenHtml(page) {
  return page.evaluate(() => document.getElementById('screen').innerHTML);
}

// Presses a key the way the browser gets it from the keyboard.
async function press(page, key) {
  await page.keyboard.press(key);
}

// The title picture while it is up: the colours it uses and how many pixels
// are not the background.
function titlePicture(page) {
  return page.waitForFunction(() => {
    const canvas = document.getElementById('picture');
    if (canvas.hidden) return false;
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const colours = new Set();
    let ink = 0;
    for (let i = 0; i < data.length; i += 4) {
      const colour = '#' + [data[i], data[i + 1], data[i + 2]]
        .map((n) => n.toString(16).padStart(2, '0').toUpperCase()).join('');
      colours.add(colour);
      if (colour !== '#000000') ++ink;
    }
    return { width: canvas.width, height: canvas.height, colours: [...colours], ink };
  }, { timeout: 15000, polling: 50 }).then((handle) => handle.jsonValue());
}

async function waitForScreenText(page, text, timeout = 10000) {
  try {
    await page.waitForFunction((text) => document.getElementById('screen').textContent
      .replace(/\u00a0/g, ' ').includes(text), { timeout, polling: 'mutation' }, text);
  } catch {
    throw new Error(`"${text}" did not come; the screen:\n${(await screenRows(page)).join('\n')}`);
  }
}

async function toMainMenu(page) {
  await waitForScreenText(page, 'PRESS ANY KEY TO CONTINUE ....', 15000);
  await press(page, 'Enter');
  await waitForText(page, 7, 36, 'MAIN MENU');
}

async function clickCell(page, column, row) {
  const box = await page.evaluate((row) => {
    const r = document.querySelectorAll('#screen .row')[row - 1].getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  }, row);
  await page.mouse.click(box.left + (column - 0.5) * (box.width / 80), box.top + box.height / 2);
}

try {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(server.url, { waitUntil: 'load' });

  await step('the title shows the 320x200 picture in at most four VGA colours', async () => {
    const picture = await titlePicture(page);
    expectEqual([picture.width, picture.height], [320, 200], 'picture size');
    if (picture.colours.length < 2 || picture.colours.length > 4) {
      throw new Error(`the picture has colours ${picture.colours}`);
    }
    for (const colour of picture.colours) {
      if (!VGA.includes(colour)) throw new Error(`${colour} is no VGA colour`);
    }
    if (picture.ink < 100) throw new Error(`only ${picture.ink} pixels of ink`);
  });

  await step('the MAIN MENU as drawn: texts, colours, rows of real text', async () => {
    await toMainMenu(page);
    const rows = await screenRows(page);
    expectEqual(rows.length, 25, 'rows');
    expectEqual(rows.map((r) => r.length), Array(25).fill(80), 'row lengths');
    expectEqual(rowText(rows, 2, 16, 34), 'H  A  L  V  O  R  N', 'header');
    expectEqual(rowText(rows, 10, 30, 47), 'STANDARD SELECTION', 'first item');
    expectEqual(rowText(rows, 13, 30, 47), 'CUSTOMER SELECTION', 'second item');
    expectEqual(rowText(rows, 16, 30, 38), 'DATA BOOK', 'third item');
    expectEqual(rowText(rows, 24, 1, 41), 'Use Arrow keys and press ENTER to select.', 'status');
    expectEqual(rowText(rows, 25, 1, 16), 'F1-HELP F3-EXIT ', 'key bar');
    await expectCell(page, 30, 10, { text: 'S', colour: WHITE, background: GREY });
    await expectCell(page, 30, 13, { text: 'C', colour: YELLOW, background: BLUE });
    await expectCell(page, 1, 25, { text: 'F', colour: RED, background: GREY });
    await expectCell(page, 4, 25, { text: 'H', colour: BLACK, background: GREY });
    // A run of cells of the same colours is one element; the frame's
    // corners come through code page 437.
    const runs = await page.evaluate(() =>
      document.querySelectorAll('#screen .row')[24].children.length);
    if (runs < 2 || runs > 10) throw new Error(`the key bar has ${runs} runs`);
    if (!/[╔╗╚╝┌┐└┘═─║│]/.test(rows.join(''))) throw new Error('no frame characters');
    await page.screenshot({ path: path.join(screenshotFolder, 'main_menu.png') });
  });

  await step('a bar move recolours the items', async () => {
    await press(page, 'ArrowDown');
    await page.waitForFunction(() => true);
    await waitForColours(page, 30, 13, WHITE, GREY);
    await expectCell(page, 30, 10, { colour: YELLOW, background: BLUE });
    await press(page, 'ArrowUp');
    await waitForColours(page, 30, 10, WHITE, GREY);
  });

  await step('F1 shows help and Esc puts the MAIN MENU back as it was', async () => {
    const before = await screenHtml(page);
    await press(page, 'F1');
    await waitForText(page, 4, 38, 'Help');
    await waitForText(page, 24, 16, 'Press <ESC> to EXIT HELP');
    await press(page, 'Escape');
    await page.waitForFunction((html) => document.getElementById('screen').innerHTML === html,
      { timeout: 5000 }, before);
  });

  await step('Esc then a digit gives an F-key (Esc 1 is F1)', async () => {
    await press(page, 'Escape');
    await press(page, '1');
    await waitForText(page, 4, 38, 'Help');
    await press(page, 'Escape');
    await waitForText(page, 7, 36, 'MAIN MENU');
  });

  await step('a standard search browsed to a data sheet and back', async () => {
    await press(page, 'Enter');
    await waitForScreenText(page, 'F5-START SEARCH');
    await press(page, 'F5');
    await waitForText(page, 6, 34, 'DATA BOOK 1/6');
    const rows = await screenRows(page);
    if (!/^HVN\w+/.test(rowText(rows, 9, 2, 12))) {
      throw new Error(`no device on row 9: ${rows[8]}`);
    }
    await page.screenshot({ path: path.join(screenshotFolder, 'data_book.png') });
    const book = await screenHtml(page);
    await press(page, 'Enter');
    await waitForScreenText(page, 'DATA SHEET 1/2');
    await press(page, 'Escape');
    await waitForText(page, 6, 34, 'DATA BOOK 1/6');
    await page.waitForFunction((html) => document.getElementById('screen').innerHTML === html,
      { timeout: 5000 }, book);
    await press(page, 'F2');
    await waitForText(page, 7, 36, 'MAIN MENU');
  });

  await step('a click on F3-EXIT gives the closing text and Start again', async () => {
    const bar = (await screenRows(page))[24];
    await clickCell(page, bar.indexOf('F3-EXIT') + 3, 25);
    await waitForText(page, 1, 1, '                  Thank you for using');
    const rows = await screenRows(page);
    expectEqual(rows[1].trimEnd(), '     Halvorn Tessavar', 'second line');
    expectEqual(rows[4].trimEnd(), '     Some mistakes could have slipped into the database,',
      'fifth line');
    await page.waitForFunction(() => document.body.dataset.state === 'ended');
    const again = await page.$('#again');
    if (!(await again.isVisible())) throw new Error('no Start again button');
    await again.click();
    await toMainMenu(page);
  });

  await step('a second database folder loaded from the disk', async () => {
    const folder = path.join(temporaryFolder('tessavar-web-db-'), 'second');
    execFileSync(dbTool, ['build', path.join(here, 'second_database'), folder]);
    const input = await page.$('#own-folder');
    await input.uploadFile(folder);
    await waitForScreenText(page, 'A SECOND DATABASE FOR THE BROWSER TEST', 15000);
    await toMainMenu(page);
    await press(page, 'ArrowUp');
    await press(page, 'Enter');
    await waitForScreenText(page, 'DATA BOOK MENU');
    await press(page, 'Enter');
    await waitForScreenText(page, 'PAGE 1/1');
    const rows = await screenRows(page);
    expectEqual([9, 10, 11, 12].map((r) => rowText(rows, r, 2, 12).trimEnd()),
      ['HVN1111CD', 'HVN1111CP', 'HVN1111MJ', ''], 'devices');
  });

  await step('chosen files without GHV.BIN: the program names it; then the demo again', async () => {
    const folder = path.join(temporaryFolder('tessavar-web-db-'), 'partial');
    execFileSync(dbTool, ['build', path.join(here, 'second_database'), folder]);
    const files = readdirSync(folder).filter((name) => name !== 'GHV.BIN');
    await (await page.$('#own-files')).uploadFile(...files.map((name) => path.join(folder, name)));
    await waitForText(page, 1, 1, 'ERROR WHILE OPENING GHV.BIN ...', 15000);
    await page.waitForFunction(() => document.body.dataset.state === 'ended');
    await page.click('#demo');
    await toMainMenu(page);
  });

  await step('chosen files that disagree: the program names the damage; then the demo again', async () => {
    const folder = path.join(temporaryFolder('tessavar-web-db-'), 'damaged');
    execFileSync(dbTool, ['build', path.join(here, 'second_database'), folder]);
    const dat = path.join(folder, 'VELDRIN.DAT');
    truncateSync(dat, statSync(dat).size - 1);
    await (await page.$('#own-files')).uploadFile(
      ...readdirSync(folder).map((name) => path.join(folder, name)));
    await waitForText(page, 1, 1, 'DAMAGED VELDRIN.DAT: ', 15000);
    await page.waitForFunction(() => document.body.dataset.state === 'ended');
    await page.click('#demo');
    await toMainMenu(page);
  });

  await step('the keys the program uses are kept from the browser, the others are not', async () => {
    await page.evaluate(() => {
      window.seenKeys = [];
      // Registered after the page's own listener, so it sees that one's verdict.
      window.addEventListener('keydown', (event) => {
        window.seenKeys.push([event.key, event.ctrlKey, event.defaultPrevented]);
      });
    });
    for (const key of ['F1', 'Escape', 'F5', 'Tab', 'PageDown', 'F12']) await press(page, key);
    await page.keyboard.down('Control');
    await press(page, 'c');
    await page.keyboard.up('Control');
    const seen = await page.evaluate(() => window.seenKeys.filter(([key]) => key !== 'Control'));
    expectEqual(seen, [['F1', false, true], ['Escape', false, true], ['F5', false, true],
      ['Tab', false, true], ['PageDown', false, true], ['F12', false, false],
      ['c', true, false]], 'keys seen');
    await waitForText(page, 7, 36, 'MAIN MENU');
  });

  await step('the page raised no errors', async () => {
    expectEqual(errors, [], 'page errors');
  });
} finally {
  await browser.close();
  server.close();
}

async function waitForColours(page, column, row, colour, background) {
  try {
    await page.waitForFunction((column, row, colour, background) => {
      const hex = (css) => '#' + css.match(/\d+/g).slice(0, 3)
        .map((n) => Number(n).toString(16).padStart(2, '0').toUpperCase()).join('');
      let start = 1;
      for (const run of document.querySelectorAll('#screen .row')[row - 1].children) {
        if (column < start + run.textContent.length) {
          const style = getComputedStyle(run);
          return hex(style.color) === colour && hex(style.backgroundColor) === background;
        }
        start += run.textContent.length;
      }
      return false;
    }, { timeout: 5000 }, column, row, colour, background);
  } catch {
    const cell = await cellAt(page, column, row);
    throw new Error(`cell (${column}, ${row}) is ${JSON.stringify(cell)}, ` +
      `expected ${colour} on ${background}`);
  }
}

if (failures > 0) {
  console.log(`${failures} step(s) failed`);
  process.exit(1);
}
console.log('all steps passed');
