'use strict';
// A stand-in for the page side of the message router: records every query the
// SDK script sends and lets a test answer, fail or deliver on it.
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');

const SCRIPT_PATH = path.join(__dirname, '..', 'PryxVeskSDK.js');
const SCRIPT_TEXT = fs.readFileSync(SCRIPT_PATH, 'utf8');

class FakeCefRouter {
  constructor() {
    this.queries = [];
    this.cancelledIds = [];
    this.nextId = 100;
  }

  install(global) {
    global.cefQuery = (options) => {
      const query = { id: this.nextId++, ...options, body: JSON.parse(options.request), cancelled: false };
      this.queries.push(query);
      return query.id;
    };
    global.cefQueryCancel = (id) => {
      this.cancelledIds.push(id);
      const query = this.queries.find((q) => q.id === id);
      if (query) query.cancelled = true;
    };
  }

  last() {
    return this.queries[this.queries.length - 1];
  }

  withFunction(funcName) {
    return this.queries.filter((q) => q.body.funcName === funcName);
  }

  // Delivers one success message to every open persistent query, one after
  // another, as a host does for an event with several registrations.
  broadcast(text) {
    for (const query of this.queries) {
      if (query.persistent && !query.cancelled) query.onSuccess(text);
    }
  }
}

// Runs the script in this context, as a plain script without `window`.
function runScript() {
  vm.runInThisContext(SCRIPT_TEXT, { filename: SCRIPT_PATH });
}

// Loads a fresh copy of the script with a fresh router.
function loadSdk({ withRouter = true } = {}) {
  delete globalThis.OvRoom4CEF;
  delete globalThis.cefQuery;
  delete globalThis.cefQueryCancel;
  const router = new FakeCefRouter();
  if (withRouter) router.install(globalThis);
  runScript();
  return { sdk: globalThis.OvRoom4CEF, router };
}

module.exports = { loadSdk, runScript };
