// The page on touch screens of every shape, in headless Chromium with touch
// emulation: for each viewport the register text's size, the smallest tap
// target, nothing needed outside the view, nothing scrolling sideways, and a
// screenshot; on the phones a whole calculation by taps only, and a function tap
// after DEG and after rad; the list of functions; the paste key's field.
// Usage: node phone_test.js WEB_DIR REPLAY [SCREENSHOT_DIR]
'use strict';
const path = require('path');
const { openPage, replay, withBrowser, checks } = require('./browser.js');

const [webDir, replayTool, shotDir] = process.argv.slice(2);

const VIEWPORTS = [
  { name: 'phone 360x740', width: 360, height: 740, phone: true },
  { name: 'phone 740x360', width: 740, height: 360, phone: true },
  { name: 'phone 390x844', width: 390, height: 844, phone: true },
  { name: 'phone 844x390', width: 844, height: 390, phone: true },
  { name: 'tablet 768x1024', width: 768, height: 1024 },
  { name: 'tablet 1024x768', width: 1024, height: 768 },
  { name: 'desktop 1280x800', width: 1280, height: 800 },
  // Beyond the usual: a larger phone, and a small one on its side.
  { name: 'phone 412x915', width: 412, height: 915 },
  { name: 'phone 568x320', width: 568, height: 320 },
];

const { check, sameScreen, finish } = checks();

// Measured in the page: the size of X's text where it shows, the smallest
// target among the visible buttons (and the about text's summary), and what of
// the screen and the keys lies outside the view.
function measure(page) {
  return page.evaluate(() => {
    const visible = (e) => e.offsetParent !== null && e.getBoundingClientRect().width > 0;
    const W = document.documentElement.clientWidth, H = window.innerHeight;
    const x = [...document.querySelectorAll('span[data-row="10"][data-col="40"]')].find(visible);
    const targets = [...document.querySelectorAll('button, summary')].filter(visible).map((e) => {
      const r = e.getBoundingClientRect();
      return { what: e.id || e.dataset.keys || e.textContent.trim(), w: r.width, h: r.height };
    });
    const smallest = targets.reduce((a, b) => (Math.min(b.w, b.h) < Math.min(a.w, a.h) ? b : a));
    const needed = [...document.querySelectorAll('#keys button, #zoom .view, #screen')].filter(visible);
    const outside = needed.filter((e) => {
      const r = e.getBoundingClientRect();
      return r.left < -0.5 || r.top < -0.5 || r.right > W + 0.5 || r.bottom > H + 0.5;
    }).map((e) => e.id || e.dataset.keys);
    return {
      textPx: x ? parseFloat(getComputedStyle(x).fontSize) : 0,
      smallest,
      narrowest: Math.min(...targets.map((t) => t.w)),
      lowest: Math.min(...targets.map((t) => t.h)),
      outside,
      sideways: document.documentElement.scrollWidth > W,
      layout: document.body.className,
    };
  });
}

// A tap on a button of the page, then the program's wait for the next key.
async function tap(page, selector) {
  await page.tap(selector);
  await page.evaluate(() => window.morvante.idle());
}
const key = (k) => `#keys button[data-keys="${k}"]`;
// A function from the list of all functions, by its name as the panel shows it.
async function tapFunction(page, name) {
  await page.tap('#functions-key');
  await page.locator('#function-list button', { hasText: new RegExp(`^${name.replace(/[\^$]/g, '\\$&')}$`) }).tap();
  await page.evaluate(() => window.morvante.idle());
}
const colours = (page) => page.evaluate(() => window.morvante.screenColours());

