'use strict';
// Starts vesk-host --serve and Debian's chromium for the end-to-end tests, and ends
// both by process id. Everything waits by polling with a time limit.
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

const HOST = process.env.VESK_HOST || path.join(__dirname, '..', 'build', 'bin', 'vesk-host');
const CHROMIUM = process.env.VESK_CHROMIUM || '/usr/bin/chromium';
// Without these, chromium on a machine without a display, GPU or network tries
// services it cannot reach and its own connections get refused.
const CHROMIUM_FLAGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'
];

// Runs the host on a free port; resolves to {url, pid, origin, token, stderr(), exited, stop()}.
function startHost({ dev = true, args = [] } = {}) {
  const argv = ['--serve', '--port', '0', ...(dev ? ['--dev'] : []), ...args];
  const child = spawn(HOST, argv, { stdio: ['ignore', 'pipe', 'pipe'] });
  let stdout = '';
  let stderr = '';
  child.stdout.on('data', (chunk) => { stdout += chunk; });
  child.stderr.on('data', (chunk) => { stderr += chunk; });
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  return waitFor(() => /(http:\/\/\S+\/\?token=(\w+))/.exec(stdout), 15000, () => 'no URL from the host: ' + stderr)
    .then((match) => {
      const url = new URL(match[1]);
      return {
        url: match[1],
        pid: child.pid,
        origin: url.origin,
        token: match[2],
        stderr: () => stderr,
        exited,
        async stop() {
          if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
          return exited;
        }
      };
    });
}

async function launchBrowser() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vesk-e2e-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: CHROMIUM,
    headless: true,
    args: CHROMIUM_FLAGS,
    viewport: { width: 1280, height: 800 }
  });
  return {
    context,
    async close() {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    }
  };
}

async function waitFor(check, timeoutMs, describe) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error('timed out: ' + (describe ? describe() : 'condition'));
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

module.exports = { startHost, launchBrowser, waitFor, CHROMIUM_FLAGS, CHROMIUM };
