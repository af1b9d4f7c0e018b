/*
 * bridge.js: the render-process side of the SDK for pages served by
 * `vesk-host --serve`. Load it before PryxVeskSDK.js:
 *
 *   <script src="/vesk/bridge.js"></script>
 *   <script src="/vesk/PryxVeskSDK.js"></script>
 *
 * It connects to the host's WebSocket (with the token of the page's URL) and
 * provides what the embedded browser would:
 *
 * - window.cefQuery({request, persistent, onSuccess, onFailure}) -> query id
 *   (counting from 1), and window.cefQueryCancel(id) -> whether the id was
 *   open, with the message router's contract: callbacks are asynchronous; a
 *   query no native function handles fails with (-1, "The query has been
 *   canceled"); a persistent query stays open until cancelled or the page goes.
 * - The "RegisterDIV" / "UnregisterDIV" messages: the element with that id is
 *   reported to the host (its rectangle in device pixels relative to the
 *   viewport) and reported again whenever it moves or resizes.
 * - The video layer: the host paints this page's composition window and
 *   streams it; it is drawn into a full-viewport canvas behind the page, so
 *   transparent parts of the page show the video.
 *
 * window.veskBridge gives the page what the host told it:
 *   veskBridge.ready     Promise of {browser, window, dev}: `window` is the
 *                        composition window name to pass to addDivView & co.
 *   veskBridge.dev(msg)  Promise of the answer to a simulator operation
 *                        ({"op":"engine",...} or {"op":"stats"}); --dev only.
 *   veskBridge.frames    {count, lastLatencyMs}: frames drawn so far.
 *   "vesk-error" events on window: the host's error answers (detail.message).
 */
