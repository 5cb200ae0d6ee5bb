// The web page's figures: what a visitor downloads (raw and gzip-compressed,
// the service worker and the icons included), the time from navigation to the
// first drawn screen in headless Chromium on a first visit and on a reload from
// the service worker's cache, and keys per second through the page against the
// native replay tool.
// Usage (bash scripts/web.sh --bench runs it): node web_bench.js WEB_DIR REPLAY
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { execFileSync } = require('child_process');
const { openPage, withBrowser, SITE_FILES } = require('../tests/web/browser.js');

const [webDir, replayTool] = process.argv.slice(2);
const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// A working session's keys: entry, Enter, arithmetic and function keys, bar
// moves; no Escape, so it can be repeated.
const SESSION = '12.5<Enter>3*<Down><F3>7<Enter><F5><Up><F2>2/<Down>';
const keysIn = (script) => script.replace(/<[^>]*>/g, 'k').length;

function sizes() {
  console.log('transfer size            raw         gzip -9');
  let raw = 0, packed = 0;
  for (const name of SITE_FILES) {
    const body = fs.readFileSync(path.join(webDir, name));
    const gz = zlib.gzipSync(body, { level: 9 }).length;
    raw += body.length;
    packed += gz;
    console.log(`  ${name.padEnd(20)} ${kb(body.length).padStart(10)}  ${kb(gz).padStart(10)}`);
  }
  console.log(`  ${'total'.padEnd(20)} ${kb(raw).padStart(10)}  ${kb(packed).padStart(10)}   (aim: 1024 KB, 400 KB)`);
}

sizes();
withBrowser(webDir, async (browser, server) => {
  // A fresh page each time; the second and later loads may come from the
  // browser's cache of compiled wasm, as a returning visitor's would.
  const firsts = [];
  for (let i = 0; i < 7; ++i) {
    const page = await openPage(browser, server.url);
    firsts.push(await page.evaluate(() => window.morvante.ready.then(() => performance.now())));
    await page.close();
  }
  console.log(`navigation to first screen: ${firsts[0].toFixed(0)} ms first load, median ${median(firsts).toFixed(0)} ms of ${firsts.length}`);

  // A returning visitor: after one visit the service worker holds every file,
  // and a reload takes them from its cache, with the network cut to be sure.
  const context = await browser.newContext();
  const visited = await openPage(context, server.url);
  await visited.evaluate(() => window.morvante.offline);
  await context.setOffline(true);
  const reloads = [];
  for (let i = 0; i < 9; ++i) {
    await visited.reload();
    reloads.push(await visited.evaluate(() => window.morvante.ready.then(() => performance.now())));
  }
  console.log(`reload from the service worker's cache to first screen: median ${median(reloads).toFixed(0)} ms ` +
    `of ${reloads.length} (fastest ${Math.min(...reloads).toFixed(0)}, slowest ${Math.max(...reloads).toFixed(0)})`);
  await context.close();

  const page = await openPage(browser, server.url);
  // Real key events: each a round trip from the driver, so this is a floor.
  const presses = ['1', '2', '.', '5', 'Enter', '3', '*', 'ArrowDown', 'F3', 'ArrowUp'];
  const rounds = 100;
  let t0 = Date.now();
  for (let r = 0; r < rounds; ++r) for (const k of presses) await page.keyboard.press(k);
  await page.evaluate(() => window.morvante.idle());
  const eventRate = (rounds * presses.length) / ((Date.now() - t0) / 1000);
  console.log(`keys per second, real key events through the driver: ${eventRate.toFixed(0)}`);

  const repeats = 5000;
  const script = SESSION.repeat(repeats);
  const pageSeconds = await page.evaluate(async (s) => {
    await window.morvante.restart();
    const start = performance.now();
    await window.morvante.type(s);
    return (performance.now() - start) / 1000;
  }, script);
  const keys = keysIn(SESSION) * repeats;
  t0 = process.hrtime.bigint();
  execFileSync(replayTool, [], { input: script });
  const nativeSeconds = Number(process.hrtime.bigint() - t0) / 1e9;
  console.log(`keys per second, ${keys} keys at once: page ${(keys / pageSeconds).toFixed(0)}, ` +
    `native replay tool ${(keys / nativeSeconds).toFixed(0)} (page at ${(nativeSeconds / pageSeconds).toFixed(2)} of native)`);
});
