// The page around the program: it starts the program (tessavar.js, built
// with Emscripten) on the demo database or on the user's own files, shows
// its rows and picture, fits the screen to the window, passes it keys,
// clicks, taps and the wheel, and tells a screen reader what the screen is.
'use strict';

const DATABASE_FILES = ['VELDRIN.Q', 'VELDRIN.ARR', 'VELDRIN.DAT', 'COPY', 'GHV.BIN'];
const COLUMNS = 80;
const ROWS = 25;
const LINE_HEIGHT = 1.15; // of a row, in em (style.css)
const VIEW_KINDS = ['blank', 'text', 'picture'];
// The program reads at most 16 MiB of any file; a larger file is read only
// that far, so that a wrong choice cannot fill the tab's memory.
const FILE_READ_LIMIT = 32 << 20;
// A catalogue database (one SQLite file) is read up to 256 MiB; one cut
// there is refused by the program as cut short.
const CATALOGUE_READ_LIMIT = 256 << 20;
const SQLITE_MAGIC = 'SQLite format 3\0';
const CATALOGUE_NAME = /\.(sqlite3?|db3?)$/i;
// The colours of a highlighted bar (white on light grey).
const HIGHLIGHT = { colour: 'rgb(255, 255, 255)', background: 'rgb(170, 170, 170)' };
// The on-screen keys: label, KeyboardEvent.key, what a screen reader says.
const PAD_KEYS = [
  ['Esc', 'Escape', 'Escape'], ['↑', 'ArrowUp', 'Up'], ['↓', 'ArrowDown', 'Down'],
  ['←', 'ArrowLeft', 'Left'], ['→', 'ArrowRight', 'Right'], ['Enter', 'Enter', 'Enter'],
  ['PgUp', 'PageUp', 'Page up'], ['PgDn', 'PageDown', 'Page down'],
  ...Array.from({ length: 10 }, (_, i) => [`F${i + 1}`, `F${i + 1}`, `F${i + 1}`]),
];
// Wheel movement (in pixels) that makes one step up or down.
const WHEEL_STEP = 60;

const screenBox = document.getElementById('screen');
const picture = document.getElementById('picture');
const message = document.getElementById('message');
const endedBox = document.getElementById('ended');
const failedBox = document.getElementById('failed');
const databaseNote = document.getElementById('database');
const announcer = document.getElementById('announce');
const keypad = document.getElementById('keypad');
const showKeys = document.getElementById('show-keys');
const rows = [];
for (let i = 0; i < ROWS; ++i) {
  const row = document.createElement('div');
  row.className = 'row';
  row.textContent = ' '.repeat(COLUMNS);
  screenBox.insertBefore(row, picture);
  rows.push(row);
}

let compiled = null; // the WebAssembly module, compiled once for every run
let running = null; // { module, page } of the run on show
// The database the runs start on: { files: [[name, bytes]], label, own },
// and catalogue, the file's name, for a catalogue database.
let database = null;
let shownKind = 'blank';

function compileProgram() {
  if (!compiled) {
    compiled = WebAssembly.compileStreaming(fetch('tessavar.wasm')).catch(async () => {
      const response = await fetch('tessavar.wasm');
      if (!response.ok) throw new Error('tessavar.wasm: ' + response.status);
      return WebAssembly.compile(await response.arrayBuffer());
    });
    // A failed download is tried again at the next start.
    compiled.catch(() => { compiled = null; });
  }
  return compiled;
}

// The demo's files, downloaded once for every run on it.
let demoDownload = null;
function demoDatabase() {
  if (!demoDownload) {
    demoDownload = downloadDemo();
    demoDownload.catch(() => { demoDownload = null; });
  }
  return demoDownload;
}

async function downloadDemo() {
  const files = await Promise.all(DATABASE_FILES.map(async (name) => {
    const response = await fetch('demo/' + name);
    if (!response.ok) throw new Error('demo/' + name + ': ' + response.status);
    return [name, new Uint8Array(await response.arrayBuffer())];
  }));
  return { files, label: 'The demo database.', own: false };
}

// What the screen is: its title (the first text of rows 6 to 8, inside
// their frame), its status line (row 24) and the highlighted item.
function rowText(index) {
  return rows[index].textContent.replace(/\u00a0/g, ' ');
}

// A row's text without frame characters, runs of blanks as one separator.
function rowWords(index, separator) {
  return rowText(index).replace(/[═─║│╔╗╚╝┌┐└┘╤╧╟╢]/g, ' ').trim().replace(/\s{2,}/g, separator);
}

