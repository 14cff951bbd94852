// The page around the program: it starts the program (tessavar.js, built
// with Emscripten) on the demo database or on the user's own files, shows
// its rows and picture, and passes it keys and clicks on the key bar.
'use strict';

const DATABASE_FILES = ['VELDRIN.Q', 'VELDRIN.ARR', 'VELDRIN.DAT', 'COPY', 'GHV.BIN'];
const COLUMNS = 80;
const ROWS = 25;
const VIEW_KINDS = ['blank', 'text', 'picture'];
// The program reads at most 16 MiB of any file; a larger file is read only
// that far, so that a wrong choice cannot fill the tab's memory.
const FILE_READ_LIMIT = 32 << 20;

const screenBox = document.getElementById('screen');
const picture = document.getElementById('picture');
const message = document.getElementById('message');
const endedBox = document.getElementById('ended');
const databaseNote = document.getElementById('database');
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
let database = null; // { files: [[name, bytes]], label } the runs start on

function compileProgram() {
  if (!compiled) {
    compiled = WebAssembly.compileStreaming(fetch('tessavar.wasm')).catch(async () => {
      const response = await fetch('tessavar.wasm');
      if (!response.ok) throw new Error('tessavar.wasm: ' + response.status);
      return WebAssembly.compile(await response.arrayBuffer());
    });
  }
  return compiled;
}

async function demoDatabase() {
  const files = await Promise.all(DATABASE_FILES.map(async (name) => {
    const response = await fetch('demo/' + name);
    if (!response.ok) throw new Error('demo/' + name + ': ' + response.status);
    return [name, new Uint8Array(await response.arrayBuffer())];
  }));
  return { files, label: 'The demo database.' };
}

// What the program calls (platform/browser_console.cpp). A page of a run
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
      const name = VIEW_KINDS[kind];
      screenBox.classList.toggle('blank', name !== 'text');
      picture.hidden = name !== 'picture';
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

async function start() {
  endedBox.hidden = true;
  document.body.dataset.state = 'loading';
  try {
    const [program, files] = await Promise.all([compileProgram(), database ?? demoDatabase()]);
    database = files;
    const page = makePage();
    running = { module: null, page };
    databaseNote.textContent = database.label;
    message.textContent = '';
    screenBox.focus();
    // Before the program starts: it may end before createTessavar resolves.
    document.body.dataset.state = 'running';
    running.module = await createTessavar({
      tessavarPage: page,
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
    message.textContent = 'The program could not start: ' + error.message;
    document.body.dataset.state = 'failed';
  }
}

function modifierBits(event) {
  return (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) |
    (event.metaKey ? 8 : 0);
}

window.addEventListener('keydown', (event) => {
  if (!running || !running.module || document.body.dataset.state !== 'running') return;
  // Keys in the page's own controls stay theirs.
  if (event.target instanceof HTMLInputElement || event.target instanceof HTMLButtonElement) return;
  const module = running.module;
  module.stringToUTF8(event.key, module._tessavar_key_name(), 64);
  if (module._tessavar_key(modifierBits(event))) {
    event.preventDefault();
    running.page.input();
  }
});

// A click on line 25 sends the key of the entry under it ("F3-EXIT").
rows[ROWS - 1].addEventListener('click', (event) => {
  if (!running || !running.module) return;
  const box = rows[ROWS - 1].getBoundingClientRect();
  const column = Math.floor((event.clientX - box.left) / (box.width / COLUMNS)) + 1;
  if (running.module._tessavar_click(column, ROWS)) running.page.input();
  screenBox.focus();
});

// The user's own database: the five files by name, the letter case ignored,
// from the files chosen or the top of the folder chosen (not its
// subfolders); a file not among them is missing, and the program says so as
// it starts.
async function useOwnFiles(list) {
  const chosen = [];
  for (const file of list) {
    if (file.webkitRelativePath && file.webkitRelativePath.split('/').length > 2) continue;
    const name = DATABASE_FILES.find((n) => n.toLowerCase() === file.name.toLowerCase());
    if (name && !chosen.some(([n]) => n === name)) {
      const bytes = await file.slice(0, FILE_READ_LIMIT).arrayBuffer();
      chosen.push([name, new Uint8Array(bytes)]);
    }
  }
  const label = 'Your own database: ' + (chosen.map(([n]) => n).join(', ') || 'no files') +
    ' (read in this page only).';
  database = { files: chosen, label };
  start();
}

for (const id of ['own-files', 'own-folder']) {
  const input = document.getElementById(id);
  input.addEventListener('change', () => {
    if (input.files.length > 0) useOwnFiles(Array.from(input.files));
    input.value = '';
  });
}

document.getElementById('again').addEventListener('click', start);
document.getElementById('demo').addEventListener('click', () => {
  database = null;
  start();
});

start();
