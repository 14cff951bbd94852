// The page's figures' baseline: a trivial page served the same way, one
// small HTML file whose text shows at once and changes on a key.
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { serveFolder, temporaryFolder } from '../web/test/browser_session.mjs';

export const TRIVIAL_TEXT = 'TRIVIAL PAGE';
export const TRIVIAL_KEY_TAKEN = 'KEY TAKEN';

// The trivial page in a folder of its own, served on the loopback.
export async function serveTrivialPage() {
  const folder = temporaryFolder('tessavar-trivial-page-');
  writeFileSync(path.join(folder, 'index.html'), `<!doctype html>
<html><head><meta charset="utf-8"><title>trivial</title></head>
<body><pre id="screen">${TRIVIAL_TEXT}</pre>
<script>
addEventListener('keydown', () => {
  document.getElementById('screen').textContent = '${TRIVIAL_KEY_TAKEN}';
});
</script></body></html>
`);
  return serveFolder(folder);
}
