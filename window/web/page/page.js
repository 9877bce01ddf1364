// The page's side of the game's window: the canvases the surfaces draw on, the page's canvas they are
// painted onto, the button, the GAME OVER box, the timer and the player's keys, touches and focus. The
// program calls in through Parukemu2Page; the page calls the program through its exports (_parukemu2_*).

// Runs the program's main, which sets the game up and then waits for ever (window/web/platform.cpp); called
// straight, since Emscripten's callMain would end the run by throwing an exit status once main waits.
Module.startGame = function () {
  var argv = _malloc(4);
  HEAP32[argv >> 2] = 0;  // no arguments, not even the program's name
  _main(0, argv);
};

// The program's WebAssembly, compiled by the page's start-up script while the rest of the page loaded.
Module.instantiateWasm = function (imports, receive) {
  Module.program.then(function (module) {
    WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance); }, abort);
  }, function () {});  // the page has said that the file did not arrive
  return {};
};

var Parukemu2Page = (function () {
  "use strict";
  var page = document.getElementById("game");
  var LOGICAL_WIDTH = page.width, LOGICAL_HEIGHT = page.height;  // the page is written with the window's size
  // Unsynchronised: the browser may show what a tick drew without waiting on its own frame's work (the
  // measured cost of play in Chromium fell to the bare page's with it; other engines ignore it).
  var pageContext = page.getContext("2d", { alpha: false, desynchronized: true });
  var stage = document.getElementById("stage");
  var command1 = document.getElementById("command1");
  var dialog = document.getElementById("box");
  var said = document.getElementById("said");
  // By handle, 0 the page's canvas: each surface's size and background, and its canvas's context once made.
  var surfaces = [{ context: pageContext }];
  var spare = [];
  var measuring = document.createElement("canvas").getContext("2d");
  var scale = 1;                  // CSS pixels to the window's logical pixel
  var ratio = 1;                  // device pixels to the logical pixel
  var paintAsked = false, ticker = 0, period = 0, closeBox = null, hidden = document.hidden;

  // The canvas's string for a colour 0xRRGGBB, made once.
  var cssOf = {};
  function css(colour) {
    return cssOf[colour] || (cssOf[colour] = "#" + (0x1000000 + colour).toString(16).slice(1));
  }
  // A context's font and fill colour, set only when they change: the canvas parses each one it is given.
  function fillWith(context, colour) {
    if (context.lastFill !== colour) {
      context.fillStyle = css(colour);
      context.lastFill = colour;
    }
  }

  function sizePage() {
    page.width = Math.round(LOGICAL_WIDTH * ratio);
    page.height = Math.round(LOGICAL_HEIGHT * ratio);
    stage.style.width = LOGICAL_WIDTH * scale + "px";
    stage.style.height = LOGICAL_HEIGHT * scale + "px";
    document.documentElement.style.setProperty("--scale", scale);
  }

  // The game's size in CSS pixels on a desktop; on a touch screen as large as fits beside the controls:
  // below them upright, to their left on its side.
  function fit() {
    var body = document.body;
    var touch = body.classList.contains("touch");
    var s = 1;
    if (touch) {
      var wide = window.innerWidth > window.innerHeight;
      body.classList.toggle("wide", wide);
      var controls = document.getElementById("touch"), gap = 12, margin = 16;
      var width = window.innerWidth - margin - (wide ? controls.offsetWidth + gap : 0);
      var height = window.innerHeight - margin - (wide ? 0 : controls.offsetHeight + gap);
      s = Math.min(width / LOGICAL_WIDTH, height / LOGICAL_HEIGHT);
      s = Math.max(0.5, Math.floor(s * 20) / 20);
    }
    var r = s * (window.devicePixelRatio || 1);
    if (s !== scale || r !== ratio) {
      scale = s;
      ratio = r;
      sizePage();
      pageContext.lastFill = undefined;  // a canvas made anew forgets its style
      if (Module.calledRun)
        Module._parukemu2_ratio_changed(ratio);
    }
    placeBox();
  }

  // Calls handler on each change of the query; returns the way to stop. Safari before 14 has only the older
  // addListener and removeListener.
  function onChange(query, handler) {
    if (query.addEventListener) {
      query.addEventListener("change", handler);
      return function () { query.removeEventListener("change", handler); };
    }
    query.addListener(handler);
    return function () { query.removeListener(handler); };
  }
  function watchDensity() {
    var query = matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
    var stop = onChange(query, function () {
      stop();
      fit();
      watchDensity();
    });
  }

  // The box over the middle of the game's frame, wherever the page lays the game out.
  function placeBox() {
    if (!dialog.open)
      return;
    var at = stage.getBoundingClientRect();
    dialog.style.left = at.left + at.width / 2 + "px";
    dialog.style.top = at.top + at.height / 2 + "px";
  }

  // The Windows-style key code of a key. A letter key goes by the letter the layout writes on it where that
  // is a Latin letter (Z is Z on a German keyboard too), by its place where the layout writes none
  // (a Russian one's я is Z), as the desktop builds do; every other key by its place.
  var NAMED = { ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, Enter: 13, NumpadEnter: 13,
                Escape: 27, Space: 32, Tab: 9, Backspace: 8, ShiftLeft: 16, ShiftRight: 16,
                ControlLeft: 17, ControlRight: 17, AltLeft: 18, AltRight: 18, Delete: 46, Insert: 45,
                Home: 36, End: 35, PageUp: 33, PageDown: 34 };
  function keyCodeOf(event) {
    if (NAMED[event.code])
      return NAMED[event.code];
    if (typeof event.key === "string" && /^[A-Za-z]$/.test(event.key))
      return event.key.toUpperCase().charCodeAt(0);
    var m = /^Key([A-Z])$/.exec(event.code);
    if (m)
      return m[1].charCodeAt(0);
    m = /^(?:Digit|Numpad)([0-9])$/.exec(event.code);
    if (m)
      return 48 + Number(m[1]);
    m = /^F([0-9]+)$/.exec(event.code);
    if (m)
      return 111 + Number(m[1]);
    return event.keyCode || 0;
  }
  // The keys the game plays with (one touch control each, made from the game's table of keys), the box's
  // Return and Space, and the arrows: the browser does nothing of its own with them (the arrows scroll).
  var GAME_KEYS = { 13: true, 32: true, 38: true, 40: true };
  document.querySelectorAll("#touch button").forEach(function (button) { GAME_KEYS[button.dataset.key] = true; });

  // True when the box took the key: nothing else may act on it.
  function key(down, code, time, repeat) {
    if (!Module.calledRun)
      return false;
    if (closeBox) {
      if (Module._parukemu2_box_key(down, code, time, repeat))
        closeBox();
      return true;
    }
    Module._parukemu2_key(down, code, time, repeat);
    return false;
  }

  function onKey(event) {
    var code = keyCodeOf(event);
    var plain = !event.ctrlKey && !event.altKey && !event.metaKey;
    // Any key starts a game from the title screen, F5 too; but only the game's own keys lose their browser
    // action, so F5 still reloads and Ctrl+R with it.
    if (key(event.type === "keydown" ? 1 : 0, code, event.timeStamp, event.repeat ? 1 : 0) || (GAME_KEYS[code] && plain))
      event.preventDefault();
  }

  function away() {
    if (Module.calledRun)
      Module._parukemu2_blur();
  }

  // A hidden page gets about one timer call a second from the browser: the game waits instead, and goes on
  // where it was when the page is shown again.
  function visibility() {
    hidden = document.hidden;
    if (hidden)
      away();
    restartTimer();
    if (!hidden)
      requestPaint();
  }

  function restartTimer() {
    if (ticker)
      clearInterval(ticker);
    ticker = 0;
    if (period > 0 && !hidden)
      ticker = setInterval(tick, period);
  }

  // What a tick draws is painted as it ends, in the same task: no frame callback of its own each tick.
  var ticking = false, paintAfterTick = false;
  function tick() {
    ticking = true;
    Module._parukemu2_tick();
    ticking = false;
    if (paintAfterTick) {
      paintAfterTick = false;
      Module._parukemu2_paint(0);
    }
  }

  function requestPaint() {
    if (ticking) {
      paintAfterTick = true;
      return;
    }
    if (paintAsked)
      return;
    paintAsked = true;
    requestAnimationFrame(function () {
      paintAsked = false;
      Module._parukemu2_paint(0);
    });
  }

  // Touch controls: each holds its key down while touched, repeating as a held key does (after the
  // keyboard's usual delay, at its usual rate), so that the game cannot tell a finger from a key.
  var REPEAT_DELAY_MS = 500, REPEAT_EVERY_MS = 33;
  function touchControls() {
    var buttons = document.querySelectorAll("#touch button");
    Array.prototype.forEach.call(buttons, function (button) {
      var code = Number(button.dataset.key);
      var held = null, repeating = 0;
      function repeat() {
        key(1, code, performance.now(), 1);
        repeating = setTimeout(repeat, REPEAT_EVERY_MS);
      }
      function press(event) {
        event.preventDefault();
        if (held !== null)
          return;
        held = event.pointerId;
        button.setPointerCapture(event.pointerId);
        button.classList.add("held");
        key(1, code, event.timeStamp, 0);
        repeating = setTimeout(repeat, REPEAT_DELAY_MS);
      }
      function release(event) {
        if (held !== event.pointerId)
          return;
        held = null;
        clearTimeout(repeating);
        button.classList.remove("held");
        key(0, code, event.timeStamp, 0);
      }
      button.addEventListener("pointerdown", press);
      button.addEventListener("pointerup", release);
      button.addEventListener("pointercancel", release);
      button.addEventListener("contextmenu", function (event) { event.preventDefault(); });
    });
    // A tap on the game is a key, as on the title screen, where any key starts a game.
    page.addEventListener("pointerup", function (event) {
      if (event.pointerType === "mouse")
        return;
      key(1, 13, event.timeStamp, 0);
      key(0, 13, event.timeStamp, 0);
    });
    var coarse = matchMedia("(pointer: coarse)");
    function touchOrNot() {
      document.body.classList.toggle("touch", coarse.matches);
      fit();
    }
    onChange(coarse, touchOrNot);
    window.addEventListener("touchstart", function () {
      if (!document.body.classList.contains("touch")) {
        document.body.classList.add("touch");
        fit();
      }
    }, { passive: true });
    touchOrNot();
  }

  window.addEventListener("keydown", onKey);
  window.addEventListener("keyup", onKey);
  window.addEventListener("blur", away);
  window.addEventListener("resize", fit);
  document.addEventListener("visibilitychange", visibility);
  command1.addEventListener("mousedown", function (event) { event.preventDefault(); });  // the keys stay the game's
  command1.addEventListener("click", function () { Module._parukemu2_click(); });
  dialog.addEventListener("cancel", function (event) { event.preventDefault(); });  // Escape goes by the box's rule
  dialog.querySelector("button").addEventListener("click", function () { if (closeBox) closeBox(); });
  touchControls();
  fit();
  watchDensity();

  // A surface's canvas is made when something is first drawn on it: until then it is its background all
  // over, which the page's canvas can show without it (the cards wait above the window until a game starts).
  function drawOn(handle) {
    var surface = surfaces[handle];
    if (!surface.context) {
      var canvas = document.createElement("canvas");
      canvas.width = surface.width;
      canvas.height = surface.height;
      surface.context = canvas.getContext("2d", { alpha: false });
      fillWith(surface.context, surface.back);
      surface.context.fillRect(0, 0, canvas.width, canvas.height);
    }
    return surface.context;
  }

  return {
    newCanvas: function (width, height, back) {
      var handle = spare.length ? spare.pop() : surfaces.length;
      surfaces[handle] = { context: null, width: Math.max(1, width), height: Math.max(1, height), back: back };
      return handle;
    },
    freeCanvas: function (handle) {
      surfaces[handle] = null;
      spare.push(handle);
    },
    // Kept is what was drawn; a canvas not yet made has nothing to keep.
    renewCanvas: function (handle, width, height, back, keep) {
      var surface = surfaces[handle];
      surface.width = Math.max(1, width);
      surface.height = Math.max(1, height);
      surface.back = back;
      var old = surface.context;
      if (!old)
        return;
      // A canvas of the new size, the old one's picture copied on: read back, a canvas would stay slow to
      // draw on for good.
      surface.context = null;
      var context = drawOn(handle);
      if (keep)
        context.drawImage(old.canvas, 0, 0);
    },
    width: function (handle) { return handle ? surfaces[handle].width : page.width; },
    height: function (handle) { return handle ? surfaces[handle].height : page.height; },
    line: function (handle, x1, y1, x2, y2, ratio, colour) {
      var context = drawOn(handle);
      context.setTransform(ratio, 0, 0, ratio, 0, 0);
      context.strokeStyle = css(colour);
      context.lineWidth = 1;
      context.lineCap = "square";
      context.beginPath();
      context.moveTo(x1, y1);
      context.lineTo(x2, y2);
      context.stroke();
      context.setTransform(1, 0, 0, 1, 0, 0);
    },
    fill: function (handle, x, y, width, height, colour) {
      var surface = surfaces[handle];
      if (!surface.context && x <= 0 && y <= 0 && x + width >= surface.width && y + height >= surface.height) {
        surface.back = colour;  // filled whole, it is still one colour all over
        return;
      }
      var context = drawOn(handle);
      fillWith(context, colour);
      context.fillRect(x, y, width, height);
    },
    text: function (handle, text, font, x, baseline, ratio, colour) {
      var context = drawOn(handle);
      context.setTransform(ratio, 0, 0, ratio, 0, 0);
      if (context.lastFont !== font) {
        context.font = font;
        context.lastFont = font;
      }
      fillWith(context, colour);
      context.fillText(text, x, baseline);
      context.setTransform(1, 0, 0, 1, 0, 0);
    },
    measure: function (text, font) {
      measuring.font = font;
      var m = measuring.measureText(text);
      return [m.width, m.fontBoundingBoxAscent, m.fontBoundingBoxDescent, m.actualBoundingBoxLeft,
              m.actualBoundingBoxRight, m.actualBoundingBoxAscent, m.actualBoundingBoxDescent];
    },
    present: function (handle, sourceX, sourceY, x, y, width, height) {
      var surface = surfaces[handle];
      var w = Math.min(width, surface.width - sourceX), h = Math.min(height, surface.height - sourceY);
      if (w <= 0 || h <= 0)
        return;
      if (surface.context) {
        pageContext.drawImage(surface.context.canvas, sourceX, sourceY, w, h, x, y, w, h);
      } else {
        fillWith(pageContext, surface.back);
        pageContext.fillRect(x, y, w, h);
      }
    },
    ratio: function () { return ratio; },
    requestPaint: requestPaint,
    placeButton: function (x, y, width, height, visible) {
      command1.style.left = "calc(" + x + "px * var(--scale))";
      command1.style.top = "calc(" + y + "px * var(--scale))";
      command1.style.width = "calc(" + width + "px * var(--scale))";
      command1.style.height = "calc(" + height + "px * var(--scale))";
      command1.hidden = !visible;
    },
    buttonCaption: function (caption) { command1.textContent = caption; },
    setTimer: function (milliseconds) {
      period = milliseconds;
      restartTimer();
    },
    show: function (caption) {
      document.title = caption;
      document.body.classList.add("playing");
    },
    // What a screen reader says of the game: the score, when it changes.
    said: function (text) { said.textContent = text; },
    // Opens the box; resolves once it is closed, by a key the box's rule lets through or by OK.
    box: function (prompt, title) {
      return new Promise(function (resolve) {
        dialog.querySelector(".title").textContent = title;
        dialog.querySelector(".prompt").textContent = prompt;
        closeBox = function () {
          closeBox = null;
          if (dialog.close)
            dialog.close();
          else
            dialog.removeAttribute("open");
          resolve();
        };
        // Safari before 15.4 has no modal dialog: the box opens all the same, and the page sends it the keys.
        if (dialog.showModal)
          dialog.showModal();
        else
          dialog.setAttribute("open", "");
        placeBox();
        dialog.querySelector("button").focus();
      });
    }
  };
})();