// A full-screen text (the notice) is named by its first line; a screen
// under the header by the title in its frame.
function screenTitle() {
  const first = rows.findIndex((row, index) => rowWords(index, ' ') !== '');
  if (first < 0) return '';
  if (!rowText(first).includes('H  A  L  V  O  R  N')) return rowWords(first, ' ');
  for (let index = 5; index <= 7; ++index) {
    const text = rowWords(index, ' — ');
    if (text) return text;
  }
  return rowWords(first, ' ');
}

// Marks the runs of the highlighted bar (rows 6 to 23) for a screen reader
// and returns their text.
function markSelection() {
  let selected = '';
  for (let index = 5; index <= 22; ++index) {
    let text = '';
    for (const run of rows[index].children) {
      const on = run.style.color === HIGHLIGHT.colour &&
        run.style.backgroundColor === HIGHLIGHT.background;
      if (on) {
        run.setAttribute('aria-current', 'true');
        text += run.textContent;
      }
    }
    if (text.trim() && !selected) selected = text.replace(/\u00a0/g, ' ').trim();
  }
  return selected;
}

let lastAnnouncement = '';
// Once the program waits for input the screen is complete: the live region
// gets its title, status line and selection, and the tab its title.
function announce() {
  let title;
  let parts;
  if (shownKind === 'picture') {
    title = 'Title picture';
    parts = [picture.getAttribute('aria-label')];
  } else {
    title = screenTitle();
    // The status line, or on a full-screen text its bottom line.
    const status = rowWords(ROWS - 2, ' ') || rowWords(ROWS - 1, ' ');
    const selected = markSelection();
    parts = [title, status, selected ? 'Selected: ' + selected : ''];
  }
  document.title = (title ? title + ' · ' : '') + 'Tessavar';
  followRoute(shownKind === 'text' ? routeOfScreen(title) : null);
  const text = parts.filter(Boolean).join('. ');
  if (text !== lastAnnouncement) {
    lastAnnouncement = text;
    announcer.textContent = text;
  }
}

// The address names the screen the user is on (#main-menu,
// #standard-selection, #customer-selection, #data-book-menu, #data-book,
// #standard-results, #customer-results, #device=NAME), the selection
// screens and their results with the selection (";choices=" and its
// sixteen digits), so that a link opens that screen: the page sets the
// selection and gets there with the keys a user would type. Each screen
// deeper is a history entry; Back is Esc and Forward is Enter, as they
// moved between the screens.
const ROUTE_KEYS = {
  'main-menu': [],
  'standard-selection': [['press', 35, 10]],
  'customer-selection': [['press', 35, 13]],
  'standard-results': [['press', 35, 10], ['key', 'F5']],
  'customer-results': [['press', 35, 13], ['key', 'F5']],
  'data-book-menu': [['press', 32, 16]],
  'data-book': [['press', 32, 16], ['press', 30, 10]],
};
const WITH_CHOICES = ['standard-selection', 'customer-selection', 'standard-results',
  'customer-results'];
const ANY_CHOICES = '0'.repeat(16);

function withChoices(screen) {
  const digits = running.module.UTF8ToString(running.module._tessavar_selection());
  return digits === ANY_CHOICES ? screen : screen + ';choices=' + digits;
}

function routeOfScreen(title) {
  if (title === 'MAIN MENU') return 'main-menu';
  if (title.startsWith('STANDARD SELECTION')) return withChoices('standard-selection');
  if (title.startsWith('CUSTOMER SELECTION')) return withChoices('customer-selection');
  if (title === 'DATA BOOK MENU') return 'data-book-menu';
  if (/^DATA BOOK \d/.test(title)) {
    // The key bar says where the list came from.
    const bar = rowText(ROWS - 1);
    if (bar.includes('F4-STANDARD MENU')) return withChoices('standard-results');
    if (bar.includes('F4-CUSTOMER MENU')) return withChoices('customer-results');
    return 'data-book';
  }
  if (title.startsWith('DATA SHEET')) {
    const name = /Device Name \.+\s+(\S+)/.exec(rows.map((row) => row.textContent).join('\n'));
    if (name) return 'device=' + name[1];
  }
  return null;
}

// The screen a route names, without its selection.
function screenOfRoute(route) {
  return route.split(';')[0];
}