withBrowser(webDir, async (browser, server) => {
  const figures = [];
  for (const view of VIEWPORTS) {
    const page = await openPage(browser, server.url,
      { viewport: { width: view.width, height: view.height }, hasTouch: true, isMobile: true });
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url });
    await page.evaluate(() => window.morvante.type('2<Enter>3<F5>'));
    const m = await measure(page);
    figures.push(`${view.name.padEnd(18)} register text ${m.textPx.toFixed(1)} px, targets at least ` +
      `${m.narrowest.toFixed(0)} wide and ${m.lowest.toFixed(0)} high, outside the view: ` +
      `${m.outside.length ? m.outside.join(' ') : 'nothing'}${m.sideways ? ', scrolls sideways' : ''}  [${m.layout}]`);
    check(`${view.name}: every tap target at least 44x44`, m.smallest.w >= 44 && m.smallest.h >= 44, JSON.stringify(m.smallest));
    check(`${view.name}: nothing of the screen or the keys outside the view`, m.outside.length === 0, m.outside.join(' '));
    check(`${view.name}: nothing scrolls sideways`, !m.sideways);
    if (view.width < view.height) check(`${view.name}: register text at least 14 px`, m.textPx >= 14, String(m.textPx));
    if (shotDir) await page.screenshot({ path: path.join(shotDir, `${view.width}x${view.height}.png`) });

    // Esc stands apart from every key used in calculating.
    const gap = await page.evaluate(() => {
      const esc = document.getElementById('esc').getBoundingClientRect();
      return Math.min(...[...document.querySelectorAll('#keys button')].filter((b) => b.id !== 'esc' && b.offsetParent)
        .map((b) => {
          const r = b.getBoundingClientRect();
          const dx = Math.max(0, r.left - esc.right, esc.left - r.right);
          const dy = Math.max(0, r.top - esc.bottom, esc.top - r.bottom);
          return Math.hypot(dx, dy);
        }));
    });
    check(`${view.name}: Esc at least 22 px from every other key`, gap >= 22, String(gap));

    // The list of all functions: every name a target of 44x44 and in view.
    await page.tap('#functions-key');
    const list = await page.evaluate(() => {
      const W = document.documentElement.clientWidth, H = window.innerHeight;
      return [...document.querySelectorAll('#functions button')].map((b) => b.getBoundingClientRect())
        .filter((r) => r.width < 44 || r.height < 44 || r.left < 0 || r.top < 0 || r.right > W || r.bottom > H).length;
    });
    check(`${view.name}: the list of functions in view, every name 44x44`, list === 0, `${list} off`);
    await page.tap('#functions .close');

    if (view.phone) {
      // A whole calculation by taps only: 2 Enter 3 +, the square root, sin 30
      // in degrees, undo, copy.
      await page.evaluate(() => window.morvante.restart());
      for (const k of ['2', '<Enter>', '3', '+']) await tap(page, key(k));
      await tapFunction(page, '√x');
      for (const k of ['3', '0']) await tap(page, key(k));
      await tapFunction(page, 'sin');
      sameScreen(`${view.name}: 2 Enter 3 + √ 30 sin by taps`, replay(replayTool, '2<Enter>3+<Down><F3>30<Down><Down><F1>'), await colours(page));
      const sine = (await page.evaluate(() => window.morvante.screenText())).split('\n')[9].slice(38, 62).trim();
      check(`${view.name}: sin 30 in degrees is .5`, sine === '.5', sine);
      await tap(page, key('u'));
      sameScreen(`${view.name}: undo by a tap`, replay(replayTool, '2<Enter>3+<Down><F3>30<Down><Down><F1>u'), await colours(page));
      await tap(page, key('y'));
      const copied = await page.evaluate(async () => ({ copies: window.morvante.copies(), board: await navigator.clipboard.readText() }));
      check(`${view.name}: copy by a tap`, copied.copies.at(-1) === '30' && copied.board === '30', JSON.stringify(copied));
      await tap(page, key('U'));
      sameScreen(`${view.name}: redo by a tap`, replay(replayTool, '2<Enter>3+<Down><F3>30<Down><Down><F1>uyU'), await colours(page));

      // After rad and after DEG, the F-keys carry the bar's row and a function
      // tap works.
      await page.evaluate(() => window.morvante.restart());
      await tap(page, key('9'));
      await tapFunction(page, 'rad');
      const rad = await page.$$eval('#fkey1, #fkey2, #fkey3, #fkey4', (b) => b.map((x) => x.textContent).join(' '));
      check(`${view.name}: after rad the F-keys name the bar's row`, rad === 'lstx deg RAD del', rad);
      await tap(page, '#fkey4');
      await tapFunction(page, 'cos');
      sameScreen(`${view.name}: after rad, del and cos by taps`, replay(replayTool, '9<Up><Up><F3><F4><Up><Up><Up><F2>'), await colours(page));
      await tapFunction(page, 'deg');
      const deg = await page.$$eval('#fkey1, #fkey2, #fkey3, #fkey4', (b) => b.map((x) => x.textContent).join(' '));
      check(`${view.name}: after DEG the F-keys name the bar's row`, deg === 'lstx DEG rad del', deg);
      await tap(page, '#fkey1');
      sameScreen(`${view.name}: after DEG, lstx by a tap`, replay(replayTool, '9<Up><Up><F3><F4><Up><Up><Up><F2><Down><Down><Down><F2><F1>'), await colours(page));

      // The help page and the whole 80x25 screen are a tap away; H then any
      // key comes back.
      await tap(page, key('H'));
      check(`${view.name}: the help page shows the whole screen`, await page.isVisible('#screen'));
      await tap(page, key('7'));
      check(`${view.name}: back on the main screen, the panel large again`, await page.isVisible('#zoom'));
      await page.tap('#view-key');
      check(`${view.name}: the 80x25 key shows the whole screen`, await page.isVisible('#screen') && !(await page.isVisible('#zoom')));
      await page.tap('#view-key');

      // Esc by a tap asks first; "End" ends, in the browser's words.
      await page.tap('#esc');
      check(`${view.name}: Esc asks before it ends`, await page.isVisible('#ask-end'));
      await page.tap('#end-yes');
      await page.waitForSelector('#again', { state: 'visible' });
      const m2 = await measure(page);
      check(`${view.name}: "Start again" in view and 44x44 after the end`, m2.smallest.w >= 44 && m2.smallest.h >= 44, JSON.stringify(m2.smallest));
      await tap(page, '#again');
    }
    check(`${view.name}: no errors`, page.problems.length === 0, page.problems.join('\n'));
    await page.close();
  }

  // A notice (here: a stored state that did not read) takes room of its own:
  // the keys stay in view below it.
  for (const [width, height] of [[740, 360], [360, 740]]) {
    const page = await openPage(browser, server.url, { viewport: { width, height }, hasTouch: true, isMobile: true });
    await page.evaluate(() => localStorage.setItem('morvante.state', 'not a state\n'));
    await page.reload();
    await page.evaluate(() => window.morvante.ready);
    const m = await measure(page);
    check(`${width}x${height} with a notice: nothing outside the view`, await page.isVisible('#notice') && m.outside.length === 0,
      m.outside.join(' '));
    await page.close();
  }

  // Where the browser does not let the page read the clipboard, the paste key
  // opens a field; what is pasted there goes through the paste rules.
  const phone = await openPage(browser, server.url, { viewport: { width: 360, height: 740 }, hasTouch: true, isMobile: true });
  await phone.tap('#paste-key');
  await phone.waitForSelector('#paste-field', { state: 'visible' });
  await phone.fill('#paste-field', '-2.5e3\n');
  await tap(phone, '#paste-ok');
  sameScreen('the paste field enters a number', replay(replayTool, '<paste>-2.5e3<Enter></paste>'), await colours(phone));
  await phone.tap('#paste-key');
  await phone.fill('#paste-field', '4\u0000');
  await tap(phone, '#paste-ok');
  sameScreen('the paste field refuses a NUL with one bell', replay(replayTool, '<paste>-2.5e3<Enter></paste><paste>x</paste>'), await colours(phone));
  // With the clipboard allowed, the key pastes it straight away.
  await phone.context().grantPermissions(['clipboard-read', 'clipboard-write'], { origin: server.url });
  await phone.evaluate(() => navigator.clipboard.writeText('12\t34'));
  await phone.tap('#paste-key');
  await phone.waitForFunction(() => window.morvante.screenText().includes('34'));
  await phone.evaluate(() => window.morvante.idle());
  check('the paste key reads an allowed clipboard', !(await phone.isVisible('#paste-field')));
  sameScreen('the paste key enters the clipboard',
    replay(replayTool, '<paste>-2.5e3<Enter></paste><paste>x</paste><paste>12<Tab>34</paste>'), await colours(phone));
  check('no errors on the phone', phone.problems.length === 0, phone.problems.join('\n'));

  console.log(figures.join('\n'));
}).then(() => finish('touch layouts'));
