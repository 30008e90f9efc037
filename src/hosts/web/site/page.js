// The page around the game: starts the wasm module once the saved files are read from
// IndexedDB, runs its frames on animation frames, feeds it the pointer, touch and keys,
// keeps its saves, plays its sounds, and offers window.marrowfen to tests and scripts.
// Drawing itself is the module's (src/hosts/web/js_canvas.cpp calls the canvas below).
'use strict';
(() => {
  const canvas = document.getElementById('game');
  const context = canvas.getContext('2d', { alpha: false });
  let game = null;  // the module, once started

  let resolveReady;
  const ready = new Promise((resolve) => { resolveReady = resolve; });
  const notStarted = () => { throw new Error('the game has not started yet: await marrowfen.ready'); };
  window.marrowfen = {
    ready,
    // The output lines of one console command ("error: ..." when it fails).
    run: (line) => (game ? game.ccall('mf_run', 'string', ['string'], [String(line)]).split('\n').filter((l, i, all) => l !== '' || i < all.length - 1) : notStarted()),
    // The lines of text the next frame draws, each with its box on the page in CSS pixels:
    // a promise of [{text, x, y, w, h}] (for tests that check what overlaps what).
    drawnTexts: () => (game ? painter.recordTexts() : notStarted()),
    // The control's rectangle on the page in CSS pixels, {x, y, w, h}, or null.
    rect: (name) => {
      if (!game) return notStarted();
      const text = game.ccall('mf_rect', 'string', ['string'], [String(name)]);
      return text ? JSON.parse(text) : null;
    },
  };

  // --- Saves: one IndexedDB store of files, path -> bytes --------------------------------
  const storage = {
    db: null,
    async open() {
      this.db = await new Promise((resolve, reject) => {
        const request = indexedDB.open('marrowfen', 1);
        request.onupgradeneeded = () => request.result.createObjectStore('files');
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
      return new Promise((resolve, reject) => {
        const files = [];
        const request = this.db.transaction('files').objectStore('files').openCursor();
        request.onsuccess = () => {
          const cursor = request.result;
          if (!cursor) return resolve(files);
          files.push([String(cursor.key), new Uint8Array(cursor.value)]);
          cursor.continue();
        };
        request.onerror = () => reject(request.error);
      });
    },
    // Writes one batch of changes in one transaction: all of them land, or none.
    commit(id, changes) {
      const done = (ok, message) => game && game.ccall('mf_store_done', null, ['number', 'number', 'string'], [id, ok ? 1 : 0, message || '']);
      if (!this.db) return done(false, 'the browser keeps no storage for this page');
      let transaction;
      try {
        transaction = this.db.transaction('files', 'readwrite', { durability: 'strict' });
        const store = transaction.objectStore('files');
        for (const [path, bytes] of changes) {
          if (bytes === null) store.delete(path); else store.put(bytes, path);
        }
      } catch (e) {
        return done(false, e && e.name === 'QuotaExceededError' ? 'the browser storage is full' : String(e && e.message || e));
      }
      transaction.oncomplete = () => done(true);
      transaction.onabort = transaction.onerror = () => {
        const error = transaction.error;
        done(false, error && error.name === 'QuotaExceededError' ? 'the browser storage is full' : String(error && error.message || 'the write was refused'));
      };
    },
  };

  // --- Sound: tones and noises made here, started after the first tap or key -------------
  const sound = {
    context: null,
    music: new Map(),  // source key -> {clip, node, gain}
    unlock() {
      if (!this.context) {
        const AudioContext = window.AudioContext || window.webkitAudioContext;
        if (!AudioContext) return;
        this.context = new AudioContext();
      }
      if (this.context.state === 'suspended') this.context.resume();
    },
    hash(text) { let h = 2166136261; for (const c of text) h = Math.imul(h ^ c.charCodeAt(0), 16777619); return h >>> 0; },
    play(clip, volume) {
      const audio = this.context;
      if (!audio || volume <= 0) return;
      const now = audio.currentTime;
      const gain = audio.createGain();
      gain.connect(audio.destination);
      if (/attack|hit|roar|bite/i.test(clip)) {
        // A short filtered noise: a strike.
        const buffer = audio.createBuffer(1, Math.floor(audio.sampleRate * 0.25), audio.sampleRate);
        const data = buffer.getChannelData(0);
        for (let i = 0; i < data.length; i++) data[i] = (Math.random() * 2 - 1) * Math.pow(1 - i / data.length, 3);
        const source = audio.createBufferSource();
        const filter = audio.createBiquadFilter();
        filter.type = 'lowpass'; filter.frequency.value = 900;
        source.buffer = buffer; source.connect(filter); filter.connect(gain);
        gain.gain.value = 0.6 * volume;
        source.start(now);
      } else {
        // A click: a short tone whose pitch the clip's name picks.
        const oscillator = audio.createOscillator();
        oscillator.type = 'triangle';
        oscillator.frequency.value = 440 + (this.hash(clip) % 8) * 55;
        gain.gain.setValueAtTime(0.25 * volume, now);
        gain.gain.exponentialRampToValueAtTime(0.0001, now + 0.12);
        oscillator.connect(gain);
        oscillator.start(now); oscillator.stop(now + 0.13);
      }
    },
    // A looping tune made from the clip's name: four bars of a pentatonic line over a drone.
    tune(clip) {
      const audio = this.context;
      const rate = audio.sampleRate, seconds = 8;
      const buffer = audio.createBuffer(1, rate * seconds, rate);
      const data = buffer.getChannelData(0);
      const scale = [0, 3, 5, 7, 10, 12, 15];
      let seed = this.hash(clip);
      const next = () => (seed = (Math.imul(seed, 1664525) + 1013904223) >>> 0);
      const root = 110 * Math.pow(2, (this.hash(clip) % 5) / 12);
      const noteSeconds = 0.5;
      for (let n = 0; n < seconds / noteSeconds; n++) {
        const f = root * 2 * Math.pow(2, scale[next() % scale.length] / 12);
        const start = Math.floor(n * noteSeconds * rate), length = Math.floor(noteSeconds * rate);
        for (let i = 0; i < length; i++) {
          const t = i / rate;
          data[start + i] += 0.18 * Math.sin(2 * Math.PI * f * t) * Math.exp(-3 * t);
        }
      }
      for (let i = 0; i < data.length; i++) data[i] += 0.05 * Math.sin(2 * Math.PI * root * i / rate);
      return buffer;
    },
    setMusic(key, clip, volume, playing) {
      const audio = this.context;
      let track = this.music.get(key);
      if (track && (!playing || track.clip !== clip)) {
        track.node.stop(); this.music.delete(key); track = null;
      }
      if (!playing || !audio) return;
      if (!track) {
        const node = audio.createBufferSource();
        const gain = audio.createGain();
        node.buffer = this.tune(clip); node.loop = true;
        node.connect(gain); gain.connect(audio.destination);
        node.start();
        track = { clip, node, gain };
        this.music.set(key, track);
      }
      track.gain.gain.value = 0.5 * volume;
    },
  };

  // --- Links and sharing ----------------------------------------------------------------
  function openLink(url) { window.open(url, '_blank', 'noopener'); }
  async function share(text) {
    try {
      if (navigator.share) { await navigator.share({ text }); return; }
    } catch (e) { if (e && e.name === 'AbortError') return; }
    try { await navigator.clipboard.writeText(text); } catch { /* nothing more to try */ }
  }

  // --- The canvas follows the window at the device's pixel ratio ------------------------
  const surface = { width: 0, height: 0, ratio: 1 };
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const width = window.innerWidth, height = window.innerHeight;
    if (width !== surface.width || height !== surface.height || ratio !== surface.ratio) {
      Object.assign(surface, { width, height, ratio });
      canvas.width = Math.round(width * ratio);
      canvas.height = Math.round(height * ratio);
    }
  }


  // --- Drawing: paint.js runs the module's commands on the canvas ----------------------
  const painter = window.makeMarrowfenPainter(context);

  // --- Input: pointer (mouse and fingers) and keys --------------------------------------
  const keyNames = {
    KeyW: 'W', KeyA: 'A', KeyS: 'S', KeyD: 'D', KeyP: 'P', ArrowUp: 'Up', ArrowDown: 'Down',
    ArrowLeft: 'Left', ArrowRight: 'Right', Space: 'Space', Escape: 'Escape', Enter: 'Enter',
    NumpadEnter: 'Enter', Tab: 'Tab',
  };
  const held = new Set();
  function key(event, down) {
    const name = keyNames[event.code];
    if (!name || !game) return;
    event.preventDefault();
    sound.unlock();
    const shifted = name === 'Tab' && event.shiftKey ? 'ShiftTab' : name;
    if (down && event.repeat) return;
    if (down) held.add(shifted); else held.delete(shifted);
    game.ccall('mf_key', null, ['string', 'number'], [shifted, down ? 1 : 0]);
  }
  window.addEventListener('keydown', (e) => key(e, true));
  window.addEventListener('keyup', (e) => key(e, false));
  // Keys and fingers the page will hear no more of: let go of everything they hold.
  function letGo() {
    if (!game) return;
    for (const name of held) game.ccall('mf_key', null, ['string', 'number'], [name, 0]);
    held.clear();
    game._mf_cancel_pointers();
  }
  window.addEventListener('blur', letGo);
  document.addEventListener('visibilitychange', () => { if (document.hidden) letGo(); });
  const pointerKinds = { pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3 };
  for (const type of Object.keys(pointerKinds)) {
    canvas.addEventListener(type, (event) => {
      if (!game) return;
      event.preventDefault();
      if (type === 'pointerdown') {
        sound.unlock();
        canvas.focus();
        try { canvas.setPointerCapture(event.pointerId); } catch { /* not every pointer */ }
      }
      game._mf_pointer(pointerKinds[type], event.pointerId, event.clientX, event.clientY,
                       event.pointerType === 'touch' ? 1 : 0);
    }, { passive: false });
  }
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  document.addEventListener('gesturestart', (e) => e.preventDefault());
  document.addEventListener('touchmove', (e) => e.preventDefault(), { passive: false });

  // --- Start ----------------------------------------------------------------------------
  async function start() {
    let files = [], storageError = '';
    try {
      files = await storage.open();
    } catch (e) {
      storageError = String(e && e.message || e || 'no storage');
    }
    const script = document.createElement('script');
    script.src = 'marrowfen.js';
    await new Promise((resolve, reject) => {
      if (window.createMarrowfen) return resolve();
      script.onload = resolve; script.onerror = () => reject(new Error('marrowfen.js did not load'));
      document.body.appendChild(script);
    });
    game = await window.createMarrowfen({
      mfCanvas: canvas, mfContext: context, mfStorage: storage, mfSound: sound,
      mfOpenLink: openLink, mfShare: share,
      mfPaint(words, count, texts, textBytes) { painter.paint(game || this, words, count, texts, textBytes, surface.ratio); },
    });
    for (const [path, bytes] of files) {
      const pointer = game._malloc(bytes.length || 1);
      game.HEAPU8.set(bytes, pointer);
      game.ccall('mf_add_file', null, ['string', 'number', 'number'], [path, pointer, bytes.length]);
      game._free(pointer);
    }
    // A fresh game each visit; "?seed=N" replays one (the browser tests pin theirs).
    const asked = new URLSearchParams(location.search).get('seed');
    const seed = asked !== null && /^\d{1,10}$/.test(asked) ? Number(asked) % 4294967296 : (Math.random() * 4294967296) >>> 0;
    game.ccall('mf_start', null, ['number', 'string'], [seed, storageError]);
    // A phone plays by touch: its key hints wait for a key.
    game._mf_touch_screen(window.matchMedia('(pointer: coarse)').matches ? 1 : 0);

    let last = performance.now(), first = true;
    const frame = (now) => {
      requestAnimationFrame(frame);
      // A hidden tab gets no frames; coming back must not count the time away.
      if (document.hidden) { last = now; return; }
      const seconds = Math.max(0, (now - last) / 1000);
      last = now;
      fit();
      game._mf_frame(seconds, surface.width, surface.height, surface.ratio);
      if (first) {
        first = false;
        document.getElementById('loading').remove();
        resolveReady();
      }
    };
    document.addEventListener('visibilitychange', () => { last = performance.now(); });
    // The quit handlers' saves: the page may not come back.
    window.addEventListener('pagehide', () => game._mf_pagehide());
    requestAnimationFrame(frame);
  }

  // The site keeps itself for offline starts (sw.js).
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(() => { /* plays online all the same */ });
  }
  start().catch((e) => {
    console.error(e);
    document.getElementById('loading').textContent = 'Marrowfen could not start: ' + (e && e.message || e);
  });
})();
