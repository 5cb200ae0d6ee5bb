// The README's picture of the page: the web build in headless Chromium after the
// keys of the terminal picture (2 Enter 3 F5).
// Usage: node screenshot.js WEB_DIR PNG [WIDTH]
'use strict';
const { openPage, withBrowser } = require('./browser.js');

const [webDir, png, width] = process.argv.slice(2);
withBrowser(webDir, async (browser, server) => {
  const page = await openPage(browser, server.url, { viewport: { width: Number(width || 800), height: 900 } });
  await page.evaluate(() => window.morvante.type('2<Enter>3<F5>'));
  await page.screenshot({ path: png, fullPage: true });
});
