// The README's picture of the page: the web build in headless Chromium after the
// keys of the terminal picture (2 Enter 3 F5).
// Usage: node screenshot.js WEB_DIR PNG [WIDTH]
'use strict';
const { serve, launch, openPage } = require('./browser.js');

async function main() {
  const [webDir, png, width] = process.argv.slice(2);
  const server = await serve(webDir);
  const browser = await launch();
  try {
    const page = await openPage(browser, server.url, { viewport: { width: Number(width || 800), height: 900 } });
    await page.evaluate(() => window.morvante.type('2<Enter>3<F5>'));
    await page.screenshot({ path: png, fullPage: true });
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
