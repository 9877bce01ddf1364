// The page in a real browser, played as a player would: keys, clicks and touches, the canvas read back.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { BROWSER, PAGE_DIR, READ_CANVAS, session, grab, waitFor, sleep } from "./driver.mjs";
import { TICK_MS, fallSpeed, fallsMovesAndSwaps, newPairAtTheTop, nearTheEnd, holdX, startGame } from "./play.mjs";
import { serve, CACHING } from "./serve.mjs";
import { makeRelease, programOf } from "./release.mjs";
import { WHITE, LINE_RED, countPixels, cardTop, redTitlePixels, redLineShows, face } from "./game_screen.mjs";
import { facts, WIDTH, HEIGHT } from "./facts.mjs";

let s;
before(async () => { s = await session(); });
after(async () => { await s.close(); });

const boxOpen = (page) => page.evaluate(() => document.getElementById("box").open);

test("the title screen, named, with its icon, and the help screen behind the button", async () => {
  const program = programOf(PAGE_DIR), asked = () => s.server.requests.filter((p) => p.endsWith(program)).length;
  const askedBefore = asked();
  const page = await s.open();
  const screen = await waitFor(page, (image) => redTitlePixels(image) > 100);
  assert.ok(screen, "the title screen shows first");
  assert.equal(await page.title(), facts.caption);
  assert.ok(countPixels(screen, [0, 40, WIDTH, 70], (c) => c === WHITE) > 50, "white copy");
  assert.ok(countPixels(screen, [5, 139, 200, 22], (c) => c === WHITE) > 50, "prompt");
  assert.ok(!redLineShows(screen));
  const page_ = await page.evaluate(() => {
    const stage = document.getElementById("stage").getBoundingClientRect();
    const button = document.getElementById("command1");
    const at = button.getBoundingClientRect();
    return { hidden: button.hidden, text: button.textContent, x: at.x - stage.x, y: at.y - stage.y, w: at.width, h: at.height,
             icon: document.querySelector("link[rel=icon]").href, width: stage.width, height: stage.height,
             centre: [stage.x + stage.width / 2, innerWidth / 2] };
  });
  const [x, y, w, h] = facts.command1;
  assert.deepEqual([page_.hidden, page_.text, page_.x, page_.y, page_.w, page_.h], [false, facts.helpCaption, x - 1, y - 1, w, h],
                   "the button, a real one, at its place on the title (which lies a pixel up and left)");
  assert.deepEqual([page_.width, page_.height], [WIDTH, HEIGHT]);
  assert.ok(Math.abs(page_.centre[0] - page_.centre[1]) <= 1, "centred");
  assert.match(page_.icon, /icon\.svg$/);

  await page.click("#command1");
  const help = await waitFor(page, (image) => redTitlePixels(image) === 0);
  assert.ok(help, "the help screen replaces the title");
  assert.ok(countPixels(help, [0, 50, WIDTH, 60], (c) => ((c >> 16) + ((c >> 8) & 255) + (c & 255)) / 3 > 160) > 200, "rules");
  assert.equal(await page.$eval("#command1", (b) => b.textContent), facts.backCaption);
  await page.click("#command1");
  assert.ok(await waitFor(page, (image) => redTitlePixels(image) > 100), "back to the title");
  // Once the service worker has kept the files (if the browser runs one here).
  await page.evaluate(() => Promise.race([navigator.serviceWorker.ready, new Promise((resolve) => setTimeout(resolve, 5000))]));
  await sleep(500);
  assert.equal(asked() - askedBefore, 1, "the program asked for once, its service worker's copy included");
  await page.close();
});