// The actions from the MAIN MENU to a route; null for an address that
// names no screen.
function keysOfRoute(route) {
  const [screen, ...options] = route.split(';');
  if (screen in ROUTE_KEYS) {
    if (options.length === 0) return ROUTE_KEYS[screen];
    const choices = /^choices=(\d{16})$/.exec(options.join(';'));
    if (!choices || !WITH_CHOICES.includes(screen)) return null;
    return [['choices', choices[1]], ...ROUTE_KEYS[screen]];
  }
  const device = /^device=([A-Za-z0-9 .\/+-]{1,20})$/.exec(route);
  if (!device) return null;
  return [['press', 32, 16], ['press', 30, 13],
    ...Array.from(decodeURIComponent(device[1]).toUpperCase(), (c) => ['key', c]),
    ['key', 'Enter'], ['key', 'Enter']];
}

function addressRoute() {
  const route = decodeURIComponent(location.hash.slice(1));
  return route && keysOfRoute(route) ? route : null;
}

let wantedRoute = addressRoute(); // a linked screen the page is on its way to
let lastPassed = null; // the screen a key was sent to pass, on the way there
let historyIndex = 0; // of the entry on show, in history.state.index
let routes = []; // the route of each entry of this visit, by index
let popping = null; // { ignore } while Back or Forward is carried out

function sendRouteKeys(keys) {
  const module = running.module;
  for (const [kind, a, b] of keys) {
    if (kind === 'choices') {
      module.stringToUTF8(a, module._tessavar_key_name(), 64);
      module._tessavar_set_selection(module._tessavar_key_name());
    } else if (kind === 'press') {
      if (module._tessavar_click(a, b)) running.page.input();
    } else {
      sendKey(a);
    }
  }
}

// Called with the route of each screen once it is complete.
function followRoute(route) {
  if (wantedRoute) {
    // On the way to a linked screen: past the title and notice, then the
    // keys from the MAIN MENU.
    if (route === 'main-menu') {
      const keys = keysOfRoute(wantedRoute);
      wantedRoute = null;
      setTimeout(() => sendRouteKeys(keys), 0);
    } else if (shownKind === 'picture' ||
      rows.some((row) => row.textContent.includes('PRESS ANY KEY'))) {
      // One key for each screen passed: a timed wait comes back here
      // without the screen changing.
      const passing = shownKind + rows.map((row) => row.textContent).join('');
      if (passing !== lastPassed) {
        lastPassed = passing;
        setTimeout(() => sendKey('Enter'), 0);
      }
    }
    return;
  }
  if (!route) return;
  // While Back or Forward is carried out, the screens on the way are no
  // entries of their own.
  if (popping) {
    if (popping.ignore || route !== routes[historyIndex]) return;
    popping = null;
  }
  if (routes[historyIndex] === route) return;
  const address = '#' + route;
  if (routes.length === 0) {
    routes = [route];
    historyIndex = 0;
    history.replaceState({ index: 0 }, '', address);
  } else if (screenOfRoute(routes[historyIndex]) === screenOfRoute(route)) {
    // The same screen with another selection: the entry changes.
    routes[historyIndex] = route;
    history.replaceState({ index: historyIndex }, '', address);
  } else if (historyIndex > 0 && routes[historyIndex - 1] === route) {
    // Esc went back a screen: so does the history, without a key.
    historyIndex -= 1;
    popping = { ignore: true };
    history.back();
  } else {
    routes = routes.slice(0, historyIndex + 1);
    routes.push(route);
    historyIndex += 1;
    history.pushState({ index: historyIndex }, '', address);
  }
}

window.addEventListener('popstate', (event) => {
  if (popping && popping.ignore) {
    popping = null;
    return;
  }
  const index = event.state?.index;
  if (typeof index !== 'number' || !programRunning()) return;
  const steps = index - historyIndex;
  historyIndex = index;
  const moving = { ignore: false };
  popping = moving;
  // A move that does not arrive (a screen that took the key otherwise)
  // stops being waited for.
  setTimeout(() => {
    if (popping === moving) popping = null;
  }, 2000);
  for (let i = 0; i < Math.abs(steps); ++i) sendKey(steps < 0 ? 'Escape' : 'Enter');
});

