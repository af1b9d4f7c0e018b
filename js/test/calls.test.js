'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadSdk, runScript } = require('../test-support/fake-cef-router.js');

const SERVICES = [
  'Window', 'Event', 'Logger', 'Endpoint', 'Meeting', 'Chat', 'HandsupMgr', 'UserService',
  'TeamService', 'SttService', 'StreamService', 'VideoStream', 'VoiceService', 'Iphone',
  'DesktopStream', 'WhiteboardStream', 'StreamComment', 'DeviceService', 'Camera', 'Microphone',
  'Speaker', 'RtmpService', 'CameraCtrlService', 'NetworkConnService',
];

test('a call sends one non-persistent query naming service, function and arguments', () => {
  const cases = [
    { call: (s) => s.Endpoint.joinMeeting('{"room":1}'), service: 'OvRoom4CEF.Endpoint', func: 'joinMeeting', params: ['{"room":1}'] },
    { call: (s) => s.Endpoint.getVersion(), service: 'OvRoom4CEF.Endpoint', func: 'getVersion', params: [] },
    { call: (s) => s.Endpoint.startTimer('t', 1, 2.5), service: 'OvRoom4CEF.Endpoint', func: 'startTimer', params: ['t', 1, 2.5] },
    { call: (s) => s.Event.fireEvent('onX', { a: [1, true] }), service: 'OvRoom4CEF.Event', func: 'fireEvent', params: ['onX', { a: [1, true] }] },
    { call: (s) => s.Logger.info('hello'), service: 'OvRoom4CEF.Logger', func: 'info', params: ['hello'] },
    { call: (s) => s.Window.willClose(), service: 'OvRoom4CEF.Window', func: 'willClose', params: [] },
    { call: (s) => s.Event.unregisterEvent('onX', true), service: 'OvRoom4CEF.Event', func: 'unregisterEvent', params: ['onX', true] },
    { call: (s) => s.StreamService.someFutureFunction(undefined), service: 'OvRoom4CEF.StreamService', func: 'someFutureFunction', params: [null] },
  ];
  for (const c of cases) {
    const { sdk, router } = loadSdk();
    c.call(sdk);
    assert.equal(router.queries.length, 1, c.func);
    assert.equal(router.last().persistent, false, c.func);
    assert.deepEqual(JSON.parse(router.last().request), { serviceName: c.service, funcName: c.func, params: c.params });
  }
});

test('every service object sends its own service name', () => {
  const { sdk, router } = loadSdk();
  for (const name of SERVICES) sdk[name].ping();
  assert.deepEqual(router.queries.map((q) => q.body.serviceName), SERVICES.map((n) => `OvRoom4CEF.${n}`));
});

test('an answer resolves to its parsed result', async () => {
  const cases = [
    { answer: '{"ResultStatus":true,"ResultData":1}', expected: { ResultStatus: true, ResultData: 1 } },
    { answer: '{"ResultStatus":true,"ResultData":[3,4]}', expected: { ResultStatus: true, ResultData: [3, 4] } },
    { answer: '{"ResultStatus":false,"ResultData":"too few params"}', expected: { ResultStatus: false, ResultData: 'too few params' } },
    { answer: '{"ResultStatus":false}', expected: { ResultStatus: false } },
    // The native function wrote no result (e.g. "fireEvent").
    { answer: 'null', expected: null },
    { answer: '', expected: null },
  ];
  for (const c of cases) {
    const { sdk, router } = loadSdk();
    const pending = sdk.Endpoint.getVersion();
    router.last().onSuccess(c.answer);
    assert.deepEqual(await pending, c.expected, c.answer);
  }
});

test('a failed query or an answer that is not a result rejects with code and message', async () => {
  const { ErrorCode } = loadSdk().sdk;
  const cases = [
    { settle: (q) => q.onFailure(-1, 'The query has been canceled'), code: -1, message: /canceled/ },
    { settle: (q) => q.onFailure(404, 'no such function'), code: 404, message: /no such function/ },
    { settle: (q) => q.onSuccess('not json'), code: ErrorCode.BadAnswer, message: /not JSON/ },
    { settle: (q) => q.onSuccess('[1,2]'), code: ErrorCode.BadAnswer, message: /not a result/ },
    { settle: (q) => q.onSuccess('7'), code: ErrorCode.BadAnswer, message: /not a result/ },
    { settle: (q) => q.onSuccess('{"ResultData":1}'), code: ErrorCode.BadAnswer, message: /not a result/ },
  ];
  for (const c of cases) {
    const { sdk, router } = loadSdk();
    const pending = sdk.Meeting.quit();
    c.settle(router.last());
    await assert.rejects(pending, (error) => {
      assert.ok(error instanceof Error);
      assert.equal(error.code, c.code);
      assert.match(error.message, c.message);
      return true;
    });
  }
});

test('without cefQuery a call rejects; cefQuery bound after loading is used', async () => {
  const { sdk, router } = loadSdk({ withRouter: false });
  await assert.rejects(sdk.Endpoint.getDpi(), { code: sdk.ErrorCode.NoBridge });

  router.install(globalThis);
  const pending = sdk.Endpoint.getDpi();
  router.last().onSuccess('{"ResultStatus":true,"ResultData":1.0}');
  assert.deepEqual(await pending, { ResultStatus: true, ResultData: 1 });
});

test('a service object is not a promise and loading twice keeps the first instance', async () => {
  const { sdk, router } = loadSdk();
  assert.equal(await Promise.resolve(sdk.Endpoint), sdk.Endpoint);
  assert.equal(String(sdk.Endpoint), '[object Object]');
  assert.equal(router.queries.length, 0);

  runScript();
  assert.equal(globalThis.OvRoom4CEF, sdk);
});
