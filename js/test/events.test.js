'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadSdk } = require('../test-support/fake-cef-router.js');

const REGISTERED = '{"ResultStatus":true,"ResultData":true}';

function subscribe(serviceName = 'Endpoint', eventName = 'onJoinFailed') {
  const { sdk, router } = loadSdk();
  const received = [];
  const unregister = sdk[serviceName].registerEvent(eventName, (payload) => received.push(payload));
  return { sdk, router, query: router.last(), received, unregister };
}

test('registerEvent sends a persistent "registerEvent" query to its service', () => {
  const { query } = subscribe('Meeting', 'onQuit');
  assert.equal(query.persistent, true);
  assert.deepEqual(query.body, { serviceName: 'OvRoom4CEF.Meeting', funcName: 'registerEvent', params: ['onQuit'] });
});

test('the registration answer confirms; later "CallbackData" messages reach the handler', async () => {
  const payloads = [5, 'text', { PropName: 'x', PropOldValue: 1, PropNewValue: 2 }, true, [1, 2], null];
  const { query, received, unregister } = subscribe();
  query.onSuccess(REGISTERED);
  await unregister.ready;
  assert.deepEqual(received, []);
  for (const payload of payloads) query.onSuccess(JSON.stringify({ CallbackData: payload }));
  assert.deepEqual(received, payloads);
});

test('messages are told apart by order and by the "CallbackData" key', async () => {
  const cases = [
    { name: 'event before the registration answer', messages: ['{"CallbackData":1}', REGISTERED, '{"CallbackData":2}'], delivered: [1, 2] },
    { name: 'no registration answer at all', messages: ['{"CallbackData":"a"}'], delivered: ['a'] },
    { name: 'a second result-shaped message', messages: [REGISTERED, REGISTERED, '{"CallbackData":3}'], delivered: [3] },
    { name: 'stray text after registration', messages: [REGISTERED, 'garbage', '{"x":1}', '{"CallbackData":4}'], delivered: [4] },
  ];
  for (const c of cases) {
    const { query, received, unregister } = subscribe();
    for (const message of c.messages) query.onSuccess(message);
    await unregister.ready;
    assert.deepEqual(received, c.delivered, c.name);
    assert.equal(query.cancelled, false, c.name);
  }
});

test('a refused or failed registration rejects ready and closes the query', async () => {
  const { ErrorCode } = loadSdk().sdk;
  const cases = [
    { settle: (q) => q.onSuccess('{"ResultStatus":false,"ResultData":"too few params"}'), code: ErrorCode.Refused, cancelled: true },
    { settle: (q) => q.onSuccess('oops'), code: ErrorCode.BadAnswer, cancelled: true },
    // The router already dropped a failed query: nothing to cancel.
    { settle: (q) => q.onFailure(-1, 'unhandled'), code: -1, cancelled: false },
  ];
  for (const c of cases) {
    const { router, query, received, unregister } = subscribe();
    c.settle(query);
    await assert.rejects(unregister.ready, { code: c.code });
    assert.equal(query.cancelled, c.cancelled);
    query.onSuccess('{"CallbackData":1}');
    assert.deepEqual(received, []);
    assert.equal(await unregister(), false);
    assert.equal(router.withFunction('unregisterEvent').length, 0);
  }
});

test('two handlers for one event each get their own registration and every event', () => {
  const { sdk, router } = loadSdk();
  const calls = [];
  sdk.Endpoint.registerEvent('onJoinedSuccess', (p) => calls.push(['first', p]));
  sdk.Endpoint.registerEvent('onJoinedSuccess', (p) => calls.push(['second', p]));
  const [a, b] = router.withFunction('registerEvent');
  assert.notEqual(a.id, b.id);
  router.broadcast(REGISTERED);
  router.broadcast('{"CallbackData":true}');
  assert.deepEqual(calls, [['first', true], ['second', true]]);
});

test('unregister cancels the query and drops exactly that registration natively', async () => {
  const { router, query, received, unregister } = subscribe('Chat', 'onMessage');
  query.onSuccess(REGISTERED);

  const done = unregister();
  assert.deepEqual(router.cancelledIds, [query.id]);
  const [drop] = router.withFunction('unregisterEvent');
  assert.equal(drop.persistent, false);
  assert.deepEqual(drop.body, { serviceName: 'OvRoom4CEF.Chat', funcName: 'unregisterEvent', params: ['onMessage', false, query.id] });
  drop.onSuccess(REGISTERED);
  assert.equal(await done, true);

  query.onSuccess('{"CallbackData":"late"}');
  assert.deepEqual(received, []);
  assert.equal(unregister(), done, 'a second unregister sends nothing more');
  assert.equal(router.withFunction('unregisterEvent').length, 1);
});

test('unregister resolves false when the service has no "unregisterEvent"', async () => {
  const { router, query, unregister } = subscribe('UserService', 'onUserAdded');
  query.onSuccess(REGISTERED);
  const done = unregister();
  router.last().onFailure(-1, 'unhandled');
  assert.equal(await done, false);
});

test('unregister before the registration answer still drops it natively', async () => {
  const { sdk, router, query, unregister } = subscribe();
  unregister();
  await assert.rejects(unregister.ready, { code: sdk.ErrorCode.Cancelled });
  assert.deepEqual(router.cancelledIds, [query.id]);
  assert.deepEqual(router.last().body.params, ['onJoinFailed', false, query.id]);
});

test('room events: only the last registration of a name sends "unregisterEvent"', () => {
  // The room-event registry empties the whole window's entry for a name.
  const { sdk, router } = loadSdk();
  const first = sdk.Event.registerEvent('onRoomX', () => {});
  const second = sdk.Event.registerEvent('onRoomX', () => {});
  const other = sdk.Event.registerEvent('onRoomY', () => {});
  const [q1, q2, q3] = router.withFunction('registerEvent');
  router.broadcast(REGISTERED);

  first();
  assert.deepEqual(router.cancelledIds, [q1.id]);
  assert.equal(router.withFunction('unregisterEvent').length, 0);
  second();
  other();
  assert.deepEqual(router.cancelledIds, [q1.id, q2.id, q3.id]);
  assert.deepEqual(router.withFunction('unregisterEvent').map((q) => q.body.params),
    [['onRoomX', false, q2.id], ['onRoomY', false, q3.id]]);
});

test('a throwing handler does not stop delivery to the others', () => {
  const { sdk, router } = loadSdk();
  const reported = [];
  globalThis.reportError = (error) => reported.push(error.message);
  try {
    const received = [];
    sdk.Endpoint.registerEvent('onJoinFailed', () => { throw new Error('boom'); });
    sdk.Endpoint.registerEvent('onJoinFailed', (p) => received.push(p));
    router.broadcast(REGISTERED);
    router.broadcast('{"CallbackData":7}');
    router.broadcast('{"CallbackData":8}');
    assert.deepEqual(received, [7, 8]);
    assert.deepEqual(reported, ['boom', 'boom']);
  } finally {
    delete globalThis.reportError;
  }
});

test('registerEvent rejects bad arguments at once and Window and Logger have none', () => {
  const { sdk, router } = loadSdk();
  assert.throws(() => sdk.Endpoint.registerEvent('', () => {}), TypeError);
  assert.throws(() => sdk.Endpoint.registerEvent('onQuit'), TypeError);
  assert.equal(router.queries.length, 0);
  for (const name of ['Window', 'Logger']) {
    sdk[name].registerEvent('onQuit', () => {});
    assert.equal(router.last().persistent, false, `${name} sends a plain call`);
  }
});