// What the program calls (platform/console/browser_console.cpp). A page of a run
// that was replaced does nothing.
function makePage() {
  const page = {
    wake: null,
    timer: null,
    live() {
      return running !== null && running.page === page;
    },
    showRow(row, html) {
      if (page.live()) rows[row - 1].innerHTML = html;
    },
    showKind(kind) {
      if (!page.live()) return;
      shownKind = VIEW_KINDS[kind];
      screenBox.classList.toggle('blank', shownKind !== 'text');
      picture.hidden = shownKind !== 'picture';
    },
    showPicture(pixels, palette) {
      if (!page.live()) return;
      const context = picture.getContext('2d');
      const image = context.createImageData(picture.width, picture.height);
      for (let i = 0; i < pixels.length; ++i) {
        const colour = (pixels[i] & 3) * 3;
        image.data.set([palette[colour], palette[colour + 1], palette[colour + 2], 255], i * 4);
      }
      context.putImageData(image, 0, 0);
    },
    waitForInput(timeoutMs) {
      if (page.live()) announce();
      return new Promise((resolve) => {
        page.wake = resolve;
        if (timeoutMs >= 0) page.timer = setTimeout(resolve, timeoutMs);
      });
    },
    input() {
      clearTimeout(page.timer);
      const wake = page.wake;
      page.wake = null;
      if (wake) wake();
    },
    ended() {
      if (!page.live()) return;
      document.body.dataset.state = 'ended';
      endedBox.hidden = false;
      document.getElementById('again').focus();
    },
  };
  return page;
}

function fail(text) {
  message.textContent = text;
  document.body.dataset.state = 'failed';
  failedBox.hidden = false;
}

async function start() {
  endedBox.hidden = true;
  failedBox.hidden = true;
  document.body.dataset.state = 'loading';
  message.textContent = 'Loading the program…';
  if (location.protocol === 'file:') {
    fail('This page was opened from the disk, where the browser does not let it read the ' +
      'program\'s files. Serve its folder instead, for instance with ' +
      '"python3 -m http.server --bind 127.0.0.1 --directory build/web 8000", and open ' +
      'http://127.0.0.1:8000/.');
    return;
  }
  try {
    const [program, files] = await Promise.all([compileProgram(), database ?? demoDatabase()]);
    database = files;
    const page = makePage();
    running = { module: null, page };
    routes = [];
    historyIndex = 0;
    databaseNote.textContent = database.label;
    message.textContent = '';
    screenBox.focus();
    // Before the program starts: it may end before createTessavar resolves.
    document.body.dataset.state = 'running';
    running.module = await createTessavar({
      tessavarPage: page,
      // The terminal program's lookup: the five files in the current folder,
      // or the catalogue database that --db names.
      arguments: database.catalogue ? ['--db', '/database/' + database.catalogue] : [],
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(program, imports).then((instance) => receive(instance, program));
        return {};
      },
      preRun: [(module) => {
        module.FS.mkdir('/database');
        for (const [name, bytes] of database.files) module.FS.writeFile('/database/' + name, bytes);
        module.FS.chdir('/database');
      }],
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
    });
  } catch (error) {
    fail('The program could not start: ' + error.message + '. Check the connection and try ' +
      'again.');
  }
}

function modifierBits(event) {
  return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
    (event.metaKey ? 8 : 0);
}

function programRunning() {
  return running && running.module && document.body.dataset.state === 'running';
}

// Hands the program a key by its KeyboardEvent.key name; whether it took it.
function sendKey(name, modifiers = 0) {
  if (!programRunning()) return false;
  const module = running.module;
  module.stringToUTF8(name, module._tessavar_key_name(), 64);
  if (!module._tessavar_key(modifiers)) return false;
  running.page.input();
  return true;
}

// The control after the screen in the page's order, for Ctrl+M.
function focusAfterScreen() {
  const controls = Array.from(document.querySelectorAll('button, input, [tabindex="0"]'))
    .filter((element) => element !== screenBox && element.offsetParent !== null &&
      (screenBox.compareDocumentPosition(element) & Node.DOCUMENT_POSITION_FOLLOWING));
  if (controls.length > 0) controls[0].focus();
}

// Keys go to the program while the screen has the focus, or nothing has;
// Tab and Shift-Tab only while the screen has it. Ctrl+M leaves the screen;
// Ctrl+G plots a result list on it.
window.addEventListener('keydown', (event) => {
  const onScreen = document.activeElement === screenBox;
  if (!onScreen && document.activeElement !== document.body && document.activeElement !== null) {
    return;
  }
  if (onScreen && event.ctrlKey && !event.altKey && !event.metaKey &&
      event.key.toLowerCase() === 'm') {
    event.preventDefault();
    focusAfterScreen();
    return;
  }
  if (onScreen && event.ctrlKey && !event.altKey && !event.metaKey &&
      event.key.toLowerCase() === 'g' && onResultList()) {
    event.preventDefault();
    showPlot();
    return;
  }
  if (event.key === 'Tab' && !onScreen) return;
  if (sendKey(event.key, modifierBits(event))) event.preventDefault();
});