test("play: the pair falls a pixel a tick, moves, swaps and drops fast; the arrows scroll nothing", async () => {
  const page = await s.open();
  await page.evaluate(() => {
    window.prevented = [];
    window.addEventListener("keydown", (e) => setTimeout(() => window.prevented.push([e.code, e.defaultPrevented])));
  });
  assert.ok(await waitFor(page, (image) => redTitlePixels(image) > 100));
  // F5 on the title screen: a key like any other to the game, and still the browser's reload.
  const reloads = await page.evaluate(() => {
    const f5 = new KeyboardEvent("keydown", { code: "F5", key: "F5", keyCode: 116, bubbles: true, cancelable: true });
    window.dispatchEvent(f5);
    window.dispatchEvent(new KeyboardEvent("keyup", { code: "F5", key: "F5", keyCode: 116, bubbles: true }));
    return !f5.defaultPrevented;
  });
  assert.ok(reloads, "F5 keeps its browser action");
  assert.ok(await waitFor(page, redLineShows), "and starts a game, as any key does");
  await fallsMovesAndSwaps(page);

  assert.ok(await newPairAtTheTop(page, 2) > 0);
  await page.keyboard.down("KeyX");
  const fast = await fallSpeed(page, 2, 120);
  await page.keyboard.up("KeyX");
  assert.ok(fast > 3 / TICK_MS, `X held drops fast: ${fast} px/ms`);
  // The normal step, perhaps a little quicker if a column cleared meanwhile: the game speeds up with the score.
  const normal = await fallSpeed(page, 2);
  assert.ok(normal > 0.9 / TICK_MS && normal < 1.5 / TICK_MS, `the release restored the normal step: ${normal} px/ms`);

  const prevented = Object.fromEntries(await page.evaluate(() => window.prevented));
  assert.equal(prevented.ArrowRight, true, "the page does not scroll with the arrows");
  assert.equal(prevented.KeyZ, true);
  await page.close();
});

test("a game to its end: the box over it, held keys ignored, and the next game", async () => {
  const page = await s.open();
  await startGame(page);
  await page.evaluate(() => {
    const show = HTMLDialogElement.prototype.showModal;
    window.boxesShown = 0;
    HTMLDialogElement.prototype.showModal = function () { ++window.boxesShown; return show.call(this); };
  });
  assert.match(await page.$eval("#said", (p) => p.textContent), /^SCORE 0$/, "the score as text for a screen reader");
  // Return held from before the game ends until well after the box has opened.
  const letXGo = await holdX(page);
  assert.ok(await nearTheEnd(page), "the cards stacked up");
  await page.keyboard.down("Enter");
  await page.waitForFunction(() => document.getElementById("box").open, { timeout: 90000 });
  const box = await page.evaluate(() => {
    const dialog = document.getElementById("box"), at = dialog.getBoundingClientRect();
    const stage = document.getElementById("stage").getBoundingClientRect();
    const described = document.getElementById(dialog.getAttribute("aria-describedby"));
    return { title: dialog.querySelector(".title").textContent, prompt: dialog.querySelector(".prompt").textContent,
             described: described.textContent, said: document.getElementById("said").textContent,
             dx: at.x + at.width / 2 - (stage.x + stage.width / 2), dy: at.y + at.height / 2 - (stage.y + stage.height / 2) };
  });
  assert.equal(box.title, "GAME OVER");
  assert.match(box.prompt, /^SCORE \d+$/);
  assert.equal(box.described, box.prompt, "a screen reader reads the box's score");
  assert.equal(box.said, box.prompt, "the score as text, as it ended");
  assert.ok(Math.abs(box.dx) <= 2 && Math.abs(box.dy) <= 2, `the box over the middle of the game: ${box.dx}, ${box.dy}`);

  for (let i = 0; i < 5; ++i) {
    await page.keyboard.down("Enter");  // the held key's repeats
    await sleep(100);
  }
  assert.ok(await boxOpen(page), "the repeats of a Return held since before the box did not close it");
  const open = await grab(page);
  assert.ok(countPixels(open, [0, 124, WIDTH, 1], (c) => c === LINE_RED) > 100, "the game stays drawn under the box");
  await sleep(300);
  assert.deepEqual(await grab(page), open, "no tick runs while the box is open");
  assert.equal(await page.evaluate(() => window.boxesShown), 1, "the game's handler waits in the box: no tick reached it");

  await page.keyboard.up("Enter");
  await letXGo();
  await page.keyboard.down("Enter");
  assert.ok(await waitFor(page, (image) => redTitlePixels(image) > 100), "a fresh Return closed the box: the title returns");
  assert.equal(await boxOpen(page), false);
  for (let i = 0; i < 4; ++i) {
    await page.keyboard.down("Enter");
    await sleep(100);
  }
  assert.ok(redTitlePixels(await grab(page)) > 100, "the held Return's repeats started no game");
  await page.keyboard.up("Enter");

  await page.keyboard.press(" ");
  const next = await waitFor(page, redLineShows);
  assert.ok(next, "the next key starts a new game");
  assert.equal(countPixels(next, [0, 126, WIDTH, 147], (c) => c === WHITE), 0, "an empty field");
  await page.close();
});

