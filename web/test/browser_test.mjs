// End-to-end test of the web page in headless Chromium: the page is served
// from a web build on a loopback port, and the texts and colours of the
// screen's cells are read back from the page while keys and clicks drive it.
// Usage: node browser_test.mjs PAGE_FOLDER DB_TOOL SCREENSHOT_FOLDER [PROGRAM]
// (PROGRAM, the native tessavar, for the result downloads' comparison)
// Exits 77 (skipped) with one line when the web build, Chromium or
// puppeteer-core is missing.
import { mkdirSync, readFileSync, readdirSync, statSync, truncateSync } from 'node:fs';
import { createRequire } from 'node:module';
import { execFileSync, spawnSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  SKIP_STATUS, cellAt, generatedCatalogueSources, launchChromium, loadPuppeteer,
  missingPrerequisite, screenRows, serveFolder, temporaryFolder, waitForText,
} from './browser_session.mjs';

const [pageFolder, dbTool, screenshotFolder, program] = process.argv.slice(2);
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

// From the notice: the MAIN MENU, then every device's data book; its rows.
async function noticeToDataBook(page) {
  await toMainMenu(page);
  await press(page, 'ArrowUp');
  await press(page, 'Enter');
  await waitForScreenText(page, 'DATA BOOK MENU');
  await press(page, 'Enter');
  await waitForScreenText(page, 'PAGE 1/1');
  return screenRows(page);
}

// Drops files on the page as a user drags them there: [name, bytes] each.
async function dropFiles(page, files) {
  await page.evaluate((files) => {
    const dropped = new DataTransfer();
    for (const [name, bytes] of files) dropped.items.add(new File([new Uint8Array(bytes)], name));
    for (const type of ['dragover', 'drop']) {
      document.getElementById('screen').dispatchEvent(
        new DragEvent(type, { dataTransfer: dropped, bubbles: true, cancelable: true }));
    }
  }, files.map(([name, bytes]) => [name, Array.from(bytes)]));
}

async function clickCell(page, column, row) {
  const box = await page.evaluate((row) => {
    const r = document.querySelectorAll('#screen .row')[row - 1].getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  }, row);
  await page.mouse.click(box.left + (column - 0.5) * (box.width / 80), box.top + box.height / 2);
}

// The centre of a cell, in the window's coordinates.
async function cellCentre(page, column, row) {
  const box = await page.evaluate((row) => {
    const r = document.querySelectorAll('#screen .row')[row - 1].getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  }, row);
  return { x: box.left + (column - 0.5) * (box.width / 80), y: box.top + box.height / 2 };
}

// Clicks the entry of the key bar (line 25) that holds the text.
async function clickKeyBar(page, text) {
  const bar = (await screenRows(page))[24];
  const at = bar.indexOf(text);
  if (at < 0) throw new Error(`no "${text}" on the key bar: ${bar}`);
  await clickCell(page, at + 2, 25);
}

async function tapCell(page, column, row) {
  const { x, y } = await cellCentre(page, column, row);
  await page.touchscreen.tap(x, y);
}

async function tapKey(page, key) {
  await page.tap(`#keypad button[data-key="${key}"]`);
}