// The cell (column, row), both from 1, under a point of the window.
function cellUnder(x, y) {
  const box = rows[0].getBoundingClientRect();
  const column = Math.floor((x - box.left) / (box.width / COLUMNS)) + 1;
  const row = Math.floor((y - box.top) / box.height) + 1;
  if (column < 1 || column > COLUMNS || row < 1 || row > ROWS) return null;
  return { column, row };
}

// A click or tap on a cell: the key of a key bar entry under it, or a press
// the screen acts on (an item, a row, a value; any key passes).
screenBox.addEventListener('click', (event) => {
  screenBox.focus();
  if (!programRunning()) return;
  const cell = cellUnder(event.clientX, event.clientY);
  if (cell && running.module._tessavar_click(cell.column, cell.row)) running.page.input();
});

// The wheel moves up and down, one step per WHEEL_STEP pixels.
let wheelPending = 0;
screenBox.addEventListener('wheel', (event) => {
  if (!programRunning()) return;
  event.preventDefault();
  const pixels = event.deltaMode === WheelEvent.DOM_DELTA_LINE ? event.deltaY * 20 :
    event.deltaMode === WheelEvent.DOM_DELTA_PAGE ? event.deltaY * 400 : event.deltaY;
  wheelPending += pixels;
  while (Math.abs(wheelPending) >= WHEEL_STEP) {
    const down = wheelPending > 0;
    wheelPending -= down ? WHEEL_STEP : -WHEEL_STEP;
    sendKey(down ? 'ArrowDown' : 'ArrowUp');
  }
}, { passive: false });

// The on-screen keys: shown on a touch screen, and on demand.
for (const [label, name, spoken] of PAD_KEYS) {
  const button = document.createElement('button');
  button.type = 'button';
  button.textContent = label;
  button.dataset.key = name;
  if (spoken !== label) button.setAttribute('aria-label', spoken);
  button.addEventListener('click', () => sendKey(name));
  keypad.appendChild(button);
}

function setKeypad(shown) {
  keypad.hidden = !shown;
  showKeys.setAttribute('aria-pressed', String(shown));
  fitScreen();
}
showKeys.addEventListener('click', () => setKeypad(keypad.hidden));

// The 80x25 screen scaled to the window by its font size, so that the
// cells stay text and crisp: whole, the width of a phone in portrait, and
// the key bar in sight at any zoom.
let cellWidthPerEm = 0.6;
function measureCell() {
  const probe = document.createElement('span');
  probe.textContent = 'M'.repeat(COLUMNS);
  probe.style.cssText = 'position:absolute;visibility:hidden;white-space:pre;font-size:100px';
  screenBox.appendChild(probe);
  cellWidthPerEm = probe.getBoundingClientRect().width / COLUMNS / 100 || 0.6;
  probe.remove();
}

function fitScreen() {
  const margin = 8;
  const width = document.documentElement.clientWidth - 2 * margin;
  const below = keypad.hidden ? 0 : keypad.getBoundingClientRect().height + margin;
  const height = window.innerHeight - 2 * margin - below;
  const size = Math.max(4, Math.min(width / (COLUMNS * cellWidthPerEm),
    height / (ROWS * LINE_HEIGHT)));
  // Whole device pixels per row keep the rows' edges sharp.
  const dpr = window.devicePixelRatio || 1;
  const rowPixels = Math.max(1, Math.floor(size * LINE_HEIGHT * dpr));
  screenBox.style.fontSize = (rowPixels / dpr / LINE_HEIGHT) + 'px';
}

measureCell();
if (matchMedia('(pointer: coarse)').matches || navigator.maxTouchPoints > 0) setKeypad(true);
fitScreen();
window.addEventListener('resize', fitScreen);
document.fonts?.ready.then(() => {
  measureCell();
  fitScreen();
});