// Each way to close the box a player has besides Return, X held since before the game ended.
for (const [how, close] of [["a click on OK", (page) => page.click("#box button")],
                            ["Escape", (page) => page.keyboard.press("Escape")]]) {
  test(`the box closes with ${how}, and X held through it starts no game`, async () => {
    const page = await s.open();
    await startGame(page);
    const letXGo = await holdX(page);
    await page.waitForFunction(() => document.getElementById("box").open, { timeout: 90000 });
    await close(page);
    assert.ok(await waitFor(page, (image) => redTitlePixels(image) > 100), `${how} closed the box`);
    await sleep(400);
    assert.ok(redTitlePixels(await grab(page)) > 100, "X's repeats started no game");
    await letXGo();
    await page.close();
  });
}

test("a key held when the page loses the focus is released for the game, and ignored until pressed afresh", async () => {
  const page = await s.open();
  await startGame(page);
  assert.ok(await newPairAtTheTop(page, 1) > 0);
  await page.keyboard.down("KeyX");
  assert.ok(await fallSpeed(page, 1, 120) > 3 / TICK_MS, "X drops fast");
  await page.evaluate(() => window.dispatchEvent(new Event("blur")));
  await page.evaluate(() => window.dispatchEvent(new Event("focus")));
  await page.keyboard.down("KeyX");  // a repeat of the key still held
  const after_ = await fallSpeed(page, 1);
  assert.ok(after_ > 0.9 / TICK_MS && after_ < 1.5 / TICK_MS, `the normal step once the focus went: ${after_} px/ms`);
  await page.keyboard.up("KeyX");
  assert.ok(await newPairAtTheTop(page, 1) > 0);
  await page.keyboard.down("KeyX");
  assert.ok(await fallSpeed(page, 1, 120) > 3 / TICK_MS, "pressed afresh, X drops fast again");
  await page.keyboard.up("KeyX");
  await page.close();
});

test("a hidden page's game waits, and goes on where it was when shown again", async () => {
  const page = await s.open();
  await startGame(page);
  const shown = await waitFor(page, (image) => { const top = cardTop(image, 1); return top > 0 && top < 60; }, 8000);
  assert.ok(shown);
  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => true });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  await sleep(200);  // the frame asked for by the last ticks before it hid
  const top = cardTop(await grab(page), 1);
  await sleep(1000);
  assert.equal(cardTop(await grab(page), 1), top, "no tick while hidden");
  await page.evaluate(() => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => false });
    document.dispatchEvent(new Event("visibilitychange"));
  });
  await sleep(500);
  const later = cardTop(await grab(page), 1);
  assert.ok(later > top + 10 && later < top + 60, `on from where it was: ${top} → ${later}`);
  await page.close();
});

