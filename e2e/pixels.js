'use strict';
// Pixel checks on real screenshots: the PNG is decoded by the browser itself.
const { waitFor } = require('./support');

// [r, g, b] of the screenshot at (x, y) in CSS pixels.
async function screenshotPixel(page, x, y) {
  const png = await page.screenshot();
  return page.evaluate(async ({ base64, x, y }) => {
    const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const ratio = devicePixelRatio || 1;
    const data = context.getImageData(Math.round(x * ratio), Math.round(y * ratio), 1, 1).data;
    return [data[0], data[1], data[2]];
  }, { base64: png.toString('base64'), x, y });
}

function hexColour(text) {
  const n = parseInt(text.slice(1), 16);
  return [(n >> 16) & 255, (n >> 8) & 255, n & 255];
}

// JPEG frames are close to, not equal to, the source colour.
function near(actual, expected, tolerance = 40) {
  return actual.every((value, i) => Math.abs(value - expected[i]) <= tolerance);
}

// A point inside the element's box, clear of the label (bottom left) and of the
// moving marker the simulated streams draw in their top eighth.
async function probePoint(page, selector) {
  const box = await page.locator(selector).boundingBox();
  if (!box) throw new Error('no box for ' + selector);
  return { x: box.x + box.width * 0.75, y: box.y + box.height * 0.55 };
}

// Waits until the screenshot shows `colour` in the element.
async function waitForColour(page, selector, colour, timeoutMs = 10000) {
  let last = null;
  await waitFor(async () => {
    const { x, y } = await probePoint(page, selector);
    last = await screenshotPixel(page, x, y);
    return near(last, colour);
  }, timeoutMs, () => `${selector} shows ${JSON.stringify(last)}, not ${JSON.stringify(colour)}`);
}

module.exports = { screenshotPixel, hexColour, near, probePoint, waitForColour };
