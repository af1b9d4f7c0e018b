'use strict';
// The bridge script and the host's socket, on a bare test page (e2e/pages).
const { describe, it, before, after } = require('node:test');
const assert = require('node:assert/strict');
const http = require('node:http');
const path = require('node:path');
const { startHost, launchBrowser, waitFor } = require('./support');
const { hexColour, near, screenshotPixel, waitForColour } = require('./pixels');

const PAGES = path.join(__dirname, 'pages');
const ALICE = hexColour('#e53935');

// Asks for a WebSocket upgrade by hand; resolves to the HTTP status (101 accepted).
function upgradeStatus(host, { token, origin }) {
  const url = new URL(host.url);
  return new Promise((resolve, reject) => {
    const request = http.get({
      host: url.hostname, port: url.port,
      path: '/vesk/socket' + (token === undefined ? '' : '?token=' + token),
      headers: {
        Connection: 'Upgrade', Upgrade: 'websocket', 'Sec-WebSocket-Version': '13',
        'Sec-WebSocket-Key': 'dGhlIHNhbXBsZSBub25jZQ==', ...(origin ? { Origin: origin } : {})
      }
    });
    request.on('upgrade', (response, socket) => { socket.destroy(); resolve(101); });
    request.on('response', (response) => { response.resume(); resolve(response.statusCode); });
    request.on('error', reject);
  });
}

async function openPage(browser, host) {
  const page = await browser.context.newPage();
  await page.goto(host.url);
  await page.evaluate(() => window.veskBridge.ready);
  return page;
}