// axe-core's serious and critical findings on the page as it is.
const axeSource = (() => {
  try {
    return createRequire(import.meta.url).resolve('axe-core/axe.min.js');
  } catch {
    return null;
  }
})();
async function accessibilityProblems(page) {
  if (!(await page.evaluate(() => typeof window.axe !== 'undefined'))) {
    await page.addScriptTag({ path: axeSource });
  }
  const found = await page.evaluate(async () => {
    const result = await window.axe.run(document);
    return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
  return found;
}

function noHorizontalScroll(page) {
  return page.evaluate(() =>
    document.documentElement.scrollWidth <= document.documentElement.clientWidth);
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

  await step('Esc closes help at once (within 50 ms), and a digit after it is no F-key', async () => {
    await press(page, 'F1');
    await waitForText(page, 4, 38, 'Help');
    const took = await page.evaluate(() => new Promise((resolve) => {
      const row = document.querySelectorAll('#screen .row')[3];
      const started = performance.now();
      new MutationObserver((changes, observer) => {
        if (!row.textContent.includes('Help')) {
          observer.disconnect();
          resolve(performance.now() - started);
        }
      }).observe(document.getElementById('screen'), { childList: true, subtree: true });
      window.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
    }));
    if (!(took < 50)) throw new Error(`help closed ${took.toFixed(1)} ms after Esc`);
    await waitForText(page, 7, 36, 'MAIN MENU');
    await press(page, 'Escape');
    await press(page, '1');
    await new Promise((resolve) => setTimeout(resolve, 600));
    const rows = await screenRows(page);
    if (rows.join('').includes('Press <ESC> to EXIT HELP')) throw new Error('Esc 1 opened help');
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
    await page.evaluate(() => {
      window.savedFiles = [];
      const make = URL.createObjectURL;
      URL.createObjectURL = (blob) => {
        window.savedFiles.push(blob);
        return make(blob);
      };
    });
    for (const [button, format] of [['#save-csv', 'csv'], ['#save-json', 'json']]) {
      await page.click(button);
      const saved = await page.evaluate(() => window.savedFiles.pop().text());
      if (program) {
        const found = execFileSync(program, ['find', '--db', path.join(pageFolder, 'demo'),
          '--format', format]).toString();
        if (saved !== found) throw new Error(`the ${format} differs from tessavar find's`);
      } else if (!saved.includes('HVN')) {
        throw new Error(`the ${format} holds no device`);
      }
    }
    await page.focus('#screen');
    await press(page, 'F2');
    await waitForText(page, 7, 36, 'MAIN MENU');
  });


  await step('the selection screen counts, and a bound typed on a row counts as the finder', async () => {
    const finderCount = (criteria) => {
      if (!program) return null;
      const csv = execFileSync(program, ['find', ...criteria, '--db', path.join(pageFolder, 'demo'),
        '--columns', 'name', '--format', 'csv']).toString();
      return csv.split('\n').filter((line) => line.trim() !== '').length - 1;
    };
    const titleCount = async () => {
      const match = / (\d+) DEVICES? /.exec(rowText(await screenRows(page), 7, 52, 80));
      return match ? Number(match[1]) : null;
    };
    await press(page, 'Enter');
    await waitForScreenText(page, 'F5-START SEARCH');
    const all = await titleCount();
    if (all === null) throw new Error('no count beside the title');
    const expectedAll = finderCount([]);
    if (expectedAll !== null) expectEqual(all, expectedAll, 'the count of the whole catalogue');
    for (let i = 0; i < 4; ++i) await press(page, 'ArrowDown');
    await press(page, 'b');
    await waitForScreenText(page, 'ENTER YOUR OWN BOUND');
    await press(page, '5');
    await waitForScreenText(page, 'sr>=5');
    await press(page, 'Enter');
    await waitForText(page, 17, 24, '\u2265 5');
    const bounded = await titleCount();
    const expected = finderCount(['sr>=5']);
    if (expected !== null) expectEqual(bounded, expected, 'the count with sr>=5');
    else if (!(bounded < all)) throw new Error(`sr>=5 keeps ${bounded} of ${all}`);
    // R: every criterion and bound cleared, back to the MAIN MENU.
    await press(page, 'r');
    await waitForText(page, 7, 36, 'MAIN MENU');
  });

  await step('a search that finds nothing lists the near misses as tessavar find --near 2', async () => {
    await press(page, 'Enter');
    await waitForScreenText(page, 'F5-START SEARCH');
    for (let i = 0; i < 4; ++i) await press(page, 'ArrowDown');
    await press(page, 'b');
    await waitForScreenText(page, 'ENTER YOUR OWN BOUND');
    for (const digit of '9999') await press(page, digit);
    await press(page, 'Enter');
    await waitForText(page, 17, 24, '\u2265 9999');
    await press(page, 'F5');
    await waitForScreenText(page, 'NO DATA FOUND. THESE DEVICES FAIL ONE OR TWO CRITERIA');
    const first = rowText(await screenRows(page), 9, 3, 15).trim();
    if (program) {
      // No device passes: the finder ends with status 1, its listing written.
      let csv;
      try {
        csv = execFileSync(program, ['find', 'sr>=9999', '--near', '2', '--db',
          path.join(pageFolder, 'demo'), '--columns', 'name', '--format', 'csv']).toString();
      } catch (error) {
        if (error.status !== 1) throw error;
        csv = error.stdout.toString();
      }
      expectEqual(first, csv.split('\n')[1].split(',')[0], 'the first near miss');
    } else if (!first.startsWith('HVN')) {
      throw new Error(`the first near miss is "${first}"`);
    }
    await press(page, 'Enter');
    await waitForScreenText(page, 'DATA SHEET 1/2');
    await press(page, 'Escape');
    await waitForScreenText(page, 'NO DATA FOUND. THESE DEVICES');
    await press(page, 'Escape');
    await waitForScreenText(page, 'F5-START SEARCH');
    await press(page, 'r');
    await waitForText(page, 7, 36, 'MAIN MENU');
  });

  await step('the application form fills the band width, and a data sheet lists its alternatives',
    async () => {
      await press(page, 'ArrowDown');
      await press(page, 'Enter');
      await waitForScreenText(page, 'CUSTOMER SELECTION');
      await press(page, 'd');
      await waitForScreenText(page, 'APPLICATION');
      await page.keyboard.type('100');
      await press(page, 'ArrowDown');
      await page.keyboard.type('20k');
      await press(page, 'Enter');
      await waitForScreenText(page, 'gbw:4..');
      await press(page, 'Escape');
      await waitForText(page, 13, 24, '\u2265 4');
      await press(page, 'F5');
      await waitForText(page, 6, 34, 'DATA BOOK 1/6');
      await press(page, 'Enter');
      await waitForScreenText(page, 'DATA SHEET 1/2');
      const device = rowText(await screenRows(page), 8, 31, 41).trim();
      await press(page, 'a');
      await waitForText(page, 6, 34, 'DATA BOOK 1/6');
      if (program) {
        const csv = execFileSync(program, ['alternatives', device, '--db',
          path.join(pageFolder, 'demo'), '--columns', 'name', '--format', 'csv']).toString();
        const first = csv.split('\n')[1].split(',')[0];
        expectEqual(rowText(await screenRows(page), 9, 2, 12).trim(), first,
          `the first alternative to ${device}`);
      }
      await press(page, 'Escape');
      await waitForScreenText(page, 'DATA SHEET 1/2');
      await press(page, 'Escape');
      await waitForText(page, 6, 34, 'DATA BOOK 1/6');
      await press(page, 'Escape');
      await waitForScreenText(page, 'CUSTOMER SELECTION');
      // R: the bounds cleared, back to the MAIN MENU.
      await press(page, 'r');
      await waitForText(page, 7, 36, 'MAIN MENU');
    });

  await step('the screen says what it is: the live region, the selection and the tab title', async () => {
    await waitForText(page, 7, 36, 'MAIN MENU');
    await page.waitForFunction(() => document.title.startsWith('MAIN MENU'), { timeout: 5000 });
    const spoken = await page.evaluate(() => document.getElementById('announce').textContent);
    for (const part of ['MAIN MENU', 'Use Arrow keys and press ENTER to select.',
      'Selected: STANDARD SELECTION']) {
      if (!spoken.includes(part)) throw new Error(`the live region says "${spoken}"`);
    }
    const current = await page.evaluate(() =>
      Array.from(document.querySelectorAll('#screen [aria-current="true"]'), (e) => e.textContent)
        .join('').trim());
    expectEqual(current, 'STANDARD SELECTION', 'the run marked current');
  });

  await step('Tab is the program\'s only on the screen; Ctrl+M moves on to the page', async () => {
    await page.focus('#screen');
    await page.keyboard.down('Control');
    await press(page, 'm');
    await page.keyboard.up('Control');
    const focused = await page.evaluate(() => document.activeElement.id);
    if (focused === 'screen' || !focused) throw new Error(`the focus is on "${focused}"`);
    await press(page, 'Tab');
    const next = await page.evaluate(() => document.activeElement.id);
    if (next === focused) throw new Error('Tab did not move the focus on');
    await waitForText(page, 7, 36, 'MAIN MENU');
    await page.focus('#screen');
  });

  await step('axe-core: no serious or critical problem on the MAIN MENU', async () => {
    if (!axeSource) throw new Error('axe-core is not installed (npm ci in web/)');
    expectEqual(await accessibilityProblems(page), [], 'MAIN MENU');
  });

  await step('with a mouse alone: to a data sheet and back, help opened and closed by clicks',
    async () => {
      await clickKeyBar(page, 'F1-HELP');
      await waitForText(page, 24, 16, 'Press <ESC> to EXIT HELP');
      await clickCell(page, 40, 12);
      await waitForText(page, 7, 36, 'MAIN MENU');
      await clickCell(page, 32, 16);
      await waitForScreenText(page, 'DATA BOOK MENU');
      await clickCell(page, 27, 10);
      await waitForText(page, 6, 34, 'DATA BOOK 1/6');
      const device = rowText(await screenRows(page), 10, 2, 12).trim();
      await clickCell(page, 4, 10);
      await waitForScreenText(page, 'DATA SHEET 1/2');
      if (!(await screenRows(page)).join('').includes(device)) {
        throw new Error(`the sheet is not the one of ${device}`);
      }
      expectEqual(await accessibilityProblems(page), [], 'data sheet');
      // The wheel moves the cursor down the sheet's values.
      const before = await screenHtml(page);
      const centre = await cellCentre(page, 40, 12);
      await page.mouse.move(centre.x, centre.y);
      await page.mouse.wheel({ deltaY: 120 });
      await page.waitForFunction((html) => document.getElementById('screen').innerHTML !== html,
        { timeout: 5000 }, before);
      await clickKeyBar(page, '<esc>');
      await waitForText(page, 6, 34, 'DATA BOOK 1/6');
      await clickKeyBar(page, 'F2-MAIN MENU');
      await waitForText(page, 7, 36, 'MAIN MENU');
    });

  await step('a selection screen by a click; axe-core finds no serious problem there', async () => {
    await clickCell(page, 35, 10);
    await waitForScreenText(page, 'F5-START SEARCH');
    expectEqual(await accessibilityProblems(page), [], 'selection screen');
    await clickKeyBar(page, 'F2-MAIN MENU');
    await waitForText(page, 7, 36, 'MAIN MENU');
  });


  await step('the address follows the screens; Back is Esc and Forward is Enter', async () => {
    await waitForText(page, 7, 36, 'MAIN MENU');
    await page.waitForFunction(() => location.hash === '#main-menu', { timeout: 5000 });
    await clickCell(page, 35, 10);
    await waitForScreenText(page, 'F5-START SEARCH');
    await page.waitForFunction(() => location.hash === '#standard-selection', { timeout: 5000 });
    await press(page, 'F5');
    await waitForText(page, 6, 34, 'DATA BOOK 1/6');
    await press(page, 'Enter');
    await waitForScreenText(page, 'DATA SHEET 1/2');
    await page.waitForFunction(() => location.hash.startsWith('#device=HVN'), { timeout: 5000 });
    const sheet = await page.evaluate(() => location.hash);
    // Esc goes back a history entry too.
    await press(page, 'Escape');
    await waitForText(page, 6, 34, 'DATA BOOK 1/6');
    await page.waitForFunction(() => location.hash === '#standard-results', { timeout: 5000 });
    await page.goForward();
    await waitForScreenText(page, 'DATA SHEET 1/2');
    expectEqual(await page.evaluate(() => location.hash), sheet, 'the address');
    await page.goBack();
    await waitForText(page, 6, 34, 'DATA BOOK 1/6');
    await page.goBack();
    await waitForScreenText(page, 'F5-START SEARCH');
    await page.goBack();
    await waitForText(page, 7, 36, 'MAIN MENU');
    expectEqual(await page.evaluate(() => location.hash), '#main-menu', 'the address');
  });

  await step('a link to a device opens its data sheet', async () => {
    const linked = await browser.newPage();
    linked.on('pageerror', (error) => errors.push(error.message));
    await linked.goto(server.url + '#device=HVN1112CP', { waitUntil: 'load' });
    await waitForScreenText(linked, 'DATA SHEET 1/2', 20000);
    const rows = await screenRows(linked);
    if (!/Device Name \.+\s+HVN1112CP/.test(rows.join('\n'))) {
      throw new Error(`not the sheet of HVN1112CP:\n${rows.join('\n')}`);
    }
    await linked.waitForFunction(() => document.title.startsWith('DATA SHEET'), { timeout: 5000 });
    await linked.close();
  });

  await step('the result list\'s plot: Ctrl+G and its button, Esc, a marker to a data sheet',
    async () => {
      const plotted = await browser.newPage();
      plotted.on('pageerror', (error) => errors.push(error.message));
      try {
      await plotted.goto(server.url + '#standard-results;choices=0003000000000000',
        { waitUntil: 'load' });
      await waitForText(plotted, 6, 34, 'DATA BOOK 1/6', 20000);
      await plotted.focus('#screen');
      await plotted.keyboard.down('Control');
      await press(plotted, 'g');
      await plotted.keyboard.up('Control');
      await plotted.waitForSelector('#plot-view[open] #plot-picture svg', { timeout: 5000 });
      const drawn = await plotted.evaluate(() => {
        const svg = document.querySelector('#plot-picture svg');
        const module = running.module; // the page's program
        const listed = module.UTF8ToString(module._tessavar_results(1));
        const names = (selector) => Array.from(svg.querySelectorAll(selector),
          (marker) => marker.getAttribute('data-device'));
        return {
          title: svg.querySelector('title')?.textContent,
          labelled: document.getElementById(svg.getAttribute('aria-labelledby'))?.textContent,
          axes: Array.from(svg.querySelectorAll('.axis'), (axis) => axis.dataset.field),
          candidates: names('circle.candidate[data-device]'),
          others: names('circle.other[data-device]'),
          listed,
        };
      });
      if (!drawn.title?.startsWith('Plot of the result list: gbw against icc')) {
        throw new Error(`the SVG's title: "${drawn.title}"`);
      }
      expectEqual(drawn.labelled, drawn.title, 'the name of the SVG');
      expectEqual(drawn.axes, ['icc', 'gbw'], 'the axes');
      // The searched devices are the candidates, the rest of the catalogue is not.
      if (drawn.candidates.length === 0 || drawn.others.length === 0) {
        throw new Error(`${drawn.candidates.length} candidates, ${drawn.others.length} others`);
      }
      // (A catalogue row without a name of its own is listed with an empty one.)
      const strays = drawn.candidates.filter((name) => !drawn.listed.includes(name));
      if (strays.length > 0) {
        throw new Error(`candidates not in the result list: ${JSON.stringify(strays.slice(0, 5))}`);
      }
      expectEqual(await accessibilityProblems(plotted), [], 'the plot');
      // Another field up: the program draws it anew.
      await plotted.select('#plot-y', 'vio');
      await plotted.waitForFunction(() => document.querySelector(
        '#plot-picture .axis[data-axis="y"]')?.dataset.field === 'vio', { timeout: 5000 });
      await press(plotted, 'Escape');
      await plotted.waitForFunction(() => !document.getElementById('plot-view').open &&
        document.activeElement.id === 'screen', { timeout: 5000 });
      await waitForText(plotted, 6, 34, 'DATA BOOK 1/6');
      // The page's button opens it too; the close button closes it.
      await plotted.click('#plot-results');
      await plotted.waitForSelector('#plot-view[open] #plot-picture svg', { timeout: 5000 });
      await plotted.click('#plot-close');
      await plotted.waitForFunction(() => !document.getElementById('plot-view').open &&
        document.activeElement.id === 'screen', { timeout: 5000 });
      await plotted.click('#plot-results');
      await plotted.waitForSelector('#plot-view[open] #plot-picture svg', { timeout: 5000 });
      // A click on a searched device: the one on top at that point is opened.
      const target = await plotted.evaluate(() => {
        const marker = document.querySelector('#plot-picture circle.candidate[data-device]:not([data-device=""])');
        marker.scrollIntoView({ block: 'center' });
        const box = marker.getBoundingClientRect();
        const x = box.left + box.width / 2, y = box.top + box.height / 2;
        return { x, y, device: document.elementFromPoint(x, y).closest('[data-device]')
          .dataset.device };
      });
      await plotted.mouse.click(target.x, target.y);
      await waitForScreenText(plotted, 'DATA SHEET 1/2');
      const rows = await screenRows(plotted);
      const sheet = /Device Name \.+\s+(\S+)/.exec(rows.join('\n'));
      expectEqual(sheet?.[1], target.device, 'the device of the data sheet');
      expectEqual(await plotted.evaluate(() => document.getElementById('plot-view').open), false,
        'the plot open');
      } finally {
        await plotted.close();
      }
    });

  await step('a link to a search\'s results opens them with its selection', async () => {
    const all = 'PAGE 1/61';
    const linked = await browser.newPage();
    linked.on('pageerror', (error) => errors.push(error.message));
    const address = '#standard-results;choices=0003000000000000';
    await linked.goto(server.url + address, { waitUntil: 'load' });
    await waitForScreenText(linked, 'F4-STANDARD MENU', 20000);
    await waitForText(linked, 6, 34, 'DATA BOOK 1/6');
    const label = (await screenRows(linked))[5];
    if (label.includes(all) || !/PAGE 1\/\d+/.test(label)) throw new Error(`the list: ${label}`);
    await linked.waitForFunction((address) => decodeURIComponent(location.hash) === address,
      { timeout: 5000 }, address);
    // Esc: the STANDARD SELECTION with the VIO choice of the link.
    await press(linked, 'Escape');
    await waitForScreenText(linked, 'F5-START SEARCH');
    const vio = rowText(await screenRows(linked), 11, 24, 30).trim();
    if (vio === 'ANY' || vio === '') throw new Error(`VIO is "${vio}"`);
    await linked.waitForFunction(() => decodeURIComponent(location.hash) ===
      '#standard-selection;choices=0003000000000000', { timeout: 5000 });
    await linked.close();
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

  // The second database's data book rows, as the classic files show them.
  let secondDataBook = null;
  await step('a second database folder loaded from the disk', async () => {
    const folder = path.join(temporaryFolder('tessavar-web-db-'), 'second');
    execFileSync(dbTool, ['build', path.join(here, 'second_database'), folder]);
    const input = await page.$('#own-folder');
    await input.uploadFile(folder);
    await waitForScreenText(page, 'A SECOND DATABASE FOR THE BROWSER TEST', 15000);
    const rows = await noticeToDataBook(page);
    expectEqual([9, 10, 11, 12].map((r) => rowText(rows, r, 2, 12).trimEnd()),
      ['HVN1111CD', 'HVN1111CP', 'HVN1111MJ', ''], 'devices');
    secondDataBook = rows;
  });


  await step('the own database is kept over a reload, which opens the same screen', async () => {
    await page.waitForFunction(() => location.hash === '#data-book', { timeout: 5000 });
    await page.reload({ waitUntil: 'load' });
    await waitForScreenText(page, 'PAGE 1/1', 15000);
    const rows = await screenRows(page);
    expectEqual([9, 10, 11, 12].map((r) => rowText(rows, r, 2, 12).trimEnd()),
      ['HVN1111CD', 'HVN1111CP', 'HVN1111MJ', ''], 'devices');
    expectEqual(await page.$eval('#database', (e) => e.textContent.startsWith('Your own')), true,
      'the database named');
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

  await step('a catalogue database chosen: its notice, the MAIN MENU and its data book',
    async () => {
      const file = path.join(temporaryFolder('tessavar-web-catalogue-'), 'second catalogue.sqlite');
      execFileSync(dbTool, ['build', '--catalogue', path.join(here, 'second_database'), file]);
      await (await page.$('#own-files')).uploadFile(file);
      await waitForScreenText(page, 'A SECOND DATABASE FOR THE BROWSER TEST', 15000);
      expectEqual(await page.$eval('#database', (e) => e.textContent),
        'Your own catalogue database: second_catalogue.sqlite (kept in this browser only).',
        'the database named');
      const rows = await noticeToDataBook(page);
      expectEqual([9, 10, 11, 12].map((r) => rowText(rows, r, 2, 12).trimEnd()),
        ['HVN1111CD', 'HVN1111CP', 'HVN1111MJ', ''], 'devices');
      // The same devices from the same sources: the rows the classic files give.
      if (!secondDataBook) throw new Error('no data book of the classic files to compare');
      expectEqual(rows[8], secondDataBook[8], 'the first device\'s row');
    });

  await step('the catalogue database is kept over a reload, which opens the same screen',
    async () => {
      await page.waitForFunction(() => location.hash === '#data-book', { timeout: 5000 });
      await page.reload({ waitUntil: 'load' });
      await waitForScreenText(page, 'PAGE 1/1', 15000);
      expectEqual(rowText(await screenRows(page), 9, 2, 12).trimEnd(), 'HVN1111CD',
        'first device');
      expectEqual(await page.$eval('#database', (e) => e.textContent.startsWith(
        'Your own catalogue database')), true, 'the database named');
    });

  await step('a generated catalogue database of 3000 devices: counted, searched, listed to the end',
    async () => {
      const count = 3000;
      const sources = generatedCatalogueSources(path.join(here, 'second_database'), count);
      const file = path.join(temporaryFolder('tessavar-web-catalogue-'), 'generated.sqlite');
      execFileSync(dbTool, ['build', '--catalogue', sources, file]);
      await (await page.$('#own-files')).uploadFile(file);
      await toMainMenu(page);
      await press(page, 'Enter');
      await waitForScreenText(page, `${count} DEVICES`);
      await press(page, 'F5');
      await waitForText(page, 6, 34, 'DATA BOOK 1/6');
      await waitForText(page, 9, 2, 'GEN0001');
      await press(page, 'End');
      await waitForScreenText(page, 'GEN3000');
    });

  await step('a damaged catalogue database dropped: SQLite\'s check names the damage', async () => {
    const folder = temporaryFolder('tessavar-web-catalogue-');
    const file = path.join(folder, 'damaged.db');
    execFileSync(dbTool, ['build', '--catalogue', path.join(here, 'second_database'), file]);
    // The last page of the file overwritten with bytes that are no page.
    const bytes = readFileSync(file);
    const pageSize = bytes.readUInt16BE(16);
    for (let i = bytes.length - pageSize; i < bytes.length; ++i) bytes[i] = (i * 37) & 0xff;
    await dropFiles(page, [['damaged.db', bytes]]);
    await waitForText(page, 1, 1, 'ERROR WHILE OPENING /database/damaged.db', 15000);
    await waitForText(page, 2, 1, 'is damaged: *** in database main ***');
    await page.waitForFunction(() => document.body.dataset.state === 'ended');
    await page.click('#demo');
    await toMainMenu(page);
  });

  await step('a CSV export dropped on the page becomes a catalogue that a search finds', async () => {
    const csvFolder = path.join(here, 'csv');
    const output = temporaryFolder('tessavar-web-csv-');
    execFileSync(dbTool, ['import', '--classic', 'own_export.csv', output], { cwd: csvFolder, stdio: 'pipe' });
    const report = readFileSync(path.join(output, 'import-report.txt'), 'utf8');
    const exported = readFileSync(path.join(csvFolder, 'own_export.csv'));
    await dropFiles(page, [['own_export.csv', exported]]);
    await waitForScreenText(page, 'PRESS ANY KEY TO CONTINUE ....', 20000);
    const shown = await page.$eval('#import-report', (e) => e.textContent);
    if (!shown.includes(report)) throw new Error(`the page's report differs:\n${shown}`);
    if (!shown.includes('2 devices imported')) throw new Error(`no summary:\n${shown}`);
    expectEqual(await accessibilityProblems(page), [], 'the page with an import report');
    await toMainMenu(page);
    await press(page, 'Enter');
    await waitForScreenText(page, 'F5-START SEARCH');
    await press(page, 'F5');
    await waitForText(page, 6, 34, 'DATA BOOK 1/6');
    await waitForScreenText(page, 'PAGE 1/1');
    const rows = await screenRows(page);
    expectEqual([9, 10, 11].map((r) => rowText(rows, r, 2, 12).trimEnd()),
      ['KRT2250IDR', 'KRT4471IPW', ''], 'devices found');
    expectEqual(await page.$eval('#database', (e) => e.textContent.startsWith('Your own')), true,
      'the database named');
  });

  await step('the imported catalogue is kept over a reload', async () => {
    await page.waitForFunction(() => location.hash === '#standard-results', { timeout: 5000 });
    await page.reload({ waitUntil: 'load' });
    await waitForScreenText(page, 'PAGE 1/1', 20000);
    expectEqual(rowText(await screenRows(page), 9, 2, 12).trimEnd(), 'KRT2250IDR', 'first device');
  });

  await step('CSV exports chosen that import nothing: the tool\'s message, the catalogue kept',
    async () => {
      const csvFolder = path.join(here, 'csv');
      // Only a header; a quote never closed.
      for (const file of ['header_only.csv', 'broken_quote.csv']) {
        const terminal = spawnSync(dbTool, ['import', '--classic', file, temporaryFolder('tessavar-web-csv-')],
          { cwd: csvFolder, encoding: 'utf8' });
        expectEqual(terminal.status, 1, `the tool's exit status for ${file}`);
        await (await page.$('#own-csv')).uploadFile(path.join(csvFolder, file));
        await page.waitForFunction((said) => document.getElementById('import-report')
          .textContent === said, { timeout: 20000 }, terminal.stderr).catch(async () => {
          const shown = await page.$eval('#import-report', (e) => e.textContent);
          throw new Error(`for ${file} the page says ${JSON.stringify(shown)}, the tool ` +
            JSON.stringify(terminal.stderr));
        });
        expectEqual(rowText(await screenRows(page), 9, 2, 12).trimEnd(), 'KRT2250IDR',
          `the catalogue still open after ${file}`);
      }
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

  await step('after back to the demo a reload opens the demo again', async () => {
    await page.reload({ waitUntil: 'load' });
    await waitForText(page, 7, 36, 'MAIN MENU', 15000);
    expectEqual(await page.$eval('#database', (e) => e.textContent), 'The demo database.',
      'the database named');
  });

  await step('after one visit the page reloads with the network off', async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    const title = await page.title();
    await page.setOfflineMode(true);
    try {
      await page.reload({ waitUntil: 'load' });
      await page.waitForFunction((title) => document.title === title, { timeout: 15000 }, title);
      await waitForText(page, 7, 36, 'MAIN MENU');
    } finally {
      await page.setOfflineMode(false);
    }
  });

  await step('on a phone (touch, 390x844): taps through to a data sheet, no sideways scroll',
    async () => {
      const phone = await browser.newPage();
      phone.on('pageerror', (error) => errors.push(error.message));
      await phone.emulate({
        viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
        userAgent: await browser.userAgent(),
      });
      await phone.goto(server.url, { waitUntil: 'load' });
      await titlePicture(phone);
      await tapCell(phone, 40, 12);
      await waitForScreenText(phone, 'PRESS ANY KEY TO CONTINUE ....', 15000);
      // The notice names the page's keys, not the terminal's.
      const notice = (await screenRows(phone)).join('\n');
      if (!notice.includes('on-screen keys give F1 to F10') || notice.includes('ESCDELAY')) {
        throw new Error(`the notice says:\n${notice}`);
      }
      const spoken = await phone.$eval('#announce', (e) => e.textContent);
      if (!spoken.startsWith('HALVORN TESSAVAR') || !spoken.includes('PRESS ANY KEY TO CONTINUE')) {
        throw new Error(`the live region says "${spoken}"`);
      }
      await tapCell(phone, 40, 12);
      await waitForText(phone, 7, 36, 'MAIN MENU');
      if (!(await phone.$eval('#keypad', (e) => !e.hidden))) throw new Error('no on-screen keys');
      if (!(await noHorizontalScroll(phone))) throw new Error('the page scrolls sideways');
      await tapKey(phone, 'ArrowDown');
      await tapKey(phone, 'ArrowUp');
      await waitForColours(phone, 30, 10, WHITE, GREY);
      await tapCell(phone, 35, 10);
      await waitForScreenText(phone, 'F5-START SEARCH');
      await tapKey(phone, 'F5');
      await waitForText(phone, 6, 34, 'DATA BOOK 1/6');
      await tapKey(phone, 'Enter');
      await waitForScreenText(phone, 'DATA SHEET 1/2');
      await tapKey(phone, 'Escape');
      await waitForText(phone, 6, 34, 'DATA BOOK 1/6');
      await tapCell(phone, 4, 11);
      await waitForScreenText(phone, 'DATA SHEET 1/2');
      if (!(await noHorizontalScroll(phone))) throw new Error('the page scrolls sideways');
      await phone.screenshot({ path: path.join(screenshotFolder, 'phone_data_sheet.png') });
      await phone.close();
    });

  await step('at 200 % zoom the whole screen, its key bar included, is in the window', async () => {
    const zoomed = await browser.newPage();
    zoomed.on('pageerror', (error) => errors.push(error.message));
    // A 1000x800 window at 200 %: 500x400 CSS pixels of two device pixels.
    await zoomed.setViewport({ width: 500, height: 400, deviceScaleFactor: 2 });
    await zoomed.goto(server.url, { waitUntil: 'load' });
    await toMainMenu(zoomed);
    const fit = await zoomed.evaluate(() => {
      const bar = document.querySelectorAll('#screen .row')[24].getBoundingClientRect();
      return { bottom: bar.bottom, right: bar.right, left: bar.left, width: innerWidth,
        height: innerHeight };
    });
    if (fit.bottom > fit.height || fit.right > fit.width || fit.left < 0) {
      throw new Error(`the key bar is at ${JSON.stringify(fit)}`);
    }
    if (!(await noHorizontalScroll(zoomed))) throw new Error('the page scrolls sideways');
    // The on-screen keys on demand: shown under the screen, the key bar still in sight.
    if (!(await zoomed.$eval('#keypad', (e) => e.hidden))) throw new Error('keys without a touch');
    await zoomed.click('#show-keys');
    const shown = await zoomed.evaluate(() => ({
      keys: !document.getElementById('keypad').hidden,
      pressed: document.getElementById('show-keys').getAttribute('aria-pressed'),
      bar: document.querySelectorAll('#screen .row')[24].getBoundingClientRect().bottom,
      height: innerHeight,
    }));
    expectEqual([shown.keys, shown.pressed], [true, 'true'], 'the keys shown');
    if (shown.bar > shown.height) throw new Error(`the key bar ends at ${shown.bar}`);
    await zoomed.close();
  });

  await step('a failed download says so, and Try again starts the program', async () => {
    const context = await browser.createBrowserContext();
    const failing = await context.newPage();
    let refuse = true;
    await failing.setRequestInterception(true);
    failing.on('request', (request) => {
      if (refuse && request.url().endsWith('/tessavar.wasm')) request.abort();
      else request.continue();
    });
    await failing.goto(server.url, { waitUntil: 'load' });
    await failing.waitForFunction(() => document.body.dataset.state === 'failed',
      { timeout: 10000 });
    const text = await failing.$eval('#message', (e) => e.textContent);
    if (!text.startsWith('The program could not start')) throw new Error(`the page says "${text}"`);
    refuse = false;
    await failing.click('#retry');
    await toMainMenu(failing);
    await context.close();
  });

  await step('without JavaScript the page says what it needs', async () => {
    const plain = await browser.newPage();
    await plain.setJavaScriptEnabled(false);
    await plain.goto(server.url, { waitUntil: 'load' });
    // Without scripts the noscript text is shown as a paragraph; nothing
    // says the program is loading.
    const shown = await plain.evaluate(() => {
      const text = document.querySelector('noscript p');
      return { noscript: text && text.getBoundingClientRect().height > 0 ? text.textContent : '',
        message: document.getElementById('message').textContent };
    });
    if (!shown.noscript.includes('needs JavaScript') || shown.message !== '') {
      throw new Error(`the page shows ${JSON.stringify(shown)}`);
    }
    await plain.close();
  });

  await step('from file:// the page says to serve its folder and how', async () => {
    const local = await browser.newPage();
    await local.goto('file://' + path.resolve(pageFolder, 'index.html'), { waitUntil: 'load' });
    await local.waitForFunction(() => document.body.dataset.state === 'failed', { timeout: 5000 });
    const text = await local.$eval('#message', (e) => e.textContent);
    if (!text.includes('python3 -m http.server')) throw new Error(`the page says "${text}"`);
    await local.close();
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