// The user's own database: the five files by name, the letter case ignored,
// from the files chosen or the top of the folder chosen (not its
// subfolders); a file not among them is missing, and the program says so as
// it starts. Without any of the five, a catalogue database among them opens
// instead.
async function useOwnFiles(list) {
  const chosen = [];
  const top = list.filter((file) => !file.webkitRelativePath ||
    file.webkitRelativePath.split('/').length <= 2);
  if (!top.some(isDatabaseFile)) {
    const catalogue = await firstCatalogue(top);
    if (catalogue) {
      useCatalogueFile(catalogue);
      return;
    }
  }
  for (const file of top) {
    const name = DATABASE_FILES.find((n) => n.toLowerCase() === file.name.toLowerCase());
    if (name && !chosen.some(([n]) => n === name)) {
      const bytes = await file.slice(0, FILE_READ_LIMIT).arrayBuffer();
      chosen.push([name, new Uint8Array(bytes)]);
    }
  }
  database = ownDatabase(chosen);
  await keepOwnDatabase(chosen);
  start();
}

function ownDatabase(files) {
  const label = 'Your own database: ' + (files.map(([n]) => n).join(', ') || 'no files') +
    ' (kept in this browser only).';
  return { files, label, own: true };
}

// The user's own database is kept in the browser's IndexedDB, so that a
// reload opens it again, until "Back to the demo database" forgets it.
// Without IndexedDB (a private window may refuse it) it lasts the visit.
const STORE = 'databases';
function openStore() {
  return new Promise((resolve, reject) => {
    const request = indexedDB.open('tessavar', 1);
    request.onupgradeneeded = () => request.result.createObjectStore(STORE);
    request.onsuccess = () => resolve(request.result);
    request.onerror = () => reject(request.error);
  });
}

async function storeRequest(mode, action) {
  const db = await openStore();
  try {
    return await new Promise((resolve, reject) => {
      const request = action(db.transaction(STORE, mode).objectStore(STORE));
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  } finally {
    db.close();
  }
}

// kept: the five files as [[name, bytes]], or { catalogue, bytes }.
function keepOwnDatabase(kept) {
  return storeRequest('readwrite', (store) => store.put(kept, 'own')).catch((error) => {
    console.warn('the database is not kept: ' + error.message);
  });
}

function forgetOwnDatabase() {
  return storeRequest('readwrite', (store) => store.delete('own')).catch(() => {});
}

async function keptOwnDatabase() {
  try {
    const kept = await storeRequest('readonly', (store) => store.get('own'));
    if (Array.isArray(kept)) return ownDatabase(kept);
    if (typeof kept?.catalogue === 'string' && kept.bytes instanceof Uint8Array) {
      return catalogueDatabase(kept);
    }
    return null;
  } catch {
    return null;
  }
}

// A catalogue database: one SQLite file, known by its first 16 bytes or its
// name (a file so named that is no SQLite file is refused by the program,
// which says why). It is written into the program's file system under the
// name it came with, made a plain file name, and the program is started on
// it with --db; it is kept like the five files.
async function isCatalogueFile(file) {
  if (CATALOGUE_NAME.test(file.name)) return true;
  const start = new Uint8Array(await file.slice(0, SQLITE_MAGIC.length).arrayBuffer());
  return String.fromCharCode(...start) === SQLITE_MAGIC;
}

async function firstCatalogue(list) {
  for (const file of list) if (await isCatalogueFile(file)) return file;
  return null;
}

function catalogueFileName(name) {
  const plain = name.replace(/[^A-Za-z0-9._+-]/g, '_').replace(/^\.+/, '').slice(0, 100);
  return plain || 'catalogue.sqlite';
}

function catalogueDatabase(kept) {
  return {
    files: [[kept.catalogue, kept.bytes]],
    label: 'Your own catalogue database: ' + kept.catalogue + ' (kept in this browser only).',
    own: true,
    catalogue: kept.catalogue,
  };
}

async function useCatalogueFile(file) {
  const bytes = new Uint8Array(await file.slice(0, CATALOGUE_READ_LIMIT).arrayBuffer());
  const kept = { catalogue: catalogueFileName(file.name), bytes };
  database = catalogueDatabase(kept);
  await keepOwnDatabase(kept);
  start();
}

// A distributor's CSV exports made into a database by the importer of
// `tessavar-db import` and the build of `tessavar-db build`, compiled into
// tessavar-import.wasm, which is downloaded at the first import. Each import
// runs in a fresh instance, so nothing of an earlier one is left over.
const importReport = document.getElementById('import-report');
let importerScript = null;
function loadImporter() {
  if (!importerScript) {
    importerScript = new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = 'tessavar-import.js';
      script.onload = resolve;
      script.onerror = () => reject(new Error('tessavar-import.js could not be downloaded'));
      document.head.appendChild(script);
    });
    importerScript.catch(() => { importerScript = null; });
  }
  return importerScript.then(() => createTessavarImport());
}

