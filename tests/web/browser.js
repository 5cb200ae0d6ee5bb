// What the page tests, the benchmarks and the screenshot share: a static server
// of the web build on 127.0.0.1 only, Debian's headless Chromium, and the native
// replay tool's report of a key script.
'use strict';
const http = require('http');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml', '.png': 'image/png',
};

// Serves the files of `dir` and nothing else; resolves to { url, close, bytes }
// where bytes counts what was sent, by file.
function serve(dir) {
  const root = path.resolve(dir);
  const bytes = {};
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    const body = fs.readFileSync(file);
    bytes[path.basename(file)] = (bytes[path.basename(file)] || 0) + body.length;
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    res.end(body);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        bytes,
        close: () => new Promise((done) => server.close(done)),
      });
    });
  });
}

async function launch() {
  return chromium.launch({
    executablePath: process.env.MORVANTE_CHROMIUM || '/usr/bin/chromium',
    // Root in a container has no user namespaces for Chromium's sandbox.
    args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
  });
}

// Opens the page and waits for its first screen; fails on any error the page
// reports (a blocked load included). In a browser it opens a context of its
// own; in a context, a tab that shares the context's storage.
async function openPage(where, url, options = {}) {
  const page = typeof where.newContext === 'function'
    ? await where.newPage({ viewport: { width: 1280, height: 900 }, ...options })
    : await where.newPage();
  page.problems = [];
  page.on('pageerror', (e) => page.problems.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') page.problems.push(m.text()); });
  page.on('response', (r) => { if (r.status() >= 400) page.problems.push(`${r.status()} ${r.url()}`); });
  // Nothing goes anywhere but to the page's own server.
  page.on('request', (r) => {
    if (!r.url().startsWith(url) && !r.url().startsWith('data:')) page.problems.push(`request to ${r.url()}`);
  });
  await page.goto(url);
  await page.evaluate(() => window.morvante.ready);
  return page;
}

// What the page's service worker caches, and so all the page ever fetches.
const SITE_FILES = ['index.html', 'morvante.js', 'morvante.wasm', 'manifest.webmanifest', 'sw.js',
  'icon.svg', 'icon-192.png', 'icon-512.png'];

function replay(tool, script, colours = true) {
  return execFileSync(tool, colours ? ['--colours'] : [], { input: script }).toString();
}

// The replay tool's screen for a run that starts from a kept state (the text of
// a state file), as the page starts from the state it keeps.
function replayKept(tool, state, script) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'morvante-kept-'));
  try {
    fs.writeFileSync(path.join(dir, 'state'), state);
    return execFileSync(tool, ['--colours', `--keep=${path.join(dir, 'state')}`], { input: script }).toString();
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// A key script as the keys a person presses: { press } with a name for
// Playwright's keyboard, or { script } for a key no keyboard has (<code N>,
// <ext N>), which goes through the hook.
function keyPresses(script) {
  const names = {
    Enter: 'Enter', Esc: 'Escape', BS: 'Backspace', Tab: 'Tab', Up: 'ArrowUp', Down: 'ArrowDown',
    Left: 'ArrowLeft', Right: 'ArrowRight', Home: 'Home', End: 'End', PgUp: 'PageUp',
    PgDn: 'PageDown', Ins: 'Insert', Del: 'Delete', lt: '<',
  };
  const presses = [];
  for (let i = 0; i < script.length;) {
    if (script[i] === '<') {
      const end = script.indexOf('>', i);
      const name = script.slice(i + 1, end);
      i = end + 1;
      if (names[name]) presses.push({ press: names[name] });
      else if (/^F([1-9]|1[0-2])$/.test(name)) presses.push({ press: name });
      else if (/^Alt-[a-z]$/.test(name)) presses.push({ press: 'Alt+Key' + name[4].toUpperCase() });
      else presses.push({ script: `<${name}>` });
    } else {
      presses.push({ press: script[i] === ' ' ? 'Space' : script[i] });
      i += 1;
    }
  }
  return presses;
}

// The checks of one test file: each passes or is kept with its detail, and
// finish(what) prints the failures and the count and ends the process with
// the verdict.
function checks() {
  const failures = [];
  let passed = 0;
  function check(name, ok, detail) {
    if (ok) passed += 1;
    else failures.push(`${name}${detail ? `\n${detail}` : ''}`);
  }
  // Two screen reports (the replay tool's, the page's), named by their first
  // differing line.
  function sameScreen(name, want, got) {
    const a = want.split('\n'), b = got.split('\n');
    const i = a.findIndex((line, n) => line !== b[n]);
    const at = i < 0 ? Math.min(a.length, b.length) : i;
    check(name, want === got, `line ${at + 1}:\n  native: ${JSON.stringify(a[at])}\n  page:   ${JSON.stringify(b[at])}`);
  }
  function finish(what, note = '') {
    for (const f of failures) console.error(`FAIL: ${f}`);
    console.log(`${what}: ${passed} checks passed, ${failures.length} failed${note}`);
    process.exit(failures.length ? 1 : 0);
  }
  return { check, sameScreen, finish };
}

// Runs work(browser, server) with the build served and the browser up, closes
// both whatever happens, and ends the process with a failure on an error.
function withBrowser(dir, work) {
  return (async () => {
    const server = await serve(dir);
    const browser = await launch();
    try {
      return await work(browser, server);
    } finally {
      await browser.close();
      await server.close();
    }
  })().catch((e) => {
    console.error(e);
    process.exit(1);
  });
}

module.exports = { serve, launch, openPage, replay, replayKept, keyPresses, withBrowser, checks, SITE_FILES };