describe('bridge and socket', { timeout: 120000 }, () => {
  let host;
  let browser;
  let page;

  before(async () => {
    host = await startHost({ args: ['--page', PAGES] });
    browser = await launchBrowser();
    page = await openPage(browser, host);
    const joined = await page.evaluate(() => new Promise((resolve) => {
      OvRoom4CEF.Endpoint.registerEvent('onJoinedSuccess', () => resolve(true));
      OvRoom4CEF.Endpoint.joinMeeting('meeting:e2e');
    }));
    assert.equal(joined, true);
  });

  after(async () => {
    if (browser) await browser.close();
    if (host) await host.stop();
  });

  it('counts query ids from 1 per page and fails unknown functions as the router does', async () => {
    const fresh = await openPage(browser, host);
    const result = await fresh.evaluate(async () => {
      const id = window.cefQuery({ request: '{"serviceName":"OvRoom4CEF.Nothing","funcName":"x","params":[]}' });
      const failure = await OvRoom4CEF.Endpoint.noSuchFunction().then(() => null, (e) => [e.code, e.message]);
      return { id, failure, cancelUnknown: window.cefQueryCancel(999) };
    });
    assert.equal(result.id, 1);
    assert.deepEqual(result.failure, [-1, 'The query has been canceled']);
    assert.equal(result.cancelUnknown, false);
    await fresh.close();
  });

  it('delivers callbacks asynchronously', async () => {
    const order = await page.evaluate(() => new Promise((resolve) => {
      const seen = [];
      window.cefQuery({
        request: '{"serviceName":"OvRoom4CEF.Endpoint","funcName":"getVersion","params":[]}',
        onSuccess: () => { seen.push('answer'); resolve(seen); }
      });
      seen.push('returned');
    }));
    assert.deepEqual(order, ['returned', 'answer']);
  });

  it('stops delivering events once unsubscribed', async () => {
    const engine = (c) => page.evaluate((command) => window.veskBridge.dev({ op: 'engine', ...command }), c);
    await page.evaluate(async () => {
      window.received = [];
      window.off = OvRoom4CEF.Chat.registerEvent('onRecvChatMessage', (m) => window.received.push(m.content));
      window.control = [];
      OvRoom4CEF.Endpoint.registerEvent('onRecvChatMessage', (m) => window.control.push(m.content));
      await window.off.ready;
    });
    const chat = (content) => engine({ cmd: 'notify', object: 'ChatMgr', event: 'OnRecvChatMessage',
                                        args: ['1', 10002, 'Alice', 0, '', content] });
    await chat('first');
    await waitFor(() => page.evaluate(() => window.received.includes('first')), 5000);
    assert.equal(await page.evaluate(() => window.off()), true);
    await chat('second');
    await waitFor(() => page.evaluate(() => window.control.includes('second')), 5000);
    assert.deepEqual(await page.evaluate(() => window.received), ['first']);
  });

  it('moves the video with its div when the page scrolls', async () => {
    const windowName = await page.evaluate(async () => (await window.veskBridge.ready).window);
    await page.evaluate(async (name) => {
      await OvRoom4CEF.StreamService.startReceiveView(20002, 1, 320, 180);
      await OvRoom4CEF.VideoStream.addDivView('video', 1, 0, name, '20002', 1);
    }, windowName);
    await waitForColour(page, '#video', ALICE);
    await page.evaluate(() => window.scrollBy(0, 200));
    await waitForColour(page, '#video', ALICE);
    // Where the div was before scrolling, the page's own dark background shows now.
    await waitFor(async () => !near(await screenshotPixel(page, 340, 390), ALICE), 5000);
  });

  it('keeps two pages apart: one closing leaves the other its events', async () => {
    const other = await openPage(browser, host);
    const names = await Promise.all([page, other].map((p) => p.evaluate(async () => (await window.veskBridge.ready).window)));
    assert.notEqual(names[0], names[1]);
    await other.evaluate(async () => {
      window.notices = [];
      await OvRoom4CEF.Event.registerEvent('notice', (m) => window.notices.push(m)).ready;
    });
    await page.evaluate(async () => {
      window.notices = [];
      await OvRoom4CEF.Event.registerEvent('notice', (m) => window.notices.push(m)).ready;
      await OvRoom4CEF.Window.willClose();   // drops this page's registrations only
      await OvRoom4CEF.Event.fireEvent('notice', 'hi');
    });
    await waitFor(() => other.evaluate(() => window.notices.length === 1), 5000);
    assert.deepEqual(await page.evaluate(() => window.notices), []);
    await other.close();
  });

  it('answers a malformed message with an error and keeps the socket usable', async () => {
    const answers = await page.evaluate(() => new Promise((resolve) => {
      const socket = new WebSocket('ws://' + location.host + '/vesk/socket?token=' +
                                   sessionStorage.getItem('vesk.token'));
      const seen = [];
      socket.onmessage = (event) => {
        const message = JSON.parse(event.data);
        if (message.op === 'hello') {
          socket.send('{not json');
          socket.send('{"op":"query","id":"x"}');
          socket.send('{"op":"viewport","width":16384,"height":16384}');
          socket.send('{"op":"divRect","div":"video","rect":[0,0,"wide",1]}');
          socket.send('[1,2,3]');
          socket.send('{"op":"query","id":1,"request":"{\\"serviceName\\":\\"OvRoom4CEF.Endpoint\\",' +
                      '\\"funcName\\":\\"getVersion\\",\\"params\\":[]}"}');
        } else {
          seen.push(message.op);
          if (message.op === 'success') { socket.close(); resolve(seen); }
        }
      };
    }));
    assert.deepEqual(answers, ['error', 'error', 'error', 'error', 'error', 'success']);
  });

  it('closes a socket that sends an oversized message, and only that one', async () => {
    const code = await page.evaluate(() => new Promise((resolve) => {
      const socket = new WebSocket('ws://' + location.host + '/vesk/socket?token=' +
                                   sessionStorage.getItem('vesk.token'));
      socket.onopen = () => socket.send('x'.repeat(2 << 20));
      socket.onclose = (event) => resolve(event.code);
    }));
    // 1009 when the close frame arrives; the host closes while the rest of the message
    // is still coming, so the browser may only see the connection reset (1006).
    assert.ok(code === 1009 || code === 1006, 'close code ' + code);
    const version = await page.evaluate(() => OvRoom4CEF.Endpoint.getVersion());
    assert.equal(version.ResultStatus, true);
  });

  it('refuses a socket without the token, with a wrong token or from another origin', async () => {
    assert.equal(await upgradeStatus(host, { origin: host.origin }), 403);
    assert.equal(await upgradeStatus(host, { token: 'f'.repeat(32), origin: host.origin }), 403);
    assert.equal(await upgradeStatus(host, { token: host.token, origin: 'http://evil.example' }), 403);
    assert.equal(await upgradeStatus(host, { token: host.token }), 403);
    assert.equal(await upgradeStatus(host, { token: host.token, origin: host.origin }), 101);
    const opened = await page.evaluate(() => new Promise((resolve) => {
      const socket = new WebSocket('ws://' + location.host + '/vesk/socket');
      socket.onopen = () => resolve(true);
      socket.onclose = () => resolve(false);
    }));
    assert.equal(opened, false);
    assert.match(host.stderr(), /refused a WebSocket .*: no token/);
  });

  it('serves nothing outside the page folder and the SDK scripts', async () => {
    const status = (target) => new Promise((resolve, reject) => {
      const url = new URL(host.url);
      http.get({ host: url.hostname, port: url.port, path: target }, (response) => {
        response.resume();
        resolve([response.statusCode, response.headers['content-type'], response.headers['cache-control']]);
      }).on('error', reject);
    });
    assert.deepEqual(await status('/vesk/bridge.js'), [200, 'text/javascript; charset=utf-8', 'no-store']);
    assert.deepEqual(await status('/'), [200, 'text/html; charset=utf-8', 'no-store']);
    assert.equal((await status('/../support.js'))[0], 404);
    assert.equal((await status('/%2e%2e/support.js'))[0], 404);
    assert.equal((await status('/vesk/vesk-host'))[0], 404);
  });
});

describe('host without --dev', { timeout: 60000 }, () => {
  it('refuses the simulator operations and ends cleanly on SIGTERM with a page open', async () => {
    const host = await startHost({ dev: false, args: ['--page', PAGES] });
    const browser = await launchBrowser();
    try {
      const page = await openPage(browser, host);
      const outcome = await page.evaluate(() => window.veskBridge.dev({ op: 'engine', cmd: 'calls' })
        .then(() => 'answered', (error) => error.message));
      assert.match(outcome, /refused/);
      assert.match(host.stderr(), /refused "engine": the host runs without --dev/);
      // The listener is in place before the host stops, so the page cannot miss the close.
      await page.evaluate(() => {
        window.socketClosed = new Promise((resolve) => addEventListener('vesk-error', resolve, { once: true }));
      });
      assert.deepEqual(await host.stop(), { code: 0, signal: null });
      await page.evaluate(() => window.socketClosed);
    } finally {
      await browser.close();
      await host.stop();
    }
  });
});
