'use strict';
// Benchmarks of pages served by vesk-host --serve, in Debian's chromium:
//
// 1. page-call round trip: OvRoom4CEF.Endpoint.getVersion() from the call to the
//    Promise's resolution (p50, p99), beside the same round trip of a message to a
//    WebSocket echo with the same library (vesk_ws_echo), in the same run and page;
// 2. the demo app's grid with four 1280x720 streams: frames per second drawn into the
//    page's canvas and the host's CPU (share of one core);
// 3. frame latency: from the host's paint of the composition window to the frame
//    drawn in the page's canvas (p50, p99);
// 4. the round trip of 1 again while the grid streams.
//
//   NODE_PATH=js/node_modules node bench/serve-bench.js [path/to/vesk_ws_echo]
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { startHost, launchBrowser, waitFor } = require('../e2e/support');

const CALLS = 2000;
const GRID_SECONDS = 10;
const TICKS_PER_SECOND = 100;  // USER_HZ on Linux

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * p))];
}

function summary(samples) {
  const sorted = [...samples].sort((a, b) => a - b);
  return { p50: percentile(sorted, 0.5).toFixed(3), p99: percentile(sorted, 0.99).toFixed(3) };
}

function cpuTicks(pid) {
  const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return Number(fields[11]) + Number(fields[12]);  // utime + stime
}

function startEcho(binary) {
  const child = spawn(binary, [], { stdio: ['ignore', 'pipe', 'inherit'] });
  let out = '';
  child.stdout.on('data', (chunk) => { out += chunk; });
  return waitFor(() => /port (\d+)/.exec(out), 5000).then((match) => ({ port: Number(match[1]), child }));
}

async function roundTrips(page, echoPort, calls) {
  return page.evaluate(async ({ echoPort, calls }) => {
    const sdk = [];
    const echo = [];
    const socket = new WebSocket('ws://127.0.0.1:' + echoPort);
    await new Promise((resolve) => { socket.onopen = resolve; });
    const request = JSON.stringify({ op: 'query', id: 1, persistent: false,
      request: '{"serviceName":"OvRoom4CEF.Endpoint","funcName":"getVersion","params":[]}' });
    const echoOnce = () => new Promise((resolve) => {
      socket.onmessage = resolve;
      socket.send(request);
    });
    for (let i = 0; i < calls; ++i) {   // interleaved, so both see the same machine
      let start = performance.now();
      await OvRoom4CEF.Endpoint.getVersion();
      sdk.push(performance.now() - start);
      start = performance.now();
      await echoOnce();
      echo.push(performance.now() - start);
    }
    socket.close();
    return { sdk, echo };
  }, { echoPort, calls });
}

async function main() {
  const echoBinary = process.argv[2] || path.join(__dirname, '..', 'build-bench', 'bin', 'vesk_ws_echo');
  const echo = await startEcho(echoBinary);
  const host = await startHost({ dev: true });
  const browser = await launchBrowser();
  try {
    const page = await browser.context.newPage();
    await page.goto(host.url);
    await page.evaluate(() => window.veskBridge.ready);
    await roundTrips(page, echo.port, 200);   // warm-up
    const trips = await roundTrips(page, echo.port, CALLS);
    console.log(`page-call round trip over ${CALLS} calls (ms): getVersion ${JSON.stringify(summary(trips.sdk))}, ` +
                `echo floor ${JSON.stringify(summary(trips.echo))}`);

    await page.click('#join');
    await waitFor(async () => (await page.locator('.tile[data-video=on]').count()) === 4, 15000);
    await page.waitForTimeout(1000);
    const latencies = [];
    const framesBefore = await page.evaluate(() => window.veskBridge.frames.count);
    const ticksBefore = cpuTicks(host.pid);
    const started = Date.now();
    while (Date.now() - started < GRID_SECONDS * 1000) {
      await page.waitForTimeout(100);
      latencies.push(await page.evaluate(() => window.veskBridge.frames.lastLatencyMs));
    }
    const seconds = (Date.now() - started) / 1000;
    const frames = (await page.evaluate(() => window.veskBridge.frames.count)) - framesBefore;
    const cpu = (cpuTicks(host.pid) - ticksBefore) / TICKS_PER_SECOND / seconds;
    const size = await page.evaluate(() => [innerWidth * devicePixelRatio, innerHeight * devicePixelRatio]);
    console.log(`demo grid, four 1280x720 streams, ${size.join('x')} window: ${(frames / seconds).toFixed(1)} ` +
                `frames/s drawn, host CPU ${(cpu * 100).toFixed(0)}% of one core`);
    console.log(`frame latency, host paint to page canvas (ms): ${JSON.stringify(summary(latencies))}`);

    const busy = await roundTrips(page, echo.port, CALLS / 2);
    console.log(`page-call round trip while the grid streams, ${CALLS / 2} calls (ms): ` +
                `getVersion ${JSON.stringify(summary(busy.sdk))}, echo floor ${JSON.stringify(summary(busy.echo))}`);
  } finally {
    await browser.close();
    await host.stop();
    echo.child.kill();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