// Below 1: a browser zoomed out (90 % hands the page 0.9, and so do 33 % and 25 % their ratios).
for (const ratio of [0.25, 0.33, 0.9, 1, 1.5, 2, 3]) {
  test(`moved to ${ratio} device pixels to the pixel, drawn afresh with edges on whole device pixels`, async () => {
    // Opened at one density and moved to the other, as a window dragged to another screen is.
    const page = await s.open({ viewport: { width: 800, height: 600, deviceScaleFactor: ratio === 1 ? 2 : 1 } });
    await startGame(page);
    // The drivers' density change sends the page no event of its own: a pixel's change of size brings a resize,
    // as a browser's zoom or a move to another screen does.
    await page.setViewport({ width: 801, height: 600, deviceScaleFactor: ratio });
    // The browser hands the page its ratio as a float (0.9 as 0.8999…).
    await page.waitForFunction((width) => document.getElementById("game").width === Math.round(width * devicePixelRatio),
                               { timeout: 5000 }, WIDTH);
    const device = await page.evaluate((read) => {
      const canvas = document.getElementById("game"), ratio = devicePixelRatio;
      const data = eval(read).getImageData(0, 0, canvas.width, canvas.height).data;
      const row = (y) => { const out = []; for (let x = 0; x < canvas.width; ++x) { const i = (y * canvas.width + x) * 4; out.push((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]); } return out; };
      // The line's logical row 124 spans device rows round(124 r) to round(125 r) - 1, and one at least.
      const first = Math.round(124 * ratio), last = Math.max(first, Math.round(125 * ratio) - 1);
      return { width: canvas.width, height: canvas.height, css: canvas.getBoundingClientRect().width,
               ratio, rows: [first - 1, first, last, last + 1].map(row) };
    }, READ_CANVAS);
    assert.ok(Math.abs(device.ratio - ratio) < 1e-6);
    assert.deepEqual([device.width, device.height, device.css],
                     [Math.round(WIDTH * device.ratio), Math.round(HEIGHT * device.ratio), WIDTH]);
    const [above, first, last, below] = device.rows;
    assert.ok(first.every((c) => c === LINE_RED) && last.every((c) => c === LINE_RED), "the red line, whole and sharp");
    assert.ok(above.every((c) => c === 0) && below.every((c) => c === 0), "black either side of it, no blur");
    if (ratio >= 1)  // below 1 a logical pixel's centre may fall on a neighbour's device pixel
      assert.ok(redLineShows(await grab(page)), "drawn afresh at the new density, nothing lost");
    await page.close();
  });
}

const touchOnly = { skip: BROWSER === "firefox" && "the driver cannot make Firefox a touch screen" };
const touchScreen = (width, height, deviceScaleFactor) => ({ width, height, deviceScaleFactor, isMobile: true, hasTouch: true });

// Where the page lays the game out, in CSS pixels: the game, its button, the touch controls.
const layoutOf = (page) => page.evaluate(() => {
  const box = (element) => { const r = element.getBoundingClientRect(); return { x: r.x, y: r.y, w: r.width, h: r.height }; };
  return { stage: box(document.getElementById("stage")), button: box(document.getElementById("command1")),
           canvas: document.getElementById("game").width, view: [innerWidth, innerHeight],
           controls: [...document.querySelectorAll("#touch button")].map((b) => ({ name: b.textContent, ...box(b) })) };
});
const overlap = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;

for (const [device, viewport] of [["a phone", touchScreen(390, 844, 3)], ["a small phone", touchScreen(320, 568, 2)],
                                  ["a small phone on its side", touchScreen(568, 320, 2)], ["a tablet", touchScreen(1024, 1366, 2)]]) {
  test(`on ${device}: the game scaled to fit beside touch controls of 44 px or more, the button where the title has it`, touchOnly, async () => {
    const page = await s.open({ viewport });
    assert.ok(await waitFor(page, (image) => redTitlePixels(image) > 100));
    for (const screen of ["title", "help"]) {
      const at = await layoutOf(page);
      const scale = at.stage.w / WIDTH;
      assert.ok(scale >= 1, `${screen}: scaled up to fit: ${at.stage.w} CSS px wide`);
      assert.ok(at.stage.x >= 0 && at.stage.y >= 0 && at.stage.x + at.stage.w <= at.view[0] && at.stage.y + at.stage.h <= at.view[1],
                `${screen}: the game on the screen: ${JSON.stringify(at.stage)} in ${at.view}`);
      assert.equal(at.canvas, Math.round(at.stage.w * viewport.deviceScaleFactor), "sharp: a device pixel for each");
      // The title's button lies at (143, 199), 57 x 25, of the game's pixels.
      const button = [at.button.x - at.stage.x, at.button.y - at.stage.y, at.button.w, at.button.h];
      const expected = [143, 199, 57, 25].map((v) => v * scale);
      assert.ok(button.every((v, i) => Math.abs(v - expected[i]) <= 1), `${screen}: the button at ${button}, not ${expected}`);
      assert.deepEqual(at.controls.map((c) => c.name), ["←", "→", "Z", "X"]);
      for (const control of at.controls) {
        assert.ok(control.w >= 44 && control.h >= 44, `${control.name}: ${control.w} x ${control.h}`);
        assert.ok(!overlap(control, at.stage) && control.x >= 0 && control.y >= 0 &&
                  control.x + control.w <= at.view[0] && control.y + control.h <= at.view[1], `${control.name} beside the game, on the screen`);
      }
      if (screen === "title") {
        await page.tap("#command1");
        assert.ok(await waitFor(page, (image) => redTitlePixels(image) === 0), "the help screen");
      }
    }
    await page.close();
  });
}

