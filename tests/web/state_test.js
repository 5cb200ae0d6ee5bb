// The page's kept state and its life as an app, in headless Chromium: a reload,
// a second tab and a tab closed at a random moment find the state as it was;
// a stored state that does not read is set aside with a notice; "Forget the
// state"; the manifest as the browser reads it; a reload without a network
// after one visit; a new build's service worker replacing the old cache.
// Usage: node state_test.js WEB_DIR REPLAY [SEED]
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { openPage, replay, replayKept, withBrowser, checks } = require('./browser.js');

const [webDir, replayTool, seedArg] = process.argv.slice(2);
const seed = Number(seedArg || Date.now() % 100000);
const STATE_KEY = 'morvante.state';

const { check, sameScreen, finish } = checks();
const colours = (page) => page.evaluate(() => window.morvante.screenColours());
const stored = (page, key = STATE_KEY) => page.evaluate((k) => localStorage.getItem(k), key);
// A small generator with a printed seed, so that a failing moment can be had again.
function random(s) {
  return () => {
    s = (s * 1103515245 + 12345) % 2147483648;
    return s / 2147483648;
  };
}

// The state file the replay tool's --keep leaves after each prefix of the
// keys: every state a page typing them may be left in.
function keptAfterEachPrefix(keys) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'morvante-prefix-'));
  const file = path.join(dir, 'state');
  const states = new Set();
  try {
    for (let n = 0; n <= keys.length; ++n) {
      fs.rmSync(file, { force: true });
      execFileSync(replayTool, [`--keep=${file}`], { input: keys.slice(0, n).join('') });
      states.add(fs.readFileSync(file, 'utf8'));
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
  return states;
}

withBrowser(webDir, async (browser, server) => {
  // A reload starts where the page stopped, and stores what it showed.
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const page = await openPage(context, server.url);
  await page.evaluate(() => window.morvante.type('2<Enter>3+<Up><Up><F3><Up><Up>1.5<Enter>4<Enter>7'));
  const before = await page.evaluate(() => window.morvante.keptState());
  check('every change is stored at once', (await stored(page)) === before, await stored(page));
  check('the state is the --keep file\'s text', /^morvante state 1\nX " 7"\nY " 4"\nZ " 1\.5"\nT " 5"\n[^]*angle RAD\nbar 3\n$/.test(before), before);
  await page.reload();
  await page.evaluate(() => window.morvante.ready);
  sameScreen('a reload starts from the state it left', replayKept(replayTool, before, ''), await colours(page));
  check('a reload keeps the state it started from', (await stored(page)) === before);

  // A second tab starts from it too; what one tab changes the other takes up
  // and shows, so the last writer wins in the open.
  const second = await openPage(context, server.url);
  sameScreen('a second tab starts from the kept state', replayKept(replayTool, before, ''), await colours(second));
  await second.evaluate(() => window.morvante.type('*'));
  const fromSecond = await second.evaluate(() => window.morvante.keptState());
  await page.waitForFunction((s) => window.morvante.keptState() === s, fromSecond);
  await page.evaluate(() => window.morvante.idle());
  sameScreen('the first tab shows what the second changed', replayKept(replayTool, fromSecond, ''), await colours(page));
  check('the first tab says another tab changed the state', /another tab/i.test(await page.textContent('#notice')) &&
    await page.isVisible('#notice'));
  await page.evaluate(() => window.morvante.type('9+'));
  const fromFirst = await page.evaluate(() => window.morvante.keptState());
  await second.waitForFunction((s) => window.morvante.keptState() === s, fromFirst);
  check('and the second takes up the first\'s', (await stored(second)) === fromFirst && /^X " 37"$/m.test(fromFirst), fromFirst);
  // While one tab types key by key, the other takes up each state without
  // writing it back: the typing tab never sees its own older state return.
  const burst = '12<Enter>3+4*<Down>5<F2>6-7<Enter>8/'.match(/<[^>]+>|./g);
  await second.evaluate(async (list) => {
    await window.morvante.restart();
    for (const k of list) await window.morvante.type(k);
  }, burst);
  sameScreen('a tab typing key by key beside another ends as its keys say', replay(replayTool, burst.join('')), await colours(second));
  await page.waitForFunction((s) => window.morvante.keptState() === s, await second.evaluate(() => window.morvante.keptState()));
  check('and the other tab shows where it ended', (await stored(page)) === await second.evaluate(() => window.morvante.keptState()));
  await second.close();
  // A tab frozen in the background misses the event; shown again, it looks.
  const missed = fromFirst.replace('angle RAD', 'angle DEG');
  await page.evaluate((t) => {
    localStorage.setItem('morvante.state', t);
    document.dispatchEvent(new Event('visibilitychange'));
  }, missed);
  await page.waitForFunction((s) => window.morvante.keptState() === s, missed);
  await page.evaluate(() => window.morvante.idle());
  sameScreen('a tab shown again takes up a state it missed', replayKept(replayTool, missed, ''), await colours(page));

  // Closed at a random moment while keys arrive one at a time: the next page
  // finds the state of some whole number of keys, never a torn one.
  const rand = random(seed);
  const keys = [];
  for (let i = 0; i < 60; ++i) keys.push(...['1', '<Enter>', String(i % 10), '+', '<Down>', '3', '*', '<BS>'].slice(0, 2 + (i % 7)));
  const prefixStates = keptAfterEachPrefix(keys);
  const startUp = keptAfterEachPrefix([]).values().next().value;
  for (let round = 0; round < 3; ++round) {
    const typist = await openPage(context, server.url);
    await typist.evaluate(() => window.morvante.restart());
    const typing = typist.evaluate(async (list) => {
      for (const k of list) {
        await window.morvante.type(k);
        await new Promise((resolve) => setTimeout(resolve, 4));
      }
    }, keys).catch(() => 'closed');
    const wait = 150 + Math.floor(rand() * 400);
    await new Promise((resolve) => setTimeout(resolve, wait));
    await typist.close();
    await typing;
    const after = await openPage(context, server.url);
    const left = await stored(after);
    check(`closed after ${wait} ms (seed ${seed}): the state of a whole number of keys`, prefixStates.has(left), left);
    // Keys arrive every few ms from the start: some are in the kept state.
    check(`closed after ${wait} ms: the keys typed before it are kept`, left !== startUp, left);
    sameScreen(`closed after ${wait} ms: the next page starts from it`, replayKept(replayTool, left, ''), await colours(after));
    await after.close();
  }

  // A stored state that does not read is set aside, each under a free name,
  // with a one-line notice; the page starts from the start-up values.
  const good = before;
  const bad = [
    ['rubbish', 'not a state\n'],
    ['cut short', good.slice(0, -3)],
    ['a register that is no register text', good.replace('X " 7"', 'X "7"')],
    ['far too long', good + 'x'.repeat(1 << 20)],
  ];
  for (let i = 0; i < bad.length; ++i) {
    const [what, text] = bad[i];
    await page.evaluate(([k, t]) => localStorage.setItem(k, t), [STATE_KEY, text]);
    await page.reload();
    await page.evaluate(() => window.morvante.ready);
    const aside = i === 0 ? 'morvante.state.bad' : `morvante.state.bad.${i}`;
    const notice = await page.textContent('#notice-text');
    check(`a state ${what} is set aside as ${aside}`, (await stored(page, aside)) === text, notice);
    check(`a state ${what}: a one-line notice says so`, await page.isVisible('#notice') && notice.includes(aside) &&
      !notice.includes('\n') && (await page.$eval('#notice', (e) => e.getBoundingClientRect().height)) <= 50, notice);
    sameScreen(`a state ${what}: the page starts from the start-up values`, replay(replayTool, ''), await colours(page));
  }
  check('what was set aside before stays', (await stored(page, 'morvante.state.bad')) === bad[0][1]);

  // "Forget the state" clears it and what was set aside, and starts afresh.
  await page.evaluate(() => window.morvante.type('4<Enter>'));
  await page.click('.about summary');
  await page.click('#forget');
  await page.evaluate(() => window.morvante.idle());
  const left = await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('morvante.')).sort());
  check('"Forget the state" leaves only the start-up state', left.join(' ') === STATE_KEY &&
    (await stored(page)) === await page.evaluate(() => window.morvante.keptState()), left.join(' '));
  sameScreen('"Forget the state" starts afresh', replay(replayTool, ''), await colours(page));
  check('no errors in the tabs', page.problems.length === 0, page.problems.join('\n'));

  // The manifest as the browser reads it: installable, with its icons.
  const cdp = await context.newCDPSession(page);
  // A driven browser's contexts are private windows, where nothing installs;
  // every other reason would be the page's.
  const installability = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors
    .filter((e) => e.errorId !== 'in-incognito');
  check('the page is installable as an app', installability.length === 0, JSON.stringify(installability));
  const manifest = await page.evaluate(async () => (await fetch('manifest.webmanifest')).json());
  check('the manifest names the app, starts it standalone at the page, with its colours',
    manifest.name === 'MORVANTE' && manifest.display === 'standalone' && manifest.start_url === './' &&
    /^#[0-9a-f]{6}$/.test(manifest.theme_color) && /^#[0-9a-f]{6}$/.test(manifest.background_color), JSON.stringify(manifest));
  const icons = await page.evaluate(async (list) => Promise.all(list.map(async (icon) => {
    const image = new Image();
    image.src = icon.src;
    await image.decode();
    return `${icon.sizes} ${image.naturalWidth}x${image.naturalHeight}`;
  })), manifest.icons);
  check('every icon loads at its size', icons.every((s) => s.startsWith('any') || s.split(' ')[0] === s.split(' ')[1]), icons.join(', '));
  await context.close();

  // After one visit the page starts without a network, and computes.
  const offline = await browser.newContext();
  const visit = await openPage(offline, server.url);
  check('the service worker holds the page\'s files', await visit.evaluate(() => window.morvante.offline));
  await offline.setOffline(true);
  await visit.reload();
  await visit.evaluate(() => window.morvante.ready);
  const startedFrom = await visit.evaluate(() => window.morvante.keptState());
  await visit.evaluate(() => window.morvante.type('6<Enter>7*'));
  sameScreen('a reload without a network computes', replayKept(replayTool, startedFrom, '6<Enter>7*'), await colours(visit));
  check('offline, X is 42', (await visit.evaluate(() => window.morvante.screenText())).split('\n')[9].includes(' 42 '));
  const fresh = await offline.newPage();
  await fresh.goto(server.url);
  await fresh.evaluate(() => window.morvante.ready);
  check('offline, a new tab opens the page too', (await fresh.evaluate(() => window.morvante.screenText())).includes('MORVANTE'));
  await offline.close();
}).then(async () => {
  // A new build: its worker fills a cache of its own name, drops the old one,
  // and the page then comes from the new files.
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'morvante-site-'));
  try {
    for (const f of fs.readdirSync(webDir)) fs.copyFileSync(path.join(webDir, f), path.join(site, f));
    await withBrowser(site, async (browser, server) => {
      const context = await browser.newContext();
      const page = await openPage(context, server.url);
      await page.evaluate(() => window.morvante.offline);
      const oldCaches = await page.evaluate(() => caches.keys());
      fs.appendFileSync(path.join(site, 'index.html'), '<!-- the next build -->\n');
      execFileSync('cmake', [`-DSITE=${site}`, '-DTEMPLATE=web/sw.js', '-P', 'web/service_worker.cmake']);
      // The first visit after the build installs the new worker; once it has
      // taken over, a reload has the new page.
      await page.reload();
      for (let tries = 0; tries < 300; ++tries) {
        const names = await page.evaluate(() => caches.keys());
        if (names.length === 1 && names[0] !== oldCaches[0]) break;
        await new Promise((resolve) => setTimeout(resolve, 100));
      }
      await page.reload();
      await page.evaluate(() => window.morvante.ready);
      const html = await page.evaluate(async () => (await fetch('index.html')).text());
      check('a new build replaces the old cache', oldCaches.length === 1 && html.includes('the next build'),
        `${oldCaches} -> ${await page.evaluate(() => caches.keys())}`);
      await context.close();
    });
  } finally {
    fs.rmSync(site, { recursive: true, force: true });
  }
  finish('kept state and the app', ` (seed ${seed})`);
});
