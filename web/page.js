// The page around the calculator: draws the 80x25 screen the program hands over,
// turns the keyboard, the on-screen keys, taps on the panel and pastes into key
// scripts for it, and offers window.morvante to tests. Appended to the
// emscripten loader, so the page is one script and its wasm.
(function () {
  'use strict';

  var ROWS = 25;
  var COLS = 80;

  // Browser keys that are keys of the calculator, as key-script names. Whatever
  // is here the browser does not also act on (F1's help, F5's reload).
  var NAMED_KEYS = {
    Enter: '<Enter>', Escape: '<Esc>', Backspace: '<BS>', Tab: '<Tab>',
    ArrowUp: '<Up>', ArrowDown: '<Down>', ArrowLeft: '<Left>', ArrowRight: '<Right>',
    Home: '<Home>', End: '<End>', PageUp: '<PgUp>', PageDown: '<PgDn>',
    Insert: '<Ins>', Delete: '<Del>',
    F1: '<F1>', F2: '<F2>', F3: '<F3>', F4: '<F4>', F5: '<F5>', F6: '<F6>',
    F7: '<F7>', F8: '<F8>', F9: '<F9>', F10: '<F10>', F11: '<F11>', F12: '<F12>',
  };

  // The function panel as the main screen draws it: function rows 0..7 on screen
  // rows 8..15, four names of four cells each, F1..F4 from the left, and the bar
  // shown in yellow on red (colours 14 on 4).
  var PANEL = { firstRow: 8, nameColumns: [18, 23, 28, 33], nameWidth: 4, barFg: 14, barBg: 4 };

  // The frame lines: which arms each glyph has (left, right, up, down), all single
  // or all double. They are drawn as shapes filling the cell, so that they join
  // whatever the font.
  var BOX_GLYPHS = {
    '─': [1, 1, 0, 0, 1], '│': [0, 0, 1, 1, 1], '┌': [0, 1, 0, 1, 1], '┐': [1, 0, 0, 1, 1],
    '└': [0, 1, 1, 0, 1], '┘': [1, 0, 1, 0, 1], '├': [0, 1, 1, 1, 1], '┤': [1, 0, 1, 1, 1],
    '┬': [1, 1, 0, 1, 1], '┴': [1, 1, 1, 0, 1], '┼': [1, 1, 1, 1, 1],
    '═': [1, 1, 0, 0, 2], '║': [0, 0, 1, 1, 2], '╔': [0, 1, 0, 1, 2], '╗': [1, 0, 0, 1, 2],
    '╚': [0, 1, 1, 0, 2], '╝': [1, 0, 1, 0, 2], '╠': [0, 1, 1, 1, 2], '╣': [1, 0, 1, 1, 2],
    '╦': [1, 1, 0, 1, 2], '╩': [1, 1, 1, 0, 2], '╬': [1, 1, 1, 1, 2],
  };

  // A cell is 8 by 16 units, as a PC text cell is 8 by 16 pixels.
  function boxShape(arms) {
    var l = arms[0], r = arms[1], u = arms[2], d = arms[3], double = arms[4] === 2;
    var cx = 4, cy = 8, rects = [];
    function h(y, x0, x1, t) { rects.push([Math.min(x0, x1) - t / 2, y - t / 2, Math.abs(x1 - x0) + t, t]); }
    function v(x, y0, y1, t) { rects.push([x - t / 2, Math.min(y0, y1) - t / 2, t, Math.abs(y1 - y0) + t]); }
    if (!double) {
      var t = 1.25;
      if (l || r) h(cy, l ? -1 : cx, r ? 9 : cx, t);
      if (u || d) v(cx, u ? -1 : cy, d ? 17 : cy, t);
    } else {
      // Two rails a gap apart. At a corner or a tee a rail on the inside stops at
      // the crossing pair's near rail, one on the outside runs on to its far rail.
      var g = 1.5, w = 1;
      var top = cy - g, bottom = cy + g, left = cx - g, right = cx + g;
      if (l || r) {
        if (l && r && !u) h(top, -1, 9, w);
        else {
          if (l) h(top, -1, u ? left : d ? right : cx, w);
          if (r) h(top, u ? right : d ? left : cx, 9, w);
        }
        if (l && r && !d) h(bottom, -1, 9, w);
        else {
          if (l) h(bottom, -1, d ? left : u ? right : cx, w);
          if (r) h(bottom, d ? right : u ? left : cx, 9, w);
        }
      }
      if (u || d) {
        if (u && d && !l) v(left, -1, 17, w);
        else {
          if (u) v(left, -1, l ? top : r ? bottom : cy, w);
          if (d) v(left, l ? bottom : r ? top : cy, 17, w);
        }
        if (u && d && !r) v(right, -1, 17, w);
        else {
          if (u) v(right, -1, r ? top : l ? bottom : cy, w);
          if (d) v(right, r ? bottom : l ? top : cy, 17, w);
        }
      }
    }
    var body = rects.map(function (q) {
      return '<rect x="' + q[0].toFixed(3) + '" y="' + q[1].toFixed(3) + '" width="' + q[2].toFixed(3) +
        '" height="' + q[3].toFixed(3) + '"/>';
    }).join('');
    return 'url("data:image/svg+xml,' + encodeURIComponent(
      '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 16" preserveAspectRatio="none">' + body + '</svg>') + '")';
  }

  var page = {};
  var cells = [];          // the cell elements, row by row
  var shown = [];          // what each shows: its packed value
  var boxClass = {};       // box glyph -> class name
  var waiting = null;      // resolves the program's key wait
  var idleWaiters = [];
  var ended = false;
  var firstScreen;
  var ready = new Promise(function (resolve) { firstScreen = resolve; });
  var pending = [];        // what arrived before the program was there
  var running = false;
  var lastCells = null;
  var audio = null;
  var beepEnds = 0;

  function el(id) { return document.getElementById(id); }

  function buildScreen() {
    var screen = el('screen');
    var palette = [];
    for (var i = 0; i < 16; ++i) {
      var rgb = Module._morvante_palette(i);
      palette.push('#' + ('00000' + rgb.toString(16)).slice(-6));
    }
    var css = [];
    for (i = 0; i < 16; ++i) css.push('.f' + i + '{color:' + palette[i] + '}');
    for (i = 0; i < 8; ++i) css.push('.b' + i + '{background-color:' + palette[i] + '}');
    var n = 0;
    Object.keys(BOX_GLYPHS).forEach(function (g) {
      var name = 'x' + (n++);
      boxClass[g] = name;
      var shape = boxShape(BOX_GLYPHS[g]);
      css.push('.' + name + '::before{-webkit-mask-image:' + shape + ';mask-image:' + shape + '}');
    });
    var style = document.createElement('style');
    style.textContent = css.join('\n');
    document.head.appendChild(style);
    for (var r = 0; r < ROWS; ++r) {
      var row = document.createElement('div');
      row.className = 'row';
      for (var c = 0; c < COLS; ++c) {
        var cell = document.createElement('span');
        cell.dataset.row = r + 1;
        cell.dataset.col = c + 1;
        row.appendChild(cell);
        cells.push(cell);
        shown.push(-1);
      }
      screen.appendChild(row);
    }
  }

  // The cursor stays hidden, as the terminal hides it.
  page.draw = function (packed) {
    lastCells = Array.prototype.slice.call(packed);
    for (var i = 0; i < packed.length; ++i) {
      var v = packed[i];
      if (shown[i] === v) continue;
      shown[i] = v;
      var ch = String.fromCharCode(v & 0xffff);
      var cell = cells[i];
      var box = boxClass[ch];
      cell.className = 'f' + ((v >> 16) & 15) + ' b' + ((v >> 20) & 7) + (box ? ' box ' + box : '');
      cell.textContent = ch;
    }
    updateFunctionKeys();
  };

  page.beep = function () {
    var screen = el('screen');
    screen.classList.remove('flash');
    void screen.offsetWidth;  // restarts the animation of a beep just before
    screen.classList.add('flash');
    // One tone at a time: a run of beeps in one batch of keys sounds once.
    if (audio && audio.currentTime >= beepEnds) {
      beepEnds = audio.currentTime + 0.08;
      var o = audio.createOscillator(), g = audio.createGain();
      o.frequency.value = 880;
      g.gain.value = 0.05;
      o.connect(g).connect(audio.destination);
      o.start();
      o.stop(beepEnds);
    }
  };

  var copied = [];
  // The browser lets a page write the clipboard during a key press or a tap, in
  // a secure context (https, or a local address); where it refuses, nothing
  // else happens, as on a terminal without a clipboard.
  page.copy = function (text) {
    copied.push(text);
    if (navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(text).catch(function () {});
  };

  page.closed = function () {
    ended = true;
    document.body.classList.add('ended');
    el('again').focus();
  };

  page.keyWait = function () {
    firstScreen();
    var idle = idleWaiters;
    idleWaiters = [];
    idle.forEach(function (resolve) { resolve(); });
    return new Promise(function (resolve) { waiting = resolve; });
  };

  Module.morvantePage = page;

  function wake() {
    if (waiting) {
      var w = waiting;
      waiting = null;
      w();
    }
  }

  // Resolved the next time the program waits for a key with none queued.
  function nextWait() { return new Promise(function (resolve) { idleWaiters.push(resolve); }); }
  // Resolved once the program waits with nothing queued: at once if it does now.
  function idle() { return waiting ? Promise.resolve() : nextWait(); }

  function withString(text, call) {
    var bytes = lengthBytesUTF8(text) + 1;
    var at = _malloc(bytes);
    stringToUTF8(text, at, bytes);
    try { return call(at); } finally { _free(at); }
  }

  function send(kind, text) {
    if (!running) {
      pending.push([kind, text]);
      return ready.then(idle);
    }
    var done = nextWait();
    if (kind === 'keys') {
      if (withString(text, Module._morvante_type) !== 0) return Promise.reject(new Error('not a key script: ' + text));
    } else if (kind === 'paste') {
      withString(text, Module._morvante_paste);
    } else {
      ended = false;
      document.body.classList.remove('ended');
      Module._morvante_restart();
    }
    wake();
    return done;
  }

  function screenReport(colours) { return UTF8ToString(Module._morvante_screen(colours ? 1 : 0)); }

  // The bar's function row (0..7) while the main screen shows, or -1.
  function barRow() {
    if (!lastCells) return -1;
    for (var i = 0; i < 8; ++i) {
      var v = lastCells[(PANEL.firstRow + i - 1) * COLS + PANEL.nameColumns[0] - 1];
      if (((v >> 16) & 15) === PANEL.barFg && ((v >> 20) & 7) === PANEL.barBg) return i;
    }
    return -1;
  }

  function panelName(row, key) {
    var text = '';
    for (var c = 0; c < PANEL.nameWidth; ++c)
      text += String.fromCharCode(lastCells[(PANEL.firstRow + row - 1) * COLS + PANEL.nameColumns[key] - 1 + c] & 0xffff);
    return text.trim();
  }

  // The keys that move the bar to a function row and apply its function.
  function applyFunction(row, key) {
    var from = barRow();
    if (from < 0) return null;
    var steps = row - from, keys = '';
    for (var i = 0; i < Math.abs(steps); ++i) keys += steps > 0 ? '<Down>' : '<Up>';
    return keys + '<F' + (key + 1) + '>';
  }

  function updateFunctionKeys() {
    var row = barRow();
    for (var k = 0; k < 4; ++k) {
      var button = el('fkey' + (k + 1));
      if (button) button.textContent = row >= 0 ? panelName(row, k) || 'F' + (k + 1) : 'F' + (k + 1);
    }
  }

  // A key press as a key script, or null for what the browser keeps.
  function scriptForKey(e) {
    if (e.ctrlKey || e.metaKey) return null;
    if (e.altKey) {
      // Alt+1..Alt+8 are F1..F8 for keyboards and terminals without F-keys.
      var digit = /^Digit([1-8])$/.exec(e.code);
      if (digit) return '<F' + digit[1] + '>';
      // Alt+\\ has a PC scan code of its own, as on the terminal.
      if (e.code === 'Backslash') return '<ext 43>';
      var letter = /^Key([A-Z])$/.exec(e.code);
      return letter ? '<Alt-' + letter[1].toLowerCase() + '>' : null;
    }
    if (NAMED_KEYS[e.key]) return NAMED_KEYS[e.key];
    if (e.key.length === 1) {
      var code = e.key.charCodeAt(0);
      if (code < 32 || code > 126) return null;
      return e.key === '<' ? '<lt>' : e.key;
    }
    return null;
  }

  function onKey(e) {
    if (e.target && e.target.closest && e.target.closest('.about')) return;
    // Once ended, the keys are the browser's again; none reaches the program,
    // as none would on the terminal. Enter starts again wherever the focus is.
    if (ended) {
      if (e.key === 'Enter' && !e.ctrlKey && !e.altKey && !e.metaKey) {
        e.preventDefault();
        send('restart');
      }
      return;
    }
    var script = scriptForKey(e);
    if (script === null) return;
    e.preventDefault();
    send('keys', script);
  }

  function onTapKey(e) {
    var button = e.target.closest('button[data-keys]');
    if (!button) return;
    e.preventDefault();
    startAudio();
    if (ended) return;
    // "chs" and the like are functions of a row: the bar goes there, as a tap on
    // the panel takes it.
    var fn = /^row (\d) F(\d)$/.exec(button.dataset.keys);
    var keys = fn ? applyFunction(+fn[1], +fn[2] - 1) : button.dataset.keys;
    if (keys) send('keys', keys);
  }

  function onTapScreen(e) {
    var cell = e.target.closest('span[data-row]');
    startAudio();
    if (ended || !cell || !lastCells) return;
    var row = +cell.dataset.row - PANEL.firstRow, col = +cell.dataset.col;
    if (row < 0 || row > 7) return;
    for (var k = 0; k < 4; ++k) {
      if (col >= PANEL.nameColumns[k] && col < PANEL.nameColumns[k] + PANEL.nameWidth) {
        var keys = applyFunction(row, k);
        if (keys) send('keys', keys);
        return;
      }
    }
  }

  function onPaste(e) {
    var text = (e.clipboardData || window.clipboardData).getData('text');
    e.preventDefault();
    if (text && !ended) send('paste', text);
  }

  // Sound needs a gesture first; until one, a beep only flashes.
  function startAudio() {
    if (audio || !window.AudioContext) return;
    try { audio = new AudioContext(); } catch (err) { audio = null; }
  }

  // Listening from the start: what is typed while the wasm loads waits in
  // `pending` for the program rather than being lost.
  document.addEventListener('keydown', onKey);
  document.addEventListener('keydown', startAudio, { once: true });
  document.addEventListener('paste', onPaste);
  el('keys').addEventListener('click', onTapKey);
  el('screen').addEventListener('click', onTapScreen);
  el('again').addEventListener('click', function () { send('restart'); });

  Module.onRuntimeInitialized = function () {
    buildScreen();
    el('libraries').textContent = 'the GNU MP library and the GNU MPFR library (' +
      UTF8ToString(Module._morvante_libraries()) + ')';
    ready.then(function () {
      running = true;
      document.body.classList.add('running');
      var queued = pending;
      pending = [];
      queued.forEach(function (p) { send(p[0], p[1]); });
    });
  };

  window.morvante = {
    ready: ready,
    // What morvante-replay prints for the keys typed so far.
    screenText: function () { return screenReport(false); },
    screenColours: function () { return screenReport(true); },
    // The faster entry: a whole key script at once, as the replay tool reads it;
    // resolves when the program waits for the next key.
    type: function (script) { return send('keys', script); },
    paste: function (text) { return send('paste', text); },
    // A fresh calculator, as after a reload; resolves on its first screen.
    restart: function () { return send('restart'); },
    idle: idle,
    // Every text the program put on the clipboard, oldest first.
    copies: function () { return copied.slice(); },
  };
})();