// The box on a touch screen: over the game's middle, at the game's scale.
const boxLayout = (page) => page.evaluate((width) => {
  const dialog = document.getElementById("box"), at = dialog.getBoundingClientRect();
  const stage = document.getElementById("stage").getBoundingClientRect(), ok = dialog.querySelector("button").getBoundingClientRect();
  return { dx: at.x + at.width / 2 - (stage.x + stage.width / 2), dy: at.y + at.height / 2 - (stage.y + stage.height / 2),
           ok: [ok.width, ok.height], font: parseFloat(getComputedStyle(dialog).fontSize), scale: stage.width / width };
}, WIDTH);

test("on a phone: a tap starts, a finger kept on → or X acts as a held key, and the box fits the game", touchOnly, async () => {
  const page = await s.open({ viewport: touchScreen(390, 844, 3) });
  assert.ok(await waitFor(page, (image) => redTitlePixels(image) > 100));
  const canvasBox = await (await page.$("#game")).boundingBox();
  await page.touchscreen.tap(canvasBox.x + 50, canvasBox.y + 50);
  assert.ok(await waitFor(page, redLineShows), "a tap started a game");
  const centre = async (key) => {
    const at = await (await page.$(`#touch button[data-key="${key}"]`)).boundingBox();
    return [at.x + at.width / 2, at.y + at.height / 2];
  };
  await page.touchscreen.tap(...await centre(facts.keys.Right));
  assert.ok(await waitFor(page, (image) => cardTop(image, 2) >= 0 && cardTop(image, 3) >= 0 && cardTop(image, 1) < 0, 1500),
            "→ tapped moved the pair a column");
  await page.touchscreen.touchStart(...await centre(facts.keys.Right));
  assert.ok(await waitFor(page, (image) => cardTop(image, 5) >= 0 && cardTop(image, 6) >= 0, 2500),
            "→ held went on to the wall, as a held key's repeats do");
  await page.touchscreen.touchEnd();
  // A game at the normal step lasts 18 s at least (bench/game_length); X held drops every pair fast.
  await page.touchscreen.touchStart(...await centre(facts.keys.X));
  await page.waitForFunction(() => document.getElementById("box").open, { timeout: 15000 });
  const box = await boxLayout(page);
  await page.touchscreen.touchEnd();
  assert.ok(Math.abs(box.dx) <= 2 && Math.abs(box.dy) <= 2, `the box over the middle of the game: ${box.dx}, ${box.dy}`);
  assert.ok(box.ok[0] >= 44 && box.ok[1] >= 44, `OK of 44 px or more: ${box.ok}`);
  assert.ok(Math.abs(box.font - 13 * box.scale) < 0.5, `its text at the game's scale: ${box.font} px`);
  await page.tap("#box button");
  assert.ok(await waitFor(page, (image) => redTitlePixels(image) > 100), "OK closed it");
  await page.close();
});

test("in a browser without a modal dialog or the newer media queries (Safari before 15.4 and 14), a game to its box and the next", async () => {
  const page = await s.open({ before: (p) => p.evaluateOnNewDocument(() => {
    delete HTMLDialogElement.prototype.showModal;
    delete MediaQueryList.prototype.addEventListener;
    delete MediaQueryList.prototype.removeEventListener;
  }) });
  await startGame(page);
  const letXGo = await holdX(page);
  await page.waitForFunction(() => document.getElementById("box").open, { timeout: 90000 });
  await letXGo();
  const box = await boxLayout(page);
  assert.ok(Math.abs(box.dx) <= 2 && Math.abs(box.dy) <= 2, `the box over the middle of the game: ${box.dx}, ${box.dy}`);
  await page.keyboard.press("Enter");
  assert.ok(await waitFor(page, (image) => redTitlePixels(image) > 100), "Return closed it");
  await page.keyboard.press(" ");
  assert.ok(await waitFor(page, redLineShows), "the next game");
  await page.close();
});

