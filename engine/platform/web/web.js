// The page's side of the browser backend (linked with --js-library): storage, requests, sound and
// the page itself. Strings cross as UTF-8 in the game's memory.
mergeInto(LibraryManager.library, {
  $tibbleCopyString__deps: ['malloc'],
  $tibbleCopyString: function (text) {
    var size = lengthBytesUTF8(text) + 1;
    var at = _malloc(size);
    stringToUTF8(text, at, size);
    return at;
  },

  tibble_storage_available: function () {
    try {
      var probe = 'tibble-probe';
      window.localStorage.setItem(probe, '1');
      window.localStorage.removeItem(probe);
      return 1;
    } catch (e) {
      return 0;
    }
  },
  tibble_storage_get__deps: ['$tibbleCopyString'],
  tibble_storage_get: function (name) {
    var value = null;
    try { value = window.localStorage.getItem(UTF8ToString(name)); } catch (e) {}
    return value === null ? 0 : tibbleCopyString(value);
  },
  tibble_storage_set: function (name, value) {
    try {
      window.localStorage.setItem(UTF8ToString(name), UTF8ToString(value));
      return 1;
    } catch (e) {
      return 0;
    }
  },
  tibble_storage_remove: function (name) {
    try { window.localStorage.removeItem(UTF8ToString(name)); } catch (e) {}
  },

  tibble_http_get__deps: ['$tibbleCopyString'],
  tibble_http_get: function (id, url, headers, timeoutMs) {
    var request = new XMLHttpRequest();
    var done = false;
    function finish(status, error) {
      if (done) return;
      done = true;
      var h = tibbleCopyString(status ? request.getAllResponseHeaders() : '');
      var b = tibbleCopyString(status ? request.responseText : '');
      var e = tibbleCopyString(error);
      Module['_tibble_http_finished'](id, status, h, b, e);
      _free(h); _free(b); _free(e);
    }
    try {
      request.open('GET', UTF8ToString(url));
      var lines = UTF8ToString(headers).split('\n');
      for (var i = 0; i + 1 < lines.length; i += 2) request.setRequestHeader(lines[i], lines[i + 1]);
      // The answer must come from the server, not a cached copy: the daily bonus reads its Date.
      request.setRequestHeader('Cache-Control', 'no-cache');
      request.timeout = timeoutMs;
      request.onload = function () { finish(request.status, ''); };
      request.onerror = function () { finish(0, 'the request failed (offline, refused or not allowed)'); };
      request.ontimeout = function () { finish(0, 'timed out'); };
      request.send();
    } catch (e) {
      finish(0, String(e));
    }
  },

  $tibbleAudio: { context: null, next: 0 },
  tibble_audio_open__deps: ['$tibbleAudio'],
  tibble_audio_open: function () {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
      tibbleAudio.context = new Context();
    } catch (e) {
      return 0;
    }
    Module['tibbleAudioContext'] = tibbleAudio.context;
    return tibbleAudio.context.sampleRate | 0;
  },
  tibble_audio_frames_wanted__deps: ['$tibbleAudio'],
  tibble_audio_frames_wanted: function (lead) {
    var context = tibbleAudio.context;
    if (!context || context.state !== 'running') return -1;
    var now = context.currentTime;
    if (tibbleAudio.next < now) tibbleAudio.next = now + 0.02;
    var seconds = now + lead - tibbleAudio.next;
    return seconds > 0 ? Math.ceil(seconds * context.sampleRate) : 0;
  },
  tibble_audio_queue__deps: ['$tibbleAudio'],
  tibble_audio_queue: function (samples, frames) {
    var context = tibbleAudio.context;
    var buffer = context.createBuffer(2, frames, context.sampleRate);
    var left = buffer.getChannelData(0), right = buffer.getChannelData(1);
    var at = samples >> 2;
    for (var i = 0; i < frames; ++i) {
      left[i] = HEAPF32[at + 2 * i];
      right[i] = HEAPF32[at + 2 * i + 1];
    }
    var source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    source.start(tibbleAudio.next);
    tibbleAudio.next += frames / context.sampleRate;
  },
  tibble_audio_close__deps: ['$tibbleAudio'],
  tibble_audio_close: function () {
    if (tibbleAudio.context) tibbleAudio.context.close();
    tibbleAudio.context = null;
  },
  tibble_set_sound_running__deps: ['$tibbleAudio'],
  tibble_set_sound_running: function (running) {
    var context = tibbleAudio.context;
    if (!context) return;
    if (running) context.resume(); else context.suspend();
  },

  // The pictures the page decoded (index.html's Module.pictures, by content path), under ids for the
  // game; the WebGL device uploads one straight from its bitmap, and the page then lets go of it.
  $tibblePictures: { held: [null] },
  tibble_image_find__deps: ['$tibblePictures'],
  tibble_image_find: function (path, width, height) {
    var bitmap = (Module['pictures'] || {})[UTF8ToString(path)];
    if (!bitmap) return 0;
    var id = tibblePictures.held.indexOf(bitmap);
    if (id < 0) id = tibblePictures.held.push(bitmap) - 1;
    HEAP32[width >> 2] = bitmap.width;
    HEAP32[height >> 2] = bitmap.height;
    return id;
  },
  tibble_image_upload__deps: ['$tibblePictures', '$GL'],
  tibble_image_upload: function (id) {
    var bitmap = tibblePictures.held[id];
    if (!bitmap) return 0;
    // Straight alpha, exactly as the file holds it (the game blends straight alpha).
    GLctx.pixelStorei(GLctx.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    GLctx.pixelStorei(GLctx.UNPACK_COLORSPACE_CONVERSION_WEBGL, GLctx.NONE);
    GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA, GLctx.RGBA, GLctx.UNSIGNED_BYTE, bitmap);
    tibblePictures.held[id] = null;
    var pictures = Module['pictures'];
    for (var name in pictures) if (pictures[name] === bitmap) delete pictures[name];
    if (bitmap.close) bitmap.close();
    return 1;
  },

  tibble_page_ready: function () {
    if (Module['onGameReady']) Module['onGameReady']();
  },
  tibble_first_touch__deps: ['$tibbleAudio'],
  tibble_first_touch: function () {
    var context = tibbleAudio.context;
    if (context && context.state === 'suspended' && !document.hidden) context.resume();
    if (Module['onFirstTouch']) Module['onFirstTouch']();
  },
  // The browser's back (and a phone's back gesture) closes the game's top popup before it leaves the
  // page: an entry of the page's own in the history takes the back, the game is asked whether it has
  // a popup or a screen to go back from, and the entry is put back for the next one. With nothing
  // left to close the back goes on, out of the page. Escape and the BrowserBack key press it too.
  $tibbleBack: { keyAt: -1e9 },
  tibble_listen_for_back__deps: ['$tibbleBack'],
  tibble_listen_for_back: function () {
    function guard() {
      if (!(history.state && history.state.tibbleBack)) history.pushState({ tibbleBack: true }, '');
    }
    guard();
    window.addEventListener('popstate', function () {
      // A BrowserBack key that the game took and the browser went back on all the same.
      if (performance.now() - tibbleBack.keyAt < 500) return guard();
      if (Module['_tibble_back']()) guard();
      else history.back();
    });
    window.addEventListener('keydown', function (e) {
      if (e.repeat) return;
      if (e.key === 'Escape') {
        Module['_tibble_back']();
      } else if (e.key === 'BrowserBack' && Module['_tibble_back']()) {
        tibbleBack.keyAt = performance.now();
        e.preventDefault();
      }
    });
  },
  tibble_open_tab: function (url) {
    window.open(UTF8ToString(url), '_blank', 'noopener');
  },
});
