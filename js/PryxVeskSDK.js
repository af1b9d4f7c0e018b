/*
 * PryxVeskSDK.js: the page side of the meeting-room SDK.
 *
 * Defines the global `OvRoom4CEF` with one object per native service. Every
 * function called on a service object becomes one message-router query
 * {"serviceName", "funcName", "params"} and returns a Promise of the native
 * answer {ResultStatus, ResultData}. `registerEvent(name, handler)` keeps a
 * persistent query open and calls the handler with the payload of every
 * {"CallbackData": payload} message the native side sends on it.
 *
 * Plain script, no modules: it runs as a V8 extension (where `window` may not
 * exist yet) and from a <script> tag in a browser that talks to the host
 * through a `cefQuery` shim.
 */
(function (root) {
  'use strict';

  if (root.OvRoom4CEF) {
    // Loaded twice (extension and <script> tag): keep the first instance so
    // registrations made through it stay reachable.
    return;
  }

  var SERVICE_NAMES = [
    'Window', 'Event', 'Logger', 'Endpoint',
    'Meeting', 'Chat', 'HandsupMgr', 'UserService', 'TeamService', 'SttService',
    'StreamService', 'VideoStream', 'VoiceService', 'Iphone',
    'DesktopStream', 'WhiteboardStream', 'StreamComment',
    'DeviceService', 'Camera', 'Microphone', 'Speaker', 'RtmpService',
    'CameraCtrlService', 'NetworkConnService'
  ];

  // Services without event registration on the native side.
  var SERVICES_WITHOUT_EVENTS = { Window: true, Logger: true };

  // The room-event service's "unregisterEvent" with a query id empties every
  // registration of the page's window under that name, not just one.
  var WINDOW_WIDE_UNREGISTER = { Event: true };

  // Codes of failures detected on this side; the host's own failures keep the
  // code it passed to onFailure.
  var ErrorCode = Object.freeze({
    NoBridge: -1001,   // no cefQuery function to send the query with
    BadAnswer: -1002,  // the answer was not a JSON result object
    Refused: -1003,    // the native side answered a registration with ResultStatus false
    Cancelled: -1004   // unregistered before the registration was confirmed
  });

  function sdkError(code, message) {
    var error = new Error(String(message));
    error.name = 'OvRoom4CEFError';
    error.code = code;
    return error;
  }

  function isObject(value) {
    return typeof value === 'object' && value !== null && !Array.isArray(value);
  }

  function hasOwn(object, key) {
    return Object.prototype.hasOwnProperty.call(object, key);
  }

  // Handler exceptions are reported without unwinding into the router (or a
  // shim's delivery loop), so other handlers still receive their messages.
  function reportHandlerError(error) {
    try {
      if (typeof root.reportError === 'function') {
        root.reportError(error);
      } else if (root.console && typeof root.console.error === 'function') {
        root.console.error('OvRoom4CEF event handler failed:', error);
      }
    } catch (ignored) {
      // Reporting must never break delivery either.
    }
  }

  // The router binds cefQuery when the page context is created, possibly after
  // this script ran, so it is looked up on every send.
  function sendQuery(options) {
    var cefQuery = root.cefQuery;
    if (typeof cefQuery !== 'function') {
      throw sdkError(ErrorCode.NoBridge, 'cefQuery is not available');
    }
    return cefQuery(options);
  }

  function cancelQuery(queryId) {
    if (typeof root.cefQueryCancel === 'function') {
      root.cefQueryCancel(queryId);
    }
  }

  function requestText(serviceName, funcName, params) {
    return JSON.stringify({ serviceName: serviceName, funcName: funcName, params: params });
  }

  // Turns an answer text into the result object. An empty answer or JSON null
  // means the native function ran and wrote no result (e.g. "fireEvent").
  function parseResult(response) {
    if (response === '' || response === undefined) {
      return null;
    }
    var value;
    try {
      value = JSON.parse(response);
    } catch (e) {
      throw sdkError(ErrorCode.BadAnswer, 'answer is not JSON: ' + String(response));
    }
    if (value === null) {
      return null;
    }
    if (!isObject(value) || typeof value.ResultStatus !== 'boolean') {
      throw sdkError(ErrorCode.BadAnswer, 'answer is not a result: ' + String(response));
    }
    return value;
  }

  function tryParseJson(text) {
    try {
      return JSON.parse(text);
    } catch (e) {
      return undefined;
    }
  }

  function call(serviceName, funcName, params) {
    return new Promise(function (resolve, reject) {
      sendQuery({
        request: requestText(serviceName, funcName, params),
        persistent: false,
        onSuccess: function (response) {
          try {
            resolve(parseResult(response));
          } catch (error) {
            reject(error);
          }
        },
        onFailure: function (code, message) {
          reject(sdkError(code, message));
        }
      });
    });
  }

  // Live registrations per event name, for services whose native unregister
  // is window-wide: only the last one of a name may send "unregisterEvent".
  function RegistrationCounter() {
    this.counts = Object.create(null);
  }
  RegistrationCounter.prototype.add = function (name) {
    this.counts[name] = (this.counts[name] || 0) + 1;
  };
  RegistrationCounter.prototype.remove = function (name) {
    var left = this.counts[name] - 1;
    if (left > 0) {
      this.counts[name] = left;
    } else {
      delete this.counts[name];
    }
    return left;
  };

  function subscribe(serviceName, counter, eventName, handler) {
    if (typeof eventName !== 'string' || eventName === '') {
      throw new TypeError('registerEvent: the event name must be a non-empty string');
    }
    if (typeof handler !== 'function') {
      throw new TypeError('registerEvent: the handler must be a function');
    }

    var queryId = null;
    var queryOpen = true;      // the router still keeps the persistent query
    var subscribed = true;     // the handler still wants events
    var confirmed = false;     // registration answer (or an event) seen
    var heldNatively = true;   // the native registry may hold this registration
    var cancelWhenKnown = false; // closed while cefQuery had not returned its id
    var unregistered = null;   // promise of the unregistration, once started
    var settleReady = null;

    var ready = new Promise(function (resolve, reject) {
      settleReady = { resolve: resolve, reject: reject };
    });
    // Awaiting `ready` is optional; a refusal must not surface as an
    // unhandled rejection in pages that never look at it.
    ready.catch(function () {});

    if (counter) {
      counter.add(eventName);
    }

    function confirm() {
      if (!confirmed) {
        confirmed = true;
        settleReady.resolve();
      }
    }

    // Returns whether the native registration should now be dropped.
    function release() {
      if (!heldNatively) {
        return false;
      }
      heldNatively = false;
      return counter ? counter.remove(eventName) === 0 : true;
    }

    function closeQuery() {
      if (queryOpen) {
        queryOpen = false;
        if (queryId !== null) {
          cancelQuery(queryId);
        } else {
          cancelWhenKnown = true;
        }
      }
    }

    // Ends the subscription. A registration that failed before it was
    // confirmed never took effect natively, so it gives up its count too.
    function fail(error) {
      subscribed = false;
      closeQuery();
      if (!confirmed) {
        confirmed = true;
        release();
        settleReady.reject(error);
      }
    }

    // The first answer of the query is the registration result; every later
    // one is an event {"CallbackData": payload}. Both tests are needed: the
    // order alone breaks if a host does not answer the registration itself
    // (or an event overtakes it), and the key alone would let a stray message
    // without "CallbackData" after the registration pass as a second
    // registration answer. So a message with the key is always an event,
    // and a message without it counts only while the registration is open.
    function onSuccess(response) {
      if (!subscribed) {
        return;
      }
      var message = tryParseJson(response);
      if (isObject(message) && hasOwn(message, 'CallbackData')) {
        confirm();
        try {
          handler(message.CallbackData);
        } catch (error) {
          reportHandlerError(error);
        }
        return;
      }
      if (confirmed) {
        return;
      }
      if (isObject(message) && message.ResultStatus === true) {
        confirm();
      } else if (isObject(message) && message.ResultStatus === false) {
        fail(sdkError(ErrorCode.Refused, 'registerEvent refused: ' + String(response)));
      } else {
        fail(sdkError(ErrorCode.BadAnswer, 'registerEvent answer is not a result: ' + String(response)));
      }
    }

    function onFailure(code, message) {
      queryOpen = false;   // the router has already dropped the query
      fail(sdkError(code, message));
    }

    try {
      var id = sendQuery({
        request: requestText(serviceName, 'registerEvent', [eventName]),
        persistent: true,
        onSuccess: onSuccess,
        onFailure: onFailure
      });
      queryId = id === undefined ? null : id;
      if (cancelWhenKnown && queryId !== null) {
        cancelQuery(queryId);
      }
    } catch (error) {
      queryOpen = false;
      fail(error);
    }

    function unregister() {
      if (unregistered) {
        return unregistered;
      }
      subscribed = false;
      closeQuery();
      if (!confirmed) {
        // The native side may already hold it, so it is still dropped below.
        confirmed = true;
        settleReady.reject(sdkError(ErrorCode.Cancelled, 'unregistered before the registration was confirmed'));
      }
      if (!release() || queryId === null) {
        unregistered = Promise.resolve(false);
      } else {
        unregistered = call(serviceName, 'unregisterEvent', [eventName, false, queryId]).then(
          function (result) { return result !== null && result.ResultStatus === true; },
          function () { return false; });
      }
      return unregistered;
    }

    unregister.ready = ready;
    return unregister;
  }

  function makeService(shortName) {
    var serviceName = 'OvRoom4CEF.' + shortName;
    var functions = Object.create(null);
    var target = {};

    var counter = WINDOW_WIDE_UNREGISTER[shortName] ? new RegistrationCounter() : null;
    if (!SERVICES_WITHOUT_EVENTS[shortName]) {
      target.registerEvent = function (eventName, handler) {
        return subscribe(serviceName, counter, eventName, handler);
      };
    }

    return new Proxy(target, {
      get: function (object, name) {
        // Symbols and inherited names (toString, ...) keep their usual
        // meaning; "then" stays undefined so a service is never mistaken
        // for a promise by await or Promise.resolve.
        if (typeof name !== 'string' || name === 'then' || name in object) {
          return Reflect.get(object, name);
        }
        if (!functions[name]) {
          functions[name] = function () {
            return call(serviceName, name, Array.prototype.slice.call(arguments));
          };
        }
        return functions[name];
      }
    });
  }

  var sdk = { ErrorCode: ErrorCode };
  SERVICE_NAMES.forEach(function (shortName) {
    sdk[shortName] = makeService(shortName);
  });
  root.OvRoom4CEF = Object.freeze(sdk);
})(typeof globalThis !== 'undefined' ? globalThis : this);