test("a window smaller than the game keeps every part of it in reach", async () => {
  for (const [width, height] of [[600, 220], [150, 600]]) {
    const page = await s.open({ viewport: { width, height } });
    assert.ok(await waitFor(page, (image) => redTitlePixels(image) > 100));
    const reach = await page.evaluate(() => {
      const stage = () => document.getElementById("stage").getBoundingClientRect();
      scrollTo(0, 0);
      const start = stage();
      scrollTo(1e6, 1e6);
      const end = stage();
      return { start: [start.left, start.top], end: [end.right - innerWidth, end.bottom - innerHeight] };
    });
    assert.ok(reach.start.every((v) => v >= 0), `${width} x ${height}: its top and left edge in reach: ${reach.start}`);
    assert.ok(reach.end.every((v) => v <= 1), `${width} x ${height}: its bottom and right edge in reach: ${reach.end}`);
    await page.close();
  }
});

// A letter key by the letter the layout writes on it where that is a Latin letter, by its place where it is
// none: as the Linux and Windows builds read them.
for (const [layout, code, key, swaps] of [["German Z", "KeyY", "z", true], ["German Y", "KeyZ", "y", false],
                                          ["French Z", "KeyW", "z", true], ["French W", "KeyZ", "w", false],
                                          ["Russian я", "KeyZ", "я", true]]) {
  test(`${layout}: ${swaps ? "swaps" : "does not swap"}, by the letter the layout writes on the key, by its place where it has no Latin letter`, async () => {
    const page = await s.open();
    let before_;
    do {  // a pair of two like cards shows no swap: another game
      await page.reload();
      await startGame(page);
      assert.ok(await newPairAtTheTop(page, 1) > 0);
      before_ = await grab(page);
    } while (face(before_, 1) === face(before_, 2));
    await page.evaluate((code, key) => {
      for (const type of ["keydown", "keyup"])
        window.dispatchEvent(new KeyboardEvent(type, { code, key, keyCode: 0, bubbles: true, cancelable: true }));
    }, code, key);
    const swapped = (image) => cardTop(image, 1) >= 0 && face(image, 1) === face(before_, 2) && face(image, 2) === face(before_, 1);
    if (swaps) {
      assert.ok(await waitFor(page, swapped, 1000), `${layout} swapped the cards`);
    } else {
      await sleep(300);
      assert.ok(!swapped(await grab(page)), `${layout} did not swap them`);
    }
    await page.close();
  });
}

test("opened as a file from its folder, it plays", async () => {
  const page = await s.open({ url: `file://${path.join(PAGE_DIR, "index.html")}` });
  await startGame(page);
  await page.close();
});

test("from a host that sends the WebAssembly as a plain file, it plays", async () => {
  const server = await serve(PAGE_DIR, { ".wasm": "application/octet-stream" });
  const page = await s.open({ url: `http://127.0.0.1:${server.address().port}/` });
  await startGame(page);
  await page.close();
  server.close();
});

// A fresh browser profile of its own, as a player's browser: its own HTTP cache, service workers and caches.
async function player() {
  const context = await s.browser.createBrowserContext();
  return { context, visit: (url) => s.open({ context, url }), close: () => context.close() };
}
const temporary = () => fs.mkdtempSync(path.join(os.tmpdir(), "parukemu2-page-"));
// The worker has the page once it claims it, a moment after it is ready: the claim ends its activation.
const workerReady = (page) => page.evaluate(() => navigator.serviceWorker.controller ? true : new Promise((resolve) => {
  navigator.serviceWorker.addEventListener("controllerchange", () => resolve(true), { once: true });
  setTimeout(() => resolve(!!navigator.serviceWorker.controller), 10000);
}));
// Which release the page is, and which program it asked for (from the host or from the worker).
const releaseOf = (page) => page.evaluate(() => ({
  page: document.documentElement.dataset.release,
  programs: performance.getEntriesByType("resource").map((e) => new URL(e.name).pathname.split("/").pop()).filter((n) => n.endsWith(".wasm")),
}));
// The worker has kept one release, whole: the page, the manifest, three icons and the program.
const oneReleaseKept = (page) => page.waitForFunction(async () => {
  const names = await caches.keys();
  return names.length === 1 && (await (await caches.open(names[0])).keys()).length === 6;
}, { timeout: 10000 });
const swOnly = { skip: BROWSER === "firefox" && "run in Chromium (and the worker in WebKit): each player a browser context of its own, and CDP" };

