'use strict';
// Checks PryxVeskSDK.d.ts with the TypeScript compiler: the usage sample must
// compile under --strict, and every line of the misuse sample that is marked
// "@ts-expect-error" must fail on its own. The compiler is a devDependency;
// without `npm ci` these tests are skipped.
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { spawnSync } = require('node:child_process');

const JS_DIR = path.join(__dirname, '..');
const TSC = path.join(JS_DIR, 'node_modules', 'typescript', 'bin', 'tsc');
const SAMPLES_DIR = path.join(JS_DIR, 'test-typings');
const MISUSE_SAMPLE = path.join(SAMPLES_DIR, 'misuse.ts');
const TYPINGS = path.join(JS_DIR, 'PryxVeskSDK.d.ts');

const skip = fs.existsSync(TSC)
  ? false
  : 'node_modules/typescript is missing: run `npm ci` in js/ to check the typings';

const COMPILER_OPTIONS = ['--noEmit', '--strict', '--pretty', 'false', '--target', 'es2020', '--lib', 'es2020'];
const EXPECT_ERROR = /^\s*\/\/ @ts-expect-error\b/;
const ERROR_LOCATION = /^(.+)\((\d+),\d+\): error TS\d+:/;

function compile(files) {
  const run = spawnSync(process.execPath, [TSC, ...COMPILER_OPTIONS, ...files], { cwd: JS_DIR, encoding: 'utf8' });
  if (run.error) throw run.error;
  return { status: run.status, output: `${run.stdout}${run.stderr}` };
}

function sampleFiles() {
  return fs.readdirSync(SAMPLES_DIR).filter((name) => name.endsWith('.ts')).sort().map((name) => path.join(SAMPLES_DIR, name));
}

// 1-based numbers of the lines that follow an "@ts-expect-error" line.
function markedLines(lines) {
  const marked = [];
  lines.forEach((line, index) => {
    if (EXPECT_ERROR.test(line)) marked.push(index + 2);
  });
  return marked;
}

function errorLines(output) {
  const lines = new Set();
  for (const line of output.split(/\r?\n/)) {
    const match = ERROR_LOCATION.exec(line);
    if (match) lines.add(Number(match[2]));
  }
  return [...lines].sort((a, b) => a - b);
}

test('the typings and both samples compile under --strict', { skip }, () => {
  const files = sampleFiles();
  assert.deepEqual(files.map((file) => path.basename(file)), ['misuse.ts', 'usage.ts']);
  const { status, output } = compile([TYPINGS, ...files]);
  assert.equal(status, 0, output);
});

test('every line marked @ts-expect-error fails by itself, and no other line does', { skip }, () => {
  const lines = fs.readFileSync(MISUSE_SAMPLE, 'utf8').split('\n');
  const marked = markedLines(lines);

  // Blank the directives (keeping line numbers) and point the reference at
  // the typings from a temporary copy.
  const typingsPath = TYPINGS.split(path.sep).join('/');
  const stripped = lines
    .map((line) => (EXPECT_ERROR.test(line) ? '' : line))
    .map((line) => line.replace('path="../PryxVeskSDK.d.ts"', `path="${typingsPath}"`));
  assert.notEqual(stripped[0], lines[0], 'the sample no longer references ../PryxVeskSDK.d.ts');

  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'vesk-typings-'));
  try {
    const copy = path.join(dir, 'misuse.ts');
    fs.writeFileSync(copy, stripped.join('\n'));
    const { status, output } = compile([copy]);
    assert.notEqual(status, 0, output);
    assert.deepEqual(errorLines(output), marked, output);
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