function showImportReport(text) {
  importReport.textContent = text;
  importReport.hidden = false;
}

async function useCsvFiles(list) {
  const names = list.map((file) => file.name.replace(/[\r\n]/g, ' '));
  showImportReport('Importing ' + names.join(', ') + '…');
  let imported;
  try {
    const module = await loadImporter();
    module.FS.mkdir('/import');
    module.FS.mkdir('/import/database');
    for (let i = 0; i < list.length; ++i) {
      module.FS.writeFile('/import/' + i, new Uint8Array(await list[i].arrayBuffer()));
    }
    const joined = names.join('\n');
    const size = module.lengthBytesUTF8(joined) + 1;
    const text = module._malloc(size);
    module.stringToUTF8(joined, text, size);
    const done = module._tessavar_import_csv(text) === 1;
    module._free(text);
    showImportReport(module.UTF8ToString(module._tessavar_import_text()));
    if (!done) return;
    imported = DATABASE_FILES.map((name) => [name, module.FS.readFile('/import/database/' + name)]);
  } catch (error) {
    showImportReport('The importer could not run: ' + error.message + '. Check the connection ' +
      'and try again.');
    return;
  }
  database = ownDatabase(imported);
  await keepOwnDatabase(imported);
  start();
}

// Files dropped on the page (or chosen as CSV exports): a database's files
// by their names, else a catalogue database, else CSV exports.
function isDatabaseFile(file) {
  return DATABASE_FILES.some((name) => name.toLowerCase() === file.name.toLowerCase());
}

async function useDroppedFiles(list) {
  if (list.length === 0) return;
  if (list.every(isDatabaseFile)) {
    useOwnFiles(list);
    return;
  }
  const others = list.filter((file) => !isDatabaseFile(file));
  const catalogue = await firstCatalogue(others);
  if (catalogue) useCatalogueFile(catalogue);
  else useCsvFiles(others);
}

window.addEventListener('dragover', (event) => {
  if (!event.dataTransfer || !event.dataTransfer.types.includes('Files')) return;
  event.preventDefault();
  event.dataTransfer.dropEffect = 'copy';
  document.body.classList.add('dropping');
});
window.addEventListener('dragleave', (event) => {
  if (event.relatedTarget === null) document.body.classList.remove('dropping');
});
window.addEventListener('drop', (event) => {
  document.body.classList.remove('dropping');
  if (!event.dataTransfer || event.dataTransfer.files.length === 0) return;
  event.preventDefault();
  useDroppedFiles(Array.from(event.dataTransfer.files));
});

document.getElementById('own-csv').addEventListener('change', (event) => {
  const input = event.target;
  if (input.files.length > 0) useDroppedFiles(Array.from(input.files));
  input.value = '';
});

for (const id of ['own-files', 'own-folder']) {
  const input = document.getElementById(id);
  input.addEventListener('change', () => {
    if (input.files.length > 0) useOwnFiles(Array.from(input.files));
    input.value = '';
  });
}

// The result list of the last search (or data book) as a file, written by
// the finder's own listing code in the program.
function saveResults(format) {
  const note = document.getElementById('results-note');
  if (!running || !running.module) {
    note.textContent = 'The program is not running.';
    return;
  }
  const module = running.module;
  const count = module._tessavar_result_count();
  if (count === 0) {
    note.textContent = 'No result list yet: search first (F5), or open the data book.';
    return;
  }
  const text = module.UTF8ToString(module._tessavar_results(format));
  const [type, extension] = format === 1 ? ['text/csv', 'csv'] : ['application/json', 'json'];
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([text], { type: type + ';charset=utf-8' }));
  link.download = 'tessavar-results.' + extension;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 0);
  note.textContent = `${count} ${count === 1 ? 'device' : 'devices'} saved as ${link.download}.`;
}

for (const id of ['save-csv', 'save-json']) {
  const button = document.getElementById(id);
  button.addEventListener('click', () => saveResults(Number(button.dataset.format)));
}