for (const caching of Object.keys(CACHING)) {
  test(`a new release reaches a returning player by the second load, from a host with ${caching}`, swOnly, async () => {
    const folder = temporary(), live = path.join(folder, "live");
    const a = makeRelease(PAGE_DIR, path.join(folder, "a"), "A"), b = makeRelease(PAGE_DIR, path.join(folder, "b"), "B", 1);
    fs.cpSync(path.join(folder, "a"), live, { recursive: true, preserveTimestamps: true });
    const server = await serve(live, { caching });
    const url = `http://127.0.0.1:${server.address().port}/`;
    const who = await player();
    let page = await who.visit(url);
    await startGame(page);
    await workerReady(page);
    assert.deepEqual(await releaseOf(page), { page: "A", programs: [a.program] });
    await oneReleaseKept(page);
    const asked = {};
    for (const file of server.requests)
      asked[file] = (asked[file] || 0) + 1;
    assert.deepEqual(Object.entries(asked).filter(([, n]) => n > 1), [], "the first visit asks for each file once");
    assert.ok(!asked["/index.html"], "the page is asked for by its folder's address alone");

    // Release B replaces A on the host, as an upload does.
    fs.rmSync(live, { recursive: true });
    fs.cpSync(path.join(folder, "b"), live, { recursive: true, preserveTimestamps: true });
    const kept = await page.evaluate(async () => (await caches.keys())[0]);
    const seen = [];
    for (let load = 0; load < 2; ++load) {
      await page.close();
      page = await who.visit(url);
      await startGame(page);
      const release = await releaseOf(page);
      seen.push(release.page);
      assert.deepEqual(release.programs, [release.page === "A" ? a.program : b.program], "the page's own release's program");
      // The browser looks for a new worker as the page loads; it keeps the new release's files, and then
      // takes the place of the old one, whose files it drops.
      if (load === 0)
        await page.waitForFunction(async (kept) => { const names = await caches.keys(); return names.length === 1 && names[0] !== kept; },
                                   { timeout: 10000 }, kept);
    }
    assert.equal(seen[1], "B", `the second load plays the new release: ${seen}`);
    await page.waitForFunction(async () => (await caches.keys()).length === 1, { timeout: 10000 });
    await who.close();
    await server.stop();
    fs.rmSync(folder, { recursive: true });
  });
}

// The host gone, its connections refused: what the player has kept must play, its program included.
test("after the first visit it plays with the host gone, and installs", swOnly, async () => {
  const server = await serve(PAGE_DIR);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const who = await player();
  const page = await who.visit(url);
  await startGame(page);
  assert.ok(await workerReady(page), "the service worker has the page");
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  // Nothing but the test's own private window keeps it from being installed.
  assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== "in-incognito"), [],
                   "installable: a phone can add it to its home screen");
  await server.stop();
  await page.reload();
  await startGame(page);
  await who.close();
});

test("two copies of the game on one site each keep their own files, and play with the host gone", swOnly, async () => {
  const folder = temporary();
  makeRelease(PAGE_DIR, path.join(folder, "p2"), "A");
  makeRelease(PAGE_DIR, path.join(folder, "p2-beta"), "B");
  const server = await serve(folder);
  const who = await player();
  const pages = {};
  for (const copy of ["p2", "p2-beta"]) {
    pages[copy] = await who.visit(`http://127.0.0.1:${server.address().port}/${copy}/`);
    await pages[copy].bringToFront();
    await startGame(pages[copy]);
    await workerReady(pages[copy]);
  }
  await pages["p2-beta"].waitForFunction(async () => (await caches.keys()).length === 2, { timeout: 10000 });
  await server.stop();
  for (const [copy, page] of Object.entries(pages)) {
    await page.bringToFront();  // the keys go to the tab in front
    await page.reload();
    await startGame(page);
    assert.equal((await releaseOf(page)).page, copy === "p2" ? "A" : "B", `${copy} plays its own release`);
  }
  await who.close();
  fs.rmSync(folder, { recursive: true });
});

