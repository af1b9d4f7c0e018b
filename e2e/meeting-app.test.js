'use strict';
// The demo meeting app in Debian's chromium against vesk-host --serve --dev.
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startHost, launchBrowser, waitFor } = require('./support');
const { hexColour, waitForColour } = require('./pixels');

// The simulated engine's camera streams: the local user's and three participants'.
const PARTICIPANT_COLOURS = { 10001: '#fdd835', 10002: '#e53935', 10003: '#43a047', 10004: '#1e88e5' };

describe('demo meeting app', { timeout: 120000 }, () => {
  let host;
  let browser;
  let page;

  const tiles = () => page.locator('.tile').count();
  const engine = (command) => page.evaluate((c) => window.veskBridge.dev({ op: 'engine', ...c }), command);
  const stats = () => page.evaluate(() => window.veskBridge.dev({ op: 'stats' }));

  before(async () => {
    host = await startHost();
    browser = await launchBrowser();
    page = await browser.context.newPage();
    await page.goto(host.url);
    await page.click('#join');
    await waitFor(async () => (await page.locator('.tile[data-video=on]').count()) === 4, 15000);
  });

  after(async () => {
    if (browser) await browser.close();
    if (host) await host.stop();
  });

  it('joins and shows four tiles in the participants\' colours', async () => {
    assert.equal(await tiles(), 4);
    for (const [userId, colour] of Object.entries(PARTICIPANT_COLOURS)) {
      await waitForColour(page, `.tile[data-user-id="${userId}"]`, hexColour(colour));
    }
  });

  it('adds a tile for a participant the engine adds and takes it away when they leave', async () => {
    await engine({ cmd: 'addStream', type: 1, streamId: 20005, sourceId: 10005, colour: '#8e24aa' });
    await engine({ cmd: 'notify', object: 'UserService', event: 'OnUserAdded', args: [[{ id: 10005, name: 'Eve' }]] });
    await waitFor(async () => (await tiles()) === 5, 10000);
    await waitForColour(page, '.tile[data-user-id="10005"]', hexColour('#8e24aa'));
    // The others were laid out again and still show their video.
    await waitForColour(page, '.tile[data-user-id="10002"]', hexColour(PARTICIPANT_COLOURS[10002]));

    await engine({ cmd: 'notify', object: 'UserService', event: 'OnUserRemoved', args: [[10005]] });
    await waitFor(async () => (await tiles()) === 4, 10000);
    await engine({ cmd: 'removeStream', type: 1, streamId: 20005 });
  });

  it('sends a chat message to the engine and shows one it receives', async () => {
    await page.fill('#chat-text', 'hello engine');
    await page.click('#chat button');
    await waitFor(async () => {
      const calls = (await engine({ cmd: 'calls' })).calls;
      return calls.some((c) => c.operation === 'SendChatMessage' && JSON.stringify(c.args).includes('hello engine'));
    }, 10000);
    await engine({ cmd: 'notify', object: 'ChatMgr', event: 'OnRecvChatMessage',
                   args: ['1700000000000', 10002, 'Alice', 0, '', 'hello page'] });
    await waitFor(async () => (await page.locator('#messages li', { hasText: 'Alice: hello page' }).count()) === 1,
                  10000);
  });

  it('leaves no registrations behind after a reload', async () => {
    const before = await stats();
    assert.equal(before.pages.length, 1);
    const oldWindow = before.pages[0].window;
    await page.reload();
    await waitFor(async () => (await page.locator('.tile[data-video=on]').count()) === 4, 15000);
    const after = await stats();
    assert.equal(after.pages.length, 1);
    assert.notEqual(after.pages[0].window, oldWindow);
    assert.deepEqual(after.closedWindowsLeft, []);
    // Every callback alive belongs to the new page: the SDK's registries hold none
    // of the old page's.
    assert.equal(after.liveCallbacks, after.pages[0].liveCallbacks);
    assert.equal(after.pages[0].liveCallbacks, after.pages[0].openQueries);
  });

  it('shows raised hands and online state from events, and leaves', async () => {
    const entry = (userId) => page.locator(`#people li[data-user-id="${userId}"]`);
    await page.click('#hand');
    await waitFor(async () => (await entry(10001).textContent()).includes('[hand up]'), 10000);
    await engine({ cmd: 'notify', object: 'UserService', event: 'OnUserPropertiesChanged',
                   args: [10004, { isOnline: false }] });
    await waitFor(async () => (await entry(10004).getAttribute('class')) === 'offline', 10000);

    await page.click('#leave');
    await waitFor(async () => (await page.textContent('#status')) === 'Left the meeting', 10000);
    assert.equal(await tiles(), 0);
    assert.equal(await page.locator('#people li').count(), 0);
  });
});