// The plot of the result list, drawn by the program's own plot code as
// SVG, over the screen; a click on a device opens its data sheet.
const plotView = document.getElementById('plot-view');
const plotPicture = document.getElementById('plot-picture');
const plotNote = document.getElementById('plot-note');
const plotAxes = [document.getElementById('plot-x'), document.getElementById('plot-y')];
const PLOT_DEFAULTS = ['icc', 'gbw']; // the classic trade-off: speed against supply current

function fillPlotAxes(module) {
  if (plotAxes[0].options.length > 0) return;
  const lines = module.UTF8ToString(module._tessavar_plot_fields()).split('\n').filter(Boolean);
  plotAxes.forEach((select, axis) => {
    for (const line of lines) {
      const [name, title] = line.split('\t');
      select.add(new Option(`${title} (${name})`, name, false, name === PLOT_DEFAULTS[axis]));
    }
  });
}

// The program's SVG as an element of the page, with a title of its own.
function plotElement(text) {
  const parsed = new DOMParser().parseFromString(text, 'image/svg+xml');
  const svg = parsed.documentElement;
  if (svg.nodeName !== 'svg' || parsed.querySelector('parsererror')) return null;
  const title = parsed.createElementNS('http://www.w3.org/2000/svg', 'title');
  title.id = 'plot-title';
  title.textContent = 'Plot of the result list: ' +
    (svg.querySelector('.heading')?.textContent ?? '');
  svg.insertBefore(title, svg.firstChild);
  svg.setAttribute('aria-labelledby', 'plot-title');
  svg.setAttribute('role', 'group');
  return document.importNode(svg, true);
}

function drawPlot() {
  const module = running.module;
  const x = plotAxes[0].value, y = plotAxes[1].value;
  const names = [x, y].map((name) => {
    const length = module.lengthBytesUTF8(name) + 1;
    const pointer = module._malloc(length);
    module.stringToUTF8(name, pointer, length);
    return pointer;
  });
  const pointer = module._tessavar_plot(names[0], names[1]);
  names.forEach((name) => module._free(name));
  plotPicture.replaceChildren();
  if (!pointer) {
    plotNote.textContent = module.UTF8ToString(module._tessavar_plot_error());
    return;
  }
  const svg = plotElement(module.UTF8ToString(pointer));
  plotNote.textContent = svg ? '' : 'The plot could not be shown.';
  if (svg) plotPicture.appendChild(svg);
}

function showPlot() {
  const note = document.getElementById('results-note');
  if (!programRunning()) {
    note.textContent = 'The program is not running.';
    return;
  }
  if (running.module._tessavar_result_count() === 0) {
    note.textContent = 'No result list yet: search first (F5), or open the data book.';
    return;
  }
  note.textContent = '';
  fillPlotAxes(running.module);
  drawPlot();
  plotView.showModal();
}

// Whether the screen shows a result list (a search's or the data book's).
function onResultList() {
  return shownKind === 'text' && /^DATA BOOK \d/.test(screenTitle());
}

// Back to the MAIN MENU, then the keys of the device's link.
function openDataSheet(name) {
  const route = 'device=' + name;
  if (!programRunning() || !keysOfRoute(route)) {
    plotNote.textContent = `The data sheet of ${name} cannot be opened from here.`;
    return;
  }
  plotView.close();
  wantedRoute = route;
  sendKey('F2');
}

plotAxes.forEach((select) => select.addEventListener('change', () => {
  if (programRunning()) drawPlot();
}));
plotPicture.addEventListener('click', (event) => {
  const marker = event.target.closest('[data-device]');
  if (marker) openDataSheet(marker.dataset.device);
});
document.getElementById('plot-close').addEventListener('click', () => plotView.close());
plotView.addEventListener('close', () => screenBox.focus());
document.getElementById('plot-results').addEventListener('click', showPlot);

document.getElementById('again').addEventListener('click', start);
document.getElementById('retry').addEventListener('click', start);
document.getElementById('demo').addEventListener('click', async () => {
  database = null;
  await forgetOwnDatabase();
  start();
});

// The offline copy is made once the program runs, so that its downloads do
// not compete with the first start's.
function keepOfflineCopy() {
  if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
  navigator.serviceWorker.register('service-worker.js').catch((error) => {
    console.warn('no offline copy: ' + error.message);
  });
}

// The program is compiled and the demo downloaded while the browser looks
// for a kept database.
if (location.protocol !== 'file:') {
  compileProgram().catch(() => {});
  demoDatabase().catch(() => {});
}
keptOwnDatabase().then(async (kept) => {
  database = kept;
  await start();
  keepOfflineCopy();
});
