// The web page in headless Chromium against the native programs: key scripts
// typed as real key events, seeded random sessions, the browser's own keys, the
// on-screen keys, a tap on the panel after every bar move and angle mode, pastes
// and their limits, the end and a new start from the kept state.
// Usage: node page_test.js WEB_DIR REPLAY SESSIONS [SESSION_COUNT]
'use strict';
const { execFileSync } = require('child_process');
const { openPage, replay, replayKept, keyPresses, withBrowser, checks, SITE_FILES } = require('./browser.js');

const [webDir, replayTool, sessionsTool, countArg] = process.argv.slice(2);
const sessionCount = Number(countArg || 2000);
const keyEventSessions = 200;

const { check, sameScreen, finish } = checks();

async function pressAll(page, presses) {
  for (const key of presses) {
    if (key.press) await page.keyboard.press(key.press);
    else await page.evaluate((script) => window.morvante.type(script), key.script);
  }
  await page.evaluate(() => window.morvante.idle());
}
const press = (...names) => names.map((name) => ({ press: name }));
const colours = (page) => page.evaluate(() => window.morvante.screenColours());

// Each is typed key by key as a person would, on a fresh calculator.
function keyScripts() {
  const scripts = {
    'start screen': '',
    'help page': 'H',
    'help page, then back': 'Hx',
    'error box: 1/0': '0<Down><F1>',
    'error box dismissed, registers kept': '5<Enter>0/x',
    'rad, then sin of pi': '<Up><Up><F3><Down><Down><Down><Down><Down><F4><Up><F1>',
    'DEG again after rad': '<Up><Up><F3><F2>',
    'FIX 3 then a third': '3<Up><Up><Up><Up><F4>1<Enter>3/',
    'FIX 0 rounds': '0<Up><Up><Up><Up><F4>2.5<Enter>',
    'entry with exponent and chs': '1.5E<F4>3<Enter>',
    'backspace in entry': '123<BS><BS>4',
    'shortcuts': '1<Enter>2<Enter>3SrRcD',
    'arithmetic keys and F5-F8': '7<Enter>2+3<F6>4<F7>5<F8>',
    'the closing notice': '2<Enter>3<F5><Esc>',
    'other keys do nothing': '<Tab><Left><Right><Home><End><PgUp><PgDn><Ins><Del><F9><F10><Alt-x> ',
  };
  // Every function of every row, on operands that suit most of them.
  for (let row = 0; row < 8; ++row)
    for (let key = 1; key <= 4; ++key) {
      const moves = row === 7 ? '' : '<Down>'.repeat(row + 1);
      scripts[`row ${row} F${key}`] = `0.5<Enter>2${moves}<F${key}>`;
    }
  return scripts;
}

// "session N SCRIPT", then the screen's 25 text lines, 25 colour lines and the
// status line.
function nativeSessions(count) {
  const out = execFileSync(sessionsTool, ['--count', String(count), '--full', String(count)],
    { maxBuffer: 1 << 30 }).toString().split('\n');
  const sessions = [];
  for (let i = 0; i < out.length; ++i) {
    const m = /^session (\d+) (.*)$/.exec(out[i]);
    if (!m) continue;
    sessions.push({ n: m[1], script: m[2], screen: out.slice(i + 1, i + 52).join('\n') + '\n' });
    i += 51;
  }
  return sessions;
}