(function (root) {
  'use strict';

  if (root.veskBridge) {
    return;
  }

  var CANCELED_CODE = -1;
  var CANCELED_MESSAGE = 'The query has been canceled';
  var FRAME_MAGIC = 0x31524656;
  var FRAME_HEADER_BYTES = 12;
  var DEV_REFUSAL = 'refused: the host runs without --dev';

  var token = new URLSearchParams(root.location.search).get('token');
  if (token) {
    root.sessionStorage.setItem('vesk.token', token);
  } else {
    token = root.sessionStorage.getItem('vesk.token') || '';
  }

  var scheme = root.location.protocol === 'https:' ? 'wss://' : 'ws://';
  var socket = new WebSocket(scheme + root.location.host + '/vesk/socket?token=' + encodeURIComponent(token));
  socket.binaryType = 'arraybuffer';
  var outbox = [];        // messages sent before the socket opened
  var closed = false;

  function send(message) {
    var text = JSON.stringify(message);
    if (socket.readyState === WebSocket.OPEN) {
      socket.send(text);
    } else if (!closed) {
      outbox.push(text);
    }
  }

  function later(callback) {
    setTimeout(callback, 0);
  }

  // ---- cefQuery ---------------------------------------------------------

  var nextQueryId = 1;
  var queries = new Map();   // id -> {persistent, onSuccess, onFailure}

  function call(callback, args) {
    if (typeof callback !== 'function') {
      return;
    }
    try {
      callback.apply(null, args);
    } catch (error) {
      later(function () { throw error; });
    }
  }

  function fail(id, code, message) {
    var query = queries.get(id);
    if (!query) {
      return;
    }
    queries.delete(id);
    call(query.onFailure, [code, message]);
  }

  root.cefQuery = function (options) {
    if (!options || typeof options.request !== 'string') {
      throw new TypeError('cefQuery: needs an object with a "request" string');
    }
    var id = nextQueryId++;
    queries.set(id, {
      persistent: options.persistent === true,
      onSuccess: options.onSuccess,
      onFailure: options.onFailure
    });
    if (closed) {
      later(function () { fail(id, CANCELED_CODE, CANCELED_MESSAGE); });
    } else {
      send({ op: 'query', id: id, request: options.request, persistent: options.persistent === true });
    }
    return id;
  };

  root.cefQueryCancel = function (id) {
    if (!queries.has(id)) {
      return false;
    }
    queries.delete(id);
    send({ op: 'cancel', id: id });
    return true;
  };

  function onSuccess(message) {
    var query = queries.get(message.id);
    if (!query) {
      return;
    }
    if (!query.persistent) {
      queries.delete(message.id);
    }
    call(query.onSuccess, [message.response]);
  }

  // ---- Divs --------------------------------------------------------------

  var divs = new Map();   // div id -> last rect text sent
  var reportScheduled = false;
  var resizeObserver = new ResizeObserver(scheduleReport);
  var observed = new Map();   // div id -> element under observation

  function deviceRect(element) {
    var ratio = root.devicePixelRatio || 1;
    var box = element.getBoundingClientRect();
    var left = Math.round(box.left * ratio);
    var top = Math.round(box.top * ratio);
    return [left, top, Math.round(box.right * ratio) - left, Math.round(box.bottom * ratio) - top];
  }

  function reportDivs() {
    reportScheduled = false;
    divs.forEach(function (last, id) {
      var element = root.document.getElementById(id);
      if (observed.get(id) !== element) {
        if (observed.get(id)) {
          resizeObserver.unobserve(observed.get(id));
        }
        observed.set(id, element);
        if (element) {
          resizeObserver.observe(element);
        }
      }
      if (!element) {
        return;
      }
      var rect = deviceRect(element);
      var text = rect.join(',');
      if (text !== last) {
        divs.set(id, text);
        send({ op: 'divRect', div: id, rect: rect });
      }
    });
  }

  function scheduleReport() {
    if (!reportScheduled && divs.size > 0) {
      reportScheduled = true;
      requestAnimationFrame(reportDivs);
    }
  }

  function registerDiv(id) {
    divs.set(id, '');
    reportDivs();
  }

  function unregisterDiv(id) {
    var element = observed.get(id);
    if (element) {
      resizeObserver.unobserve(element);
    }
    observed.delete(id);
    divs.delete(id);
  }

  // A div may move without resizing (a neighbour grows, a class changes), so
  // layout changes of the document are watched as well as scrolling.
  root.addEventListener('scroll', scheduleReport, true);
  root.addEventListener('resize', scheduleReport);
  new MutationObserver(scheduleReport).observe(root.document, {
    childList: true, subtree: true, attributes: true, characterData: true
  });

  // ---- Video layer -------------------------------------------------------

  var canvas = root.document.createElement('canvas');
  canvas.id = 'vesk-video-layer';
  canvas.setAttribute('aria-hidden', 'true');
  canvas.style.cssText = 'position:fixed;left:0;top:0;width:100vw;height:100vh;' +
    'z-index:-2147483647;pointer-events:none;display:block';
  var context = canvas.getContext('2d', { alpha: false });
  var frames = { count: 0, lastLatencyMs: 0 };
  var newestFrame = null;   // received, not yet decoding
  var decoding = false;

  function attachCanvas() {
    if (!canvas.isConnected) {
      root.document.documentElement.insertBefore(canvas, root.document.documentElement.firstChild);
    }
  }

  function viewportSize() {
    var ratio = root.devicePixelRatio || 1;
    return {
      width: Math.max(1, Math.round(root.innerWidth * ratio)),
      height: Math.max(1, Math.round(root.innerHeight * ratio))
    };
  }

  function reportViewport() {
    var size = viewportSize();
    canvas.width = size.width;
    canvas.height = size.height;
    send({ op: 'viewport', width: size.width, height: size.height });
    divs.forEach(function (last, id) { divs.set(id, ''); });
    scheduleReport();
  }

  // devicePixelRatio changes (zoom, another screen) fire no resize everywhere.
  function watchPixelRatio() {
    var query = root.matchMedia('(resolution: ' + (root.devicePixelRatio || 1) + 'dppx)');
    query.addEventListener('change', function () {
      reportViewport();
      watchPixelRatio();
    }, { once: true });
  }

  root.addEventListener('resize', reportViewport);

  function decodeNext() {
    if (decoding || !newestFrame) {
      return;
    }
    var frame = newestFrame;
    newestFrame = null;
    decoding = true;
    var paintedAt = new DataView(frame, 4, 8).getFloat64(0, true);
    createImageBitmap(new Blob([new Uint8Array(frame, FRAME_HEADER_BYTES)], { type: 'image/jpeg' }))
      .then(function (bitmap) {
        context.drawImage(bitmap, 0, 0, canvas.width, canvas.height);
        bitmap.close();
        frames.count++;
        frames.lastLatencyMs = Date.now() - paintedAt;
      }, function () { /* a broken frame is skipped */ })
      .then(function () {
        decoding = false;
        decodeNext();
      });
  }

  // Only the newest frame is decoded: a slow page skips frames instead of
  // falling behind.
  function onFrame(data) {
    if (data.byteLength <= FRAME_HEADER_BYTES || new DataView(data).getUint32(0, true) !== FRAME_MAGIC) {
      return;
    }
    newestFrame = data;
    decodeNext();
  }

  // ---- Messages ------------------------------------------------------------

  var settleReady;
  var ready = new Promise(function (resolve, reject) { settleReady = { resolve: resolve, reject: reject }; });
  ready.catch(function () {});
  var devRequests = [];   // answers come back in order

  function reportError(text) {
    root.dispatchEvent(new CustomEvent('vesk-error', { detail: { message: text } }));
  }

  function onText(text) {
    var message;
    try {
      message = JSON.parse(text);
    } catch (error) {
      return;
    }
    switch (message.op) {
      case 'hello':
        settleReady.resolve({ browser: message.browser, window: message.window, dev: message.dev });
        reportViewport();
        break;
      case 'success':
        onSuccess(message);
        break;
      case 'failure':
        fail(message.id, message.code, message.message);
        break;
      case 'processMessage':
        if (message.name === 'RegisterDIV' && typeof message.args[0] === 'string') {
          registerDiv(message.args[0]);
        } else if (message.name === 'UnregisterDIV' && typeof message.args[0] === 'string') {
          unregisterDiv(message.args[0]);
        }
        break;
      case 'engineResult':
      case 'stats':
        if (devRequests.length > 0) {
          devRequests.shift().resolve(message.op === 'stats' ? message : message.result);
        }
        break;
      case 'error':
        if (String(message.message).indexOf(DEV_REFUSAL) >= 0 && devRequests.length > 0) {
          devRequests.shift().reject(new Error(message.message));
        }
        reportError(message.message);
        break;
      default:
        break;
    }
  }

  socket.addEventListener('open', function () {
    outbox.forEach(function (text) { socket.send(text); });
    outbox = [];
  });
  socket.addEventListener('message', function (event) {
    if (typeof event.data === 'string') {
      onText(event.data);
    } else {
      onFrame(event.data);
    }
  });
  socket.addEventListener('close', function (event) {
    closed = true;
    settleReady.reject(new Error('the host refused or closed the connection'));
    Array.from(queries.keys()).forEach(function (id) { fail(id, CANCELED_CODE, CANCELED_MESSAGE); });
    devRequests.splice(0).forEach(function (request) { request.reject(new Error('connection closed')); });
    reportError('the connection to the host is closed (' + event.code + (event.reason ? ' ' + event.reason : '') + ')');
  });

  if (root.document.readyState === 'loading') {
    root.document.addEventListener('DOMContentLoaded', attachCanvas);
  } else {
    attachCanvas();
  }
  watchPixelRatio();

  root.veskBridge = Object.freeze({
    ready: ready,
    frames: frames,
    dev: function (message) {
      return new Promise(function (resolve, reject) {
        if (closed) {
          reject(new Error('connection closed'));
          return;
        }
        devRequests.push({ resolve: resolve, reject: reject });
        send(message);
      });
    }
  });
})(window);
