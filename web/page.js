// The page around the calculator: draws the 80x25 screen the program hands over
// (and on a phone its panel large), lays the screen and the keys out for the
// window's shape, turns the keyboard, the on-screen keys, taps on the panel and
// pastes into key scripts for it, keeps the state the program reports in the
// browser's storage, and offers window.morvante to tests. Appended to the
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
  // rows 8..15, four names of four cells each, F1..F4 from the left. Which row
  // the bar is on the program says with each screen.
  var PANEL = { firstRow: 8, nameColumns: [18, 23, 28, 33], nameWidth: 4 };
  // The phone's large views of the screen, rows and columns inclusive: the
  // function rows with their F-key legend, and the stack box with the
  // arithmetic legend; the panel's outer frame left out, for room.
  var ZOOM_VIEWS = [
    { id: 'zoom-panel', rows: [8, 16], cols: [17, 37] },
    { id: 'zoom-stack', rows: [8, 16], cols: [38, 63] },
  ];
  var ZOOM_ROWS = 9;
  // Where the state is kept, and where one that does not read is set aside:
  // the names of the --keep file and its .bad copies.
  var STATE_KEY = 'morvante.state';
  var BAD_KEY = 'morvante.state.bad';
  // The smallest register text a layout must show on a phone, in CSS px.
  var MIN_TEXT_PX = 14;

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
  var views = [];          // the whole screen first, then the phone's large views
  var boxClass = {};       // box glyph -> class name
  var waiting = null;      // resolves the program's key wait
  var idleWaiters = [];
  var ended = false;
  var firstScreen;
  var ready = new Promise(function (resolve) { firstScreen = resolve; });
  var pending = [];        // what arrived before the program was there
  var running = false;
  var lastCells = null;
  var bar = -1;            // the bar's function row as the program last said, or -1
  var audio = null;
  var beepEnds = 0;
  var touchLayout = false;
  var wholeScreen = false; // the phone shows the 80x25 screen instead of its large views
  var maxPaste = 65536;    // the program's own limit replaces it at start
  var storage = openStorage();
  var startFrom = storedState();  // the state text the next session starts from, or null
  var lastKept = null;     // the state text the program last reported
  var sessionStart = null; // the text this session started from, or null
  var sessionChanged = false;  // set once this session has a state of its own
  var keepOff = false;     // set when a state that did not read could not be set aside
  var storageFailed = false;

  function el(id) { return document.getElementById(id); }

  // The browser's storage, or null where it is refused (a private mode, a policy).
  function openStorage() {
    try {
      var s = window.localStorage;
      s.getItem(STATE_KEY);
      return s;
    } catch (err) {
      return null;
    }
  }
  function storedState() {
    try { return storage ? storage.getItem(STATE_KEY) : null; } catch (err) { return null; }
  }

  // A line above everything, which the layout makes room for.
  function notice(text) {
    el('notice-text').textContent = text;
    el('notice').hidden = false;
    layout();
  }
  function hideNotice() {
    el('notice').hidden = true;
    layout();
  }

  function makeView(container, rows, cols) {
    var view = { rows: rows, cols: cols, cells: [], shown: [] };
    for (var r = rows[0]; r <= rows[1]; ++r) {
      var row = document.createElement('div');
      row.className = 'row';
      for (var c = cols[0]; c <= cols[1]; ++c) {
        var cell = document.createElement('span');
        cell.dataset.row = r;
        cell.dataset.col = c;
        row.appendChild(cell);
        view.cells.push(cell);
        view.shown.push(-1);
      }
      container.appendChild(row);
    }
    views.push(view);
  }

  function buildScreen() {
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
    makeView(el('screen'), [1, ROWS], [1, COLS]);
    ZOOM_VIEWS.forEach(function (v) { makeView(el(v.id), v.rows, v.cols); });
  }

  function paint(cell, v) {
    var ch = String.fromCharCode(v & 0xffff);
    var box = boxClass[ch];
    cell.className = 'f' + ((v >> 16) & 15) + ' b' + ((v >> 20) & 7) + (box ? ' box ' + box : '');
    cell.textContent = ch;
  }

  // The cursor stays hidden, as the terminal hides it.
  page.draw = function (packed, barRow) {
    lastCells = Array.prototype.slice.call(packed);
    bar = barRow;
    views.forEach(function (view) {
      var k = 0;
      for (var r = view.rows[0]; r <= view.rows[1]; ++r) {
        for (var c = view.cols[0]; c <= view.cols[1]; ++c, ++k) {
          var v = packed[(r - 1) * COLS + c - 1];
          if (view.shown[k] === v) continue;
          view.shown[k] = v;
          paint(view.cells[k], v);
        }
      }
    });
    updateFunctionKeys();
    showView();
  };

  page.beep = function () {
    ['screen', 'zoom'].forEach(function (id) {
      var shown = el(id);
      shown.classList.remove('flash');
      void shown.offsetWidth;  // restarts the animation of a beep just before
      shown.classList.add('flash');
    });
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
    // "Start again" goes on from the state the end left, unless another tab
    // keeps a newer one meanwhile.
    startFrom = lastKept;
    document.body.classList.add('ended');
    showView();
    el('again').focus();
  };

  page.keyWait = function () {
    firstScreen();
    var idle = idleWaiters;
    idleWaiters = [];
    idle.forEach(function (resolve) { resolve(); });
    return new Promise(function (resolve) { waiting = resolve; });
  };

  // The program asks each session what to start from. A text longer than any
  // state file is cut, still too long to read, so that it is refused whole
  // without being copied into the wasm.
  page.startState = function () {
    sessionStart = startFrom;
    sessionChanged = false;
    return startFrom === null ? null : startFrom.slice(0, 8193);
  };

  // The text it started from did not read: kept under a free .bad name, as the
  // terminal moves its state file aside, never deleted. Where that cannot be,
  // nothing is stored over it.
  page.stateRefused = function (why) {
    var text = startFrom;
    var name = null;
    try {
      for (var i = 0; i < 100 && name === null; ++i) {
        var candidate = i === 0 ? BAD_KEY : BAD_KEY + '.' + i;
        if (storage.getItem(candidate) === null) name = candidate;
      }
      if (name !== null) storage.setItem(name, text);
    } catch (err) {
      name = null;
    }
    startFrom = null;
    sessionStart = null;
    if (name === null) {
      keepOff = true;
      notice('The kept state did not read (' + why + ') and cannot be set aside: this page keeps nothing.');
    } else {
      notice('The kept state did not read (' + why + '): set aside as ' + name + ', started afresh.');
    }
  };

  // Every state the program reports goes to storage at once: a tab closed at
  // any moment leaves the state of the last key it took. Only what this
  // session changed: the state it started from may be one another tab has
  // replaced meanwhile, and writing it back would undo that tab's keys.
  page.keep = function (text) {
    lastKept = text;
    if (!sessionChanged && text === sessionStart) return;
    sessionChanged = true;
    if (!storage || keepOff) return;
    try {
      if (storage.getItem(STATE_KEY) !== text) storage.setItem(STATE_KEY, text);
    } catch (err) {
      if (!storageFailed) notice('This browser does not let the page keep its state (' + err.name + ').');
      storageFailed = true;
    }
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

  // Calls `call(address, bytes)` with the text in the wasm's memory as UTF-8,
  // NUL-terminated; `bytes` leaves the terminator out.
  function withString(text, call) {
    var bytes = lengthBytesUTF8(text);
    var at = _malloc(bytes + 1);
    stringToUTF8(text, at, bytes + 1);
    try { return call(at, bytes); } finally { _free(at); }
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
      // Any text past the limit is refused whole; one code unit more than the
      // limit says so as well as the rest would, and the wasm's memory never
      // holds more than that.
      if (text.length > maxPaste + 1) text = text.slice(0, maxPaste + 1);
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

  function panelName(row, key) {
    var text = '';
    for (var c = 0; c < PANEL.nameWidth; ++c)
      text += String.fromCharCode(lastCells[(PANEL.firstRow + row - 1) * COLS + PANEL.nameColumns[key] - 1 + c] & 0xffff);
    return text.trim();
  }

  // The keys that move the bar to a function row and apply its function.
  function applyFunction(row, key) {
    if (bar < 0) return null;
    var steps = row - bar, keys = '';
    for (var i = 0; i < Math.abs(steps); ++i) keys += steps > 0 ? '<Down>' : '<Up>';
    return keys + '<F' + (key + 1) + '>';
  }

  function updateFunctionKeys() {
    for (var k = 0; k < 4; ++k) {
      var button = el('fkey' + (k + 1));
      if (button) button.textContent = bar >= 0 ? panelName(bar, k) || 'F' + (k + 1) : 'F' + (k + 1);
    }
    el('functions-key').disabled = bar < 0;
  }

  // Every function of the panel as a button, a row of the panel to a line (two
  // blocks of four rows side by side in landscape); a tap moves the bar there
  // and applies it.
  function openFunctions() {
    if (bar < 0 || ended) return;
    var list = el('function-list');
    var landscape = document.body.classList.contains('landscape');
    list.textContent = '';
    for (var r = 0; r < 8; ++r) {
      for (var k = 0; k < 4; ++k) {
        var b = document.createElement('button');
        b.type = 'button';
        b.textContent = panelName(r, k);
        b.dataset.row = r;
        b.dataset.key = k;
        if (r === bar) b.className = 'bar';
        if (landscape) {
          b.style.gridRow = String(r % 4 + 1);
          b.style.gridColumn = String((r < 4 ? 0 : 4) + k + 1);
          if (r >= 4 && k === 0) b.style.marginLeft = '12px';
        }
        list.appendChild(b);
      }
    }
    el('functions').showModal();
  }

  function onFunctionChosen(e) {
    var b = e.target.closest('button[data-row]');
    if (!b) return;
    el('functions').close();
    var keys = applyFunction(+b.dataset.row, +b.dataset.key);
    if (keys) send('keys', keys);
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
    if (e.target && e.target.closest && e.target.closest('.about, dialog')) return;
    // A dialog open takes the keys (its own Escape closes it).
    if (document.querySelector('dialog[open]')) return;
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
    var button = e.target.closest('button');
    if (!button || button.disabled) return;
    e.preventDefault();
    startAudio();
    if (ended) return;
    if (button.id === 'paste-key') return pasteKey();
    if (button.id === 'functions-key') return openFunctions();
    if (button.id === 'view-key') {
      wholeScreen = !wholeScreen;
      showView();
      return;
    }
    // Esc ends only on the main screen, and there a tap asks first; on the
    // help page and the error box it is any key.
    if (button.id === 'esc' && bar >= 0) {
      el('ask-end').showModal();
      return;
    }
    if (!button.dataset.keys) return;
    // "chs" and the like are functions of a row: the bar goes there, as a tap on
    // the panel takes it.
    var fn = /^row (\d) F(\d)$/.exec(button.dataset.keys);
    var keys = fn ? applyFunction(+fn[1], +fn[2] - 1) : button.dataset.keys;
    if (keys) send('keys', keys);
  }

  // A mouse applies the function it clicks; a finger, too wide for names a few
  // pixels high, opens the list of all functions instead.
  function onTapScreen(e) {
    var cell = e.target.closest('span[data-row]');
    startAudio();
    if (ended || !cell || bar < 0) return;
    var row = +cell.dataset.row - PANEL.firstRow, col = +cell.dataset.col;
    if (row < 0 || row > 7) return;
    if (touchLayout) {
      if (col >= 17 && col <= 37) openFunctions();
      return;
    }
    for (var k = 0; k < 4; ++k) {
      if (col >= PANEL.nameColumns[k] && col < PANEL.nameColumns[k] + PANEL.nameWidth) {
        var keys = applyFunction(row, k);
        if (keys) send('keys', keys);
        return;
      }
    }
  }

  function sendPaste(text) {
    if (text && !ended) send('paste', text);
  }

  function onPaste(e) {
    if (e.target && e.target.closest && e.target.closest('dialog')) return;
    var text = (e.clipboardData || window.clipboardData).getData('text');
    e.preventDefault();
    sendPaste(text);
  }

  // The clipboard where the browser lets the page read it; otherwise a field
  // the system's own paste can fill. Either way the paste rules decide.
  function pasteKey() {
    var clip = navigator.clipboard;
    if (clip && clip.readText) clip.readText().then(sendPaste, openPasteBox);
    else openPasteBox();
  }
  function openPasteBox() {
    el('paste-field').value = '';
    el('paste-box').showModal();
    el('paste-field').focus();
  }

  // Sound needs a gesture first; until one, a beep only flashes.
  function startAudio() {
    if (audio || !window.AudioContext) return;
    try { audio = new AudioContext(); } catch (err) { audio = null; }
  }

  function isTouch() {
    return (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) || navigator.maxTouchPoints > 0;
  }

  function clamp(x, low, high) { return Math.max(low, Math.min(high, x)); }

  // The layout for the window's shape. A mouse and keyboard get the page as it
  // always was. A touch screen gets keys of at least 44 px and everything in
  // view: on a phone held upright the panel's two halves large, one above the
  // other; on a wider upright screen the whole screen above the keys; held
  // sideways the screen (or, where the whole screen's text would be too small
  // to read, the panel large) beside the keys.
  function layout() {
    var W = document.documentElement.clientWidth, H = window.innerHeight;
    // A notice stands above the screen, in the screen's column.
    var N = el('notice').offsetHeight;
    var body = document.body, keys = el('keys');
    var touch = isTouch();
    touchLayout = touch;
    body.classList.toggle('touch', touch);
    ['stacked', 'portrait', 'side', 'landscape', 'zoomable'].forEach(function (c) { body.classList.remove(c); });
    Array.prototype.forEach.call(keys.querySelectorAll('button[data-area]'), function (b) {
      b.style.gridArea = touch ? b.dataset.area : '';
    });
    if (!touch) {
      el('screen').style.removeProperty('--cw');
      showView();
      return;
    }
    // Margin, gap beside the keys, gap between keys (less on a low screen), and
    // the extra room above Esc's row that keeps it 22 px from the others.
    var M = 8, G = 8, KG = H - N < 400 ? 4 : 6, ESC = 22 - KG, BANNER = 26;
    var cell = MIN_TEXT_PX / 1.6 + 0.05;
    var zoomCols = { portrait: 26, landscape: 47 };
    var keyW, keyH, cwFull, cwZoom = 0, zoomable = false;
    var padW = function () { return 6 * keyW + 5 * KG; };
    var padH = function () { return 6 * keyH + ESC + 5 * KG; };
    if (W <= H) {
      keyW = Math.floor((Math.min(W - 2 * M, 560) - 5 * KG) / 6);
      if ((W - 2 * M) / COLS >= cell) {
        body.classList.add('stacked');
        keyH = 56;
        cwFull = Math.min((W - 2 * M) / COLS, 14, (H - N - 2 * M - G - padH()) / 50);
      } else {
        body.classList.add('portrait');
        zoomable = true;
        keyH = H >= 700 ? 48 : 44;
        cwFull = (W - 2 * M) / COLS;
        cwZoom = Math.min((W - 2 * M) / zoomCols.portrait, (H - N - 2 * M - G - padH() - BANNER - 6) / (4 * ZOOM_ROWS), 16);
      }
    } else {
      body.classList.add('side', 'landscape');
      keyH = clamp(Math.floor((H - 2 * M - ESC - 5 * KG) / 6), 44, 56);
      keyW = clamp(Math.floor((W - 2 * M - G - COLS * cell - 5 * KG) / 6), 44, 64);
      cwFull = Math.min((W - 2 * M - G - padW()) / COLS, (H - N - 2 * M) / 50, 14);
      if (cwFull * 1.6 < 12) {
        zoomable = true;
        keyW = clamp(Math.floor((W - 2 * M - G - zoomCols.landscape * cell - 5 * KG) / 6), 44, 64);
        cwFull = Math.min((W - 2 * M - G - padW()) / COLS, (H - N - 2 * M) / 50, 14);
        cwZoom = Math.min((W - 2 * M - G - padW()) / zoomCols.landscape, (H - N - 2 * M - BANNER) / (2 * ZOOM_ROWS), 16);
      }
    }
    body.classList.toggle('zoomable', zoomable);
    keys.style.setProperty('--key-w', keyW + 'px');
    keys.style.setProperty('--key-h', keyH + 'px');
    keys.style.setProperty('--key-gap', KG + 'px');
    keys.style.setProperty('--esc-gap', ESC + 'px');
    el('screen').style.setProperty('--cw', cwFull + 'px');
    ZOOM_VIEWS.forEach(function (v) { el(v.id).style.setProperty('--cw', cwZoom + 'px'); });
    showView();
  }

  // The large views while the panel is up, unless the whole screen was asked
  // for; the help page, the error box and the end show the whole screen.
  function showView() {
    var zoomed = document.body.classList.contains('zoomable') && !wholeScreen && bar >= 0 && !ended;
    document.body.classList.toggle('zoomed', zoomed);
    var key = el('view-key');
    key.textContent = wholeScreen ? 'large' : '80×25';
    key.setAttribute('aria-label', wholeScreen ? 'show the panel large' : 'show the whole 80 by 25 screen');
  }

  function forget() {
    try {
      if (storage) {
        var names = [];
        for (var i = 0; i < storage.length; ++i) {
          var name = storage.key(i);
          if (name === STATE_KEY || name.indexOf(BAD_KEY) === 0) names.push(name);
        }
        names.forEach(function (n) { storage.removeItem(n); });
      }
    } catch (err) { /* nothing kept to forget */ }
    keepOff = false;
    startFrom = null;
    hideNotice();
    return send('restart');
  }

  // Listening from the start: what is typed while the wasm loads waits in
  // `pending` for the program rather than being lost.
  document.addEventListener('keydown', onKey);
  document.addEventListener('keydown', startAudio, { once: true });
  document.addEventListener('paste', onPaste);
  el('keys').addEventListener('click', onTapKey);
  el('screen').addEventListener('click', onTapScreen);
  el('zoom').addEventListener('click', onTapScreen);
  el('again').addEventListener('click', function () { send('restart'); });
  el('function-list').addEventListener('click', onFunctionChosen);
  el('functions').querySelector('.close').addEventListener('click', function () { el('functions').close(); });
  el('end-yes').addEventListener('click', function () {
    el('ask-end').close();
    send('keys', '<Esc>');
  });
  el('end-no').addEventListener('click', function () { el('ask-end').close(); });
  el('paste-ok').addEventListener('click', function () {
    var text = el('paste-field').value;
    el('paste-box').close();
    sendPaste(text);
  });
  el('paste-cancel').addEventListener('click', function () { el('paste-box').close(); });
  el('notice-close').addEventListener('click', hideNotice);
  el('forget').addEventListener('click', forget);
  window.addEventListener('resize', layout);
  // Another tab's newer state is taken up here at once, so that the last writer
  // wins in the open: what this tab shows is what is kept.
  function takeUp(text) {
    if (text === null || text === lastKept) return;
    startFrom = text;
    if (!running || ended) return;
    notice('Another tab changed the state; it is shown here as that tab left it.');
    send('restart');
  }
  window.addEventListener('storage', function (e) {
    if (e.storageArea === storage && e.key === STATE_KEY) takeUp(e.newValue);
  });
  // A tab the system froze in the background may have missed the event: it
  // looks again when it is shown.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'visible' && !keepOff && !storageFailed) takeUp(storedState());
  });
  layout();

  // The page's files, cached by the service worker for a start without a
  // network; a new build's worker replaces them.
  var offline = Promise.resolve(false);
  if ('serviceWorker' in navigator && window.isSecureContext) {
    offline = navigator.serviceWorker.register('sw.js').then(function () {
      return navigator.serviceWorker.ready.then(function () { return true; });
    }, function () { return false; });
  }

  Module.onRuntimeInitialized = function () {
    if (!storage) notice('This browser does not let the page keep its state: it starts afresh each time.');
    buildScreen();
    maxPaste = Module._morvante_max_paste();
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
    // A fresh calculator from the start-up values; resolves on its first screen.
    restart: function () {
      startFrom = null;
      return send('restart');
    },
    // As "Start again": from the kept state.
    startAgain: function () { return send('restart'); },
    forget: forget,
    idle: idle,
    // Every text the program put on the clipboard, oldest first.
    copies: function () { return copied.slice(); },
    // The state as the program last reported it, in the state file's text.
    keptState: function () { return lastKept; },
    // Resolves true once the service worker holds the page's files.
    offline: offline,
    // The bar's function row as the program last said, or -1.
    barRow: function () { return bar; },
  };
})();