withBrowser(webDir, async (browser, server) => {
  const page = await openPage(browser, server.url);

  for (const [name, script] of Object.entries(keyScripts())) {
    await page.evaluate(() => window.morvante.restart());
    await pressAll(page, keyPresses(script));
    sameScreen(`key script "${name}" (${script})`, replay(replayTool, script), await colours(page));
  }
  // Frame lines are drawn as shapes so that they join in any font: every
  // box-drawing character of every screen must have one.
  for (const script of ['', 'H', '0<Down><F1>']) {
    await page.evaluate(() => window.morvante.restart());
    await page.evaluate((s) => window.morvante.type(s), script);
    const unshaped = await page.$$eval('#screen span', (cells) => cells
      .filter((c) => /[\u2500-\u257f]/.test(c.textContent) && !c.classList.contains('box'))
      .map((c) => `${c.dataset.row},${c.dataset.col} ${c.textContent}`));
    check(`every frame line drawn as a shape after "${script}"`, unshaped.length === 0, unshaped.join(' '));
  }
  const startText = await page.evaluate(async () => { await window.morvante.restart(); return window.morvante.screenText(); });
  sameScreen('screenText is the replay tool\'s report without colours', replay(replayTool, '', false), startText);

  const sessions = nativeSessions(sessionCount);
  check(`${sessionCount} sessions from the native tool`, sessions.length === sessionCount, `got ${sessions.length}`);
  // Through the hook's faster entry, in batches to keep the round trips few.
  const batch = 100;
  for (let i = 0; i < sessions.length; i += batch) {
    const part = sessions.slice(i, i + batch);
    const screens = await page.evaluate(async (scripts) => {
      const out = [];
      for (const s of scripts) {
        await window.morvante.restart();
        await window.morvante.type(s);
        out.push(window.morvante.screenColours());
      }
      return out;
    }, part.map((s) => s.script));
    part.forEach((s, k) => sameScreen(`session ${s.n} (${s.script})`, s.screen, screens[k]));
  }
  // And a few hundred as real key events, but for the codes no keyboard has;
  // in two pages at once, each typing every other session.
  const typists = [page, await openPage(browser, server.url)];
  await Promise.all(typists.map(async (typist, t) => {
    for (let i = t; i < Math.min(keyEventSessions, sessions.length); i += typists.length) {
      const s = sessions[i];
      await typist.evaluate(() => window.morvante.restart());
      await pressAll(typist, keyPresses(s.script));
      sameScreen(`session ${s.n} as key events (${s.script})`, s.screen, await colours(typist));
    }
  }));

  // F1 and F5 are the calculator's: the browser's help and reload never see them.
  await page.evaluate(() => {
    window.prevented = {};
    window.addEventListener('keydown', (e) => { window.prevented[e.key] = e.defaultPrevented; });
    window.notReloaded = true;
  });
  await page.evaluate(() => window.morvante.restart());
  await pressAll(page, press('2', 'Enter', '3', 'F5', 'F1'));
  const browserKeys = await page.evaluate(() => ({ prevented: window.prevented, same: window.notReloaded === true }));
  check('F1 and F5 have their default prevented', browserKeys.prevented.F1 === true && browserKeys.prevented.F5 === true,
    JSON.stringify(browserKeys.prevented));
  check('the page is not reloaded by F5', browserKeys.same);
  check('no other window opened', browser.contexts().every((c) => c.pages().length === 1));
  sameScreen('F5 and F1 act as on the terminal', replay(replayTool, '2<Enter>3<F5><F1>'), await colours(page));
  // The browser keeps Ctrl and Meta combinations (copy, paste, its own keys).
  await page.evaluate(() => { window.prevented = {}; });
  await page.keyboard.press('Control+KeyL');
  check('Ctrl+L is left to the browser', (await page.evaluate(() => window.prevented.l)) === false);

  // The on-screen keys and a tap on the panel do what the keys do.
  const tap = async (selector) => {
    await page.click(selector);
    await page.evaluate(() => window.morvante.idle());
  };
  await page.evaluate(() => window.morvante.restart());
  const labels = await page.$$eval('#fkey1, #fkey2, #fkey3, #fkey4', (b) => b.map((x) => x.textContent));
  check('F1-F4 keys carry the names of the bar\'s row', labels.join(' ') === 'rol↓ swap clx chs', labels.join(' '));
  for (const k of ['1', '2', '.', '5', 'E', '<BS>', '<Enter>', '7', '/', '3', '*', '8', '-', '2', '+'])
    await tap(`#keys button[data-keys="${k}"]`);
  sameScreen('on-screen digits, Enter, backspace and arithmetic', replay(replayTool, '12.5E<BS><Enter>7/3*8-2+'), await colours(page));
  await tap('#keys button[data-keys="<Up>"]');
  await tap('#keys button[data-keys="<Down>"]');
  await tap('#keys button[data-keys="row 7 F4"]');
  await tap('#fkey2');
  sameScreen('on-screen bar keys, chs and F2', replay(replayTool, '12.5E<BS><Enter>7/3*8-2+<Up><Down><F4><F2>'), await colours(page));
  await page.evaluate(() => window.morvante.restart());
  await tap('#keys button[data-keys="9"]');
  // √x: function row 0, the third name, on screen row 8 at column 28.
  await tap('#screen span[data-row="8"][data-col="29"]');
  sameScreen('a tap on √x moves the bar there and applies it', replay(replayTool, '9<Down><F3>'), await colours(page));
  await tap('#screen span[data-row="15"][data-col="34"]');
  sameScreen('a tap on chs', replay(replayTool, '9<Down><F3><Up><F4>'), await colours(page));
  await tap('#keys button[data-keys="H"]');
  await tap('#screen span[data-row="8"][data-col="18"]');
  sameScreen('a tap on the help page is any key, not a function', replay(replayTool, '9<Down><F3><Up><F4>H'), await colours(page));
  await tap('#keys button[data-keys="<Esc>"]');
  sameScreen('Esc on screen leaves the help page', replay(replayTool, '9<Down><F3><Up><F4>H<Esc>'), await colours(page));
  // On the main screen, where it ends the calculator, the Esc key asks first.
  await tap('#keys button[data-keys="<Esc>"]');
  check('Esc on screen asks before it ends', await page.isVisible('#ask-end'));
  await tap('#end-no');
  sameScreen('"Keep calculating" sends no key', replay(replayTool, '9<Down><F3><Up><F4>H<Esc>'), await colours(page));
  await tap('#keys button[data-keys="<Esc>"]');
  await tap('#end-yes');
  check('Esc on screen, then "End", ends it', (await page.evaluate(() => window.morvante.screenText())).endsWith('ended yes\n'));
  // rad and DEG draw the bar's row in other colours: the page still knows the
  // bar's row, names the F-keys from it, and a tap on the panel still applies.
  const fkeys = () => page.$$eval('#fkey1, #fkey2, #fkey3, #fkey4', (b) => b.map((x) => x.textContent).join(' '));
  await page.evaluate(() => window.morvante.restart());
  await page.evaluate(() => window.morvante.type('2<Up><Up><F3>'));
  check('after rad the F-keys are named from the bar\'s row', (await fkeys()) === 'lstx deg RAD del', await fkeys());
  await tap('#screen span[data-row="8"][data-col="29"]');
  sameScreen('after rad a tap on √x applies it', replay(replayTool, '2<Up><Up><F3><Up><Up><Up><Up><Up><F3>'), await colours(page));
  await page.evaluate(() => window.morvante.type('<Down><Down><Down><Down><Down>'));
  await tap('#fkey2');
  check('after DEG the F-keys are named from the bar\'s row', (await fkeys()) === 'lstx DEG rad del', await fkeys());
  await tap('#screen span[data-row="10"][data-col="18"]');
  sameScreen('after DEG a tap on sin applies it',
    replay(replayTool, '2<Up><Up><F3><Up><Up><Up><Up><Up><F3><Down><Down><Down><Down><Down><F2><Up><Up><Up><F1>'), await colours(page));

  // y copies X to the clipboard.
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url });
  await page.evaluate(() => window.morvante.restart());
  await pressAll(page, press('2', '.', '5', 'Enter', '4', '*', 'y'));
  const copied = await page.evaluate(async () => ({ copies: window.morvante.copies(), board: await navigator.clipboard.readText() }));
  check('y copies X as shown to the clipboard', copied.copies.at(-1) === '10' && copied.board === '10', JSON.stringify(copied));

  // A paste goes through the program's paste path.
  await page.evaluate(() => window.morvante.restart());
  await page.evaluate(() => {
    const data = new DataTransfer();
    data.setData('text/plain', '-1.5e-3');
    document.dispatchEvent(new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true }));
  });
  await page.evaluate(() => window.morvante.idle());
  sameScreen('a paste of -1.5e-3 enters that number', replay(replayTool, '<paste>-1.5e-3</paste>'), await colours(page));

  // The limit, from both sides: the longest paste the program takes is entered,
  // one byte more is refused whole with one bell, as on the terminal, and so is
  // a paste far beyond what the wasm's memory could hold.
  // A number with blanks after it, so that the length alone decides.
  const padded = (bytes) => `1${' '.repeat(bytes - 2)}\n`;
  const refused = replay(replayTool, '<paste>x</paste>');
  for (const [name, text, want] of [
    ['exactly 65,536 bytes is entered', padded(65536), replay(replayTool, '1<Enter>')],
    ['65,537 bytes is refused', padded(65537), refused],
    ['65,538 bytes of two-byte characters is refused', 'é'.repeat(32769), refused],
  ]) {
    await page.evaluate(() => window.morvante.restart());
    await page.evaluate((t) => window.morvante.paste(t), text);
    sameScreen(`a paste of ${name}`, want, await colours(page));
  }
  const huge = await page.evaluate(async () => {
    await window.morvante.restart();
    await window.morvante.paste('7'.repeat(16 << 20) + '8'.repeat(1 << 20));
    await window.morvante.type('3<Enter>4+');
    return window.morvante.screenColours();
  });
  sameScreen('a paste of 17 MiB is refused and the page goes on', replay(replayTool, '<paste>x</paste>3<Enter>4+'), huge);
  // A NUL anywhere refuses the paste whole, with one bell, as any other byte
  // that is no part of a number does.
  for (const text of ['5\u0000junk', '\u0000', '12\u0000', '\u00003']) {
    await page.evaluate(() => window.morvante.restart());
    await page.evaluate((t) => window.morvante.paste(t), text);
    sameScreen(`a paste of ${JSON.stringify(text)} is refused with one bell`, replay(replayTool, '<paste>x</paste>'), await colours(page));
  }

  // Escape: the closing notice under the page's own words, and "Start again"
  // going on from the state the end left.
  await page.evaluate(() => window.morvante.restart());
  await page.evaluate(() => window.morvante.paste('-1.5e-3'));
  await pressAll(page, press('Escape'));
  sameScreen('Escape shows the closing notice', replay(replayTool, '<paste>-1.5e-3</paste><Esc>'), await colours(page));
  check('"Start again" shows once it has ended', await page.isVisible('#again'));
  const endWords = await page.$eval('#ended', (e) => e.textContent.replace(/\s+/g, ' '));
  check('the end is told in the browser\'s words', /Start again/.test(endWords) && !/type|F5/.test(endWords), endWords);
  await pressAll(page, press('7'));
  sameScreen('keys after the end change nothing', replay(replayTool, '<paste>-1.5e-3</paste><Esc>7'), await colours(page));
  const ending = await page.evaluate(() => window.morvante.keptState());
  check('the end keeps X as entered', /^X "-\.0015"$/m.test(ending), ending);
  const resumed = replayKept(replayTool, ending, '');
  await tap('#again');
  sameScreen('"Start again" goes on from the state the end left', resumed, await colours(page));
  check('"Start again" hides while it runs', !(await page.isVisible('#again')));
  await pressAll(page, press('Escape', 'Enter'));
  sameScreen('Enter on the focused "Start again" goes on too', resumed, await colours(page));
  // Wherever the focus went after the end, Enter is still the way back.
  await pressAll(page, press('Escape'));
  await page.mouse.click(5, 5);
  await pressAll(page, press('Enter'));
  sameScreen('Enter goes on after a click away from "Start again"', resumed, await colours(page));

  const about = await page.$eval('.about', (e) => e.textContent.replace(/\s+/g, ' '));
  check('the about text names GMP and MPFR, their versions and licences',
    /GMP \d+\.\d+\.\d+ and MPFR \d+\.\d+\.\d+/.test(about) && /LGPL version 3 or later/.test(about), about);
  // Once loaded it needs no network: offline, it still calculates and starts again.
  await page.context().setOffline(true);
  await page.evaluate(() => window.morvante.restart());
  await pressAll(page, press('6', 'Enter', '7', '*'));
  sameScreen('offline, the loaded page still works', replay(replayTool, '6<Enter>7*'), await colours(page));
  await page.context().setOffline(false);

  check('the page reported no errors', page.problems.length === 0, page.problems.join('\n'));
  check('the page fetched nothing but its own files',
    Object.keys(server.bytes).sort().join(' ') === SITE_FILES.slice().sort().join(' '), Object.keys(server.bytes).join(' '));

  // Keys typed while the wasm is still on its way are kept for the program.
  const slow = await browser.newPage();
  let deliver;
  const held = new Promise((resolve) => { deliver = resolve; });
  await slow.route('**/morvante.wasm', async (route) => { await held; await route.continue(); });
  await slow.goto(server.url, { waitUntil: 'domcontentloaded' });
  for (const key of ['4', '2', 'Enter', '7']) await slow.keyboard.press(key);
  deliver();
  await slow.evaluate(async () => { await window.morvante.ready; await window.morvante.idle(); });
  sameScreen('keys typed while the page loads are not lost', replay(replayTool, '42<Enter>7'), await colours(slow));
  await slow.close();

  // At a browser zoom that puts cell edges between device pixels, a stretch of
  // blank cells is one colour: no grid of seams between the cells.
  const decoder = await browser.newPage();
  for (const [width, height, zoom] of [[853, 533, 1.5], [1422, 889, 0.9], [1164, 727, 1.1]]) {
    const zoomed = await openPage(browser, server.url, { viewport: { width, height }, deviceScaleFactor: zoom });
    // Rows 2 to 5 are blank blue from column 2 to 79; a margin keeps their own
    // edges out.
    const area = await zoomed.evaluate(() => {
      const from = document.querySelector('span[data-row="2"][data-col="2"]').getBoundingClientRect();
      const to = document.querySelector('span[data-row="5"][data-col="79"]').getBoundingClientRect();
      return { x: from.left + 2, y: from.top + 2, width: to.right - from.left - 4, height: to.bottom - from.top - 4 };
    });
    const png = (await zoomed.screenshot({ clip: area })).toString('base64');
    const off = await decoder.evaluate(async (data) => {
      const image = await createImageBitmap(await (await fetch(`data:image/png;base64,${data}`)).blob());
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const rgba = context.getImageData(0, 0, image.width, image.height).data;
      let count = 0;
      // Blue is 0,0,170; a little off it is the scaler's rounding, not a seam.
      for (let i = 0; i < rgba.length; i += 4)
        if (rgba[i] > 24 || rgba[i + 1] > 24 || Math.abs(rgba[i + 2] - 170) > 24) count += 1;
      return count;
    }, png);
    check(`no seams between cells at zoom ${zoom}`, off === 0, `${off} pixels off the blue`);
    await zoomed.close();
  }
  await decoder.close();
}).then(() => finish('web page'));