test("files the browser dropped are kept again on the next visit, which then plays with the host gone", swOnly, async () => {
  const server = await serve(PAGE_DIR);
  const who = await player();
  const page = await who.visit(`http://127.0.0.1:${server.address().port}/`);
  await startGame(page);
  await workerReady(page);
  await page.evaluate(async () => { for (const name of await caches.keys()) await caches.delete(name); });
  await page.reload();
  await startGame(page);
  await oneReleaseKept(page);
  await server.stop();
  await page.reload();
  await startGame(page);
  await who.close();
});

test("the address without its folder's slash plays", async () => {
  const folder = temporary();
  fs.cpSync(PAGE_DIR, path.join(folder, "p2"), { recursive: true });
  const server = await serve(folder);
  const page = await s.open({ url: `http://127.0.0.1:${server.address().port}/p2` });
  await startGame(page);
  assert.equal(new URL(page.url()).pathname, "/p2/");
  await page.close();
  await server.stop();
  fs.rmSync(folder, { recursive: true });
});

test("while the program downloads: the game's frame and a line; a download that stalls offers to try again", async () => {
  let stalling = true;
  const server = await serve(PAGE_DIR, { stall: (file) => stalling && file.endsWith(".wasm") });
  const page = await s.open({ url: `http://127.0.0.1:${server.address().port}/` });
  const shown = await page.evaluate(() => {
    const stage = document.getElementById("stage").getBoundingClientRect(), line = document.getElementById("loading");
    return { stage: [stage.width, stage.height], line: line.innerText, visible: line.getBoundingClientRect().height > 0 };
  });
  assert.deepEqual(shown.stage, [WIDTH, HEIGHT], "the game's frame");
  assert.ok(shown.visible && /読み込み中/.test(shown.line) && /Loading/.test(shown.line), `a loading line: ${shown.line}`);
  await page.waitForSelector("#loading .slow:not([hidden]) button", { visible: true, timeout: 20000 });
  stalling = false;
  await page.click("#loading .slow button");
  await startGame(page);
  await page.close();
  await server.stop();
});

test("a bad environment gets a line on the page, never a blank one", async (t) => {
  await t.test("no WebAssembly", async () => {
    const page = await s.open({ before: (p) => p.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; }) });
    await page.waitForSelector("#trouble:not([hidden])", { timeout: 5000 });
    assert.match(await page.$eval("#trouble", (p) => p.textContent), /WebAssembly/);
    await page.close();
  });
  // The program's WebAssembly, which a page from a server fetches and a page from disk loads as a script.
  for (const [missing, opened] of [[programOf(PAGE_DIR), "from a server"], ["parukemu2-file.js", "from disk"]])
    await t.test(`the game's file ${missing} missing, the page ${opened}`, async () => {
      const folder = temporary();
      for (const file of fs.readdirSync(PAGE_DIR))
        if (file !== missing && file !== "sw.js")
          fs.copyFileSync(path.join(PAGE_DIR, file), path.join(folder, file));
      const server = opened === "from a server" ? await serve(folder) : null;
      const page = await s.open({ url: server ? `http://127.0.0.1:${server.address().port}/` : `file://${path.join(folder, "index.html")}`,
                                  expectErrors: true });
      await page.waitForSelector("#trouble:not([hidden])", { timeout: 10000 });
      assert.match(await page.$eval("#trouble", (p) => p.textContent), /could not be loaded/);
      await page.close();
      server?.close();
      fs.rmSync(folder, { recursive: true });
    });
  await t.test("a browser too old for the page", async () => {
    const page = await s.open({ before: (p) => p.evaluateOnNewDocument(() => { delete TextMetrics.prototype.fontBoundingBoxAscent; }) });
    await page.waitForSelector("#trouble:not([hidden])", { timeout: 5000 });
    assert.match(await page.$eval("#trouble", (p) => p.textContent), /too old/);
    await page.close();
  });
  await t.test("JavaScript off", { skip: BROWSER === "firefox" && "the driver cannot turn Firefox's JavaScript off" }, async () => {
    const page = await s.open({ before: (p) => p.setJavaScriptEnabled(false) });
    const shown = await page.$eval("noscript p", (p) => p.getBoundingClientRect().height > 0 && p.textContent);
    assert.match(shown, /JavaScript/);
    await page.close();
  });
});

test("no error or warning on any page", () => {
  assert.deepEqual(s.errors, []);
});
