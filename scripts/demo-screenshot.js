'use strict';
// ./scripts/demo.sh --screenshot FILE: the demo app in headless chromium, joined, with
// video in its tiles, written to FILE as a PNG.
const path = require('node:path');
const { startHost, launchBrowser, waitFor } = require(path.join(__dirname, '..', 'e2e', 'support'));
const { hexColour, waitForColour } = require(path.join(__dirname, '..', 'e2e', 'pixels'));

async function main(file) {
  const host = await startHost({ dev: true });
  const browser = await launchBrowser();
  try {
    const page = await browser.context.newPage();
    await page.goto(host.url);
    await page.click('#join');
    await waitFor(async () => (await page.locator('.tile[data-video=on]').count()) >= 4, 30000);
    await waitForColour(page, '.tile[data-user-id="10002"]', hexColour('#e53935'), 30000);
    await page.screenshot({ path: file });
    console.log('wrote ' + file);
  } finally {
    await browser.close();
    await host.stop();
  }
}

main(process.argv[2]).catch((error) => {
  console.error(error.message);
  process.exit(1);
});
