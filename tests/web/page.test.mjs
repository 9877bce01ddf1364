// The page in a real browser, played as a player would: keys, clicks and touches, the canvas read back.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { BROWSER, PAGE_DIR, session, grab, waitFor, sleep } from "./driver.mjs";
import { serve } from "./serve.mjs";
import { WHITE, LINE_RED, countPixels, cardTop, redTitlePixels, redLineShows, face } from "./game_screen.mjs";

const TICK_MS = 16;
let s;
before(async () => { s = await session(); });
after(async () => { await s.close(); });

const boxOpen = (page) => page.evaluate(() => document.getElementById("box").open);

// Pixels per millisecond the card in a column falls from near the top, over a second (or over a short
// while, for a fast drop that reaches the floor in a quarter of one). Measured in the page, reading only the
// column, so that the driver's own round trips take no time from the game's timer.
function fallSpeed(page, column, over = 1000, highest = 80) {
  return page.evaluate(async (column, over, highest) => {
    const canvas = document.getElementById("game"), ratio = canvas.width / 205;
    const context = canvas.getContext("2d");
    const cardTop = () => {
      const data = context.getImageData(Math.round(25 * column * ratio), 0, Math.round(25 * ratio), canvas.height).data;
      const width = Math.round(25 * ratio);
      const whiteRow = (y) => {
        let white = 0;
        for (let x = 0; x < 25; ++x) {
          const i = (Math.floor((y + 0.5) * ratio) * width + Math.floor((x + 0.5) * ratio)) * 4;
          white += data[i] === 255 && data[i + 1] === 255 && data[i + 2] === 255 ? 1 : 0;
        }
        return white >= 20;
      };
      for (let y = 0; y + 24 < 273; ++y)
        if (whiteRow(y) && whiteRow(y + 24))
          return y;
      return -1;
    };
    const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
    const until = performance.now() + 8000;
    let y0 = cardTop();
    while (!(y0 > 0 && y0 < highest) && performance.now() < until) {
      await frame();
      y0 = cardTop();
    }
    if (!(y0 > 0 && y0 < highest))
      return 0;
    if (over === 0)
      return y0;
    const t0 = performance.now();
    await new Promise((resolve) => setTimeout(resolve, over));
    await frame();
    const y1 = cardTop();
    return (y1 - y0) / (performance.now() - t0);
  }, column, over, highest);
}

// Waits until a new pair shows at the top of a column: X pressed now drops it (a new pair falls at the
// normal step until X is pressed again, as the keyboard's repeats do while X is held).
const newPairAtTheTop = (page, column) => fallSpeed(page, column, 0, 30);

// Waits, X held, until a card rests in row 3: a few pairs before the game ends. The driver's X sends no
// repeats, so only the first pair drops fast and a game lasts 18 to 74 s (bench/game_length, "X's repeats
// stopped"): the wait is the game's whole length at the normal step, as for the box.
const nearTheEnd = (page) => waitFor(page, (image) =>
  countPixels(image, [25, 177, 50, 20], (c) => c === WHITE) > 20 && cardTop(image, 1) < 100 && cardTop(image, 2) < 100,
  90000);

async function startGame(page) {
  assert.ok(await waitFor(page, (image) => redTitlePixels(image) > 100), "the title screen shows first");
  await page.keyboard.press(" ");
  assert.ok(await waitFor(page, redLineShows), "a key hides the title");
}

test("the title screen, named, with its icon, and the help screen behind the button", async () => {
  const page = await s.open();
  const screen = await waitFor(page, (image) => redTitlePixels(image) > 100);
  assert.ok(screen, "the title screen shows first");
  assert.equal(await page.title(), "ぱるけむ2 ver1.10");
  assert.ok(countPixels(screen, [0, 40, 205, 70], (c) => c === WHITE) > 50, "white copy");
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
  assert.deepEqual([page_.hidden, page_.text, page_.x, page_.y, page_.w, page_.h], [false, "遊び方", 143, 199, 57, 25],
                   "the button, a real one, at its place on the title (which lies a pixel up and left)");
  assert.deepEqual([page_.width, page_.height], [205, 273]);
  assert.ok(Math.abs(page_.centre[0] - page_.centre[1]) <= 1, "centred");
  assert.match(page_.icon, /icon\.svg$/);

  await page.click("#command1");
  const help = await waitFor(page, (image) => redTitlePixels(image) === 0);
  assert.ok(help, "the help screen replaces the title");
  assert.ok(countPixels(help, [0, 50, 205, 60], (c) => ((c >> 16) + ((c >> 8) & 255) + (c & 255)) / 3 > 160) > 200, "rules");
  assert.equal(await page.$eval("#command1", (b) => b.textContent), "戻る");
  await page.click("#command1");
  assert.ok(await waitFor(page, (image) => redTitlePixels(image) > 100), "back to the title");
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
  const speed = await fallSpeed(page, 1);
  assert.ok(Math.abs(speed - 1 / TICK_MS) < 0.1 / TICK_MS, `one pixel a tick: ${speed} px/ms`);

  await page.keyboard.press("ArrowRight");
  assert.ok(await waitFor(page, (image) => cardTop(image, 1) < 0 && cardTop(image, 2) >= 0 && cardTop(image, 3) >= 0, 1000),
            "the arrow moved the pair one column");
  const before_ = await grab(page);
  await page.keyboard.press("KeyZ");
  assert.ok(await waitFor(page, (image) => cardTop(image, 2) >= 0 &&
                          face(image, 2) === face(before_, 3) && face(image, 3) === face(before_, 2), 1000), "Z swapped the faces");

  assert.ok(await newPairAtTheTop(page, 2) > 0);
  // Z by its place on the keyboard, whatever the layout writes there (here a Russian one's я).
  const swapped = await grab(page);
  await page.evaluate(() => {
    for (const type of ["keydown", "keyup"])
      window.dispatchEvent(new KeyboardEvent(type, { code: "KeyZ", key: "я", keyCode: 0xdf, bubbles: true, cancelable: true }));
  });
  assert.ok(await waitFor(page, (image) => cardTop(image, 2) >= 0 &&
                          face(image, 2) === face(swapped, 3) && face(image, 3) === face(swapped, 2), 1000),
            "Z under a Russian layout swapped them back");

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
  // Return held from before the game ends until well after the box has opened.
  await page.keyboard.down("KeyX");
  assert.ok(await nearTheEnd(page), "the cards stacked up");
  await page.keyboard.down("Enter");
  await page.waitForFunction(() => document.getElementById("box").open, { timeout: 90000 });
  const box = await page.evaluate(() => {
    const dialog = document.getElementById("box"), at = dialog.getBoundingClientRect();
    const stage = document.getElementById("stage").getBoundingClientRect();
    return { title: dialog.querySelector(".title").textContent, prompt: dialog.querySelector(".prompt").textContent,
             dx: at.x + at.width / 2 - (stage.x + stage.width / 2), dy: at.y + at.height / 2 - (stage.y + stage.height / 2) };
  });
  assert.equal(box.title, "GAME OVER");
  assert.match(box.prompt, /^SCORE \d+$/);
  assert.ok(Math.abs(box.dx) <= 2 && Math.abs(box.dy) <= 2, `the box over the middle of the game: ${box.dx}, ${box.dy}`);

  for (let i = 0; i < 5; ++i) {
    await page.keyboard.down("Enter");  // the held key's repeats
    await sleep(100);
  }
  assert.ok(await boxOpen(page), "the repeats of a Return held since before the box did not close it");
  const open = await grab(page);
  assert.ok(countPixels(open, [0, 124, 205, 1], (c) => c === LINE_RED) > 100, "the game stays drawn under the box");
  await sleep(300);
  assert.deepEqual(await grab(page), open, "no tick runs while the box is open");
  assert.equal(await page.evaluate(() => window.boxesShown), 1, "the game's handler waits in the box: no tick reached it");

  await page.keyboard.up("Enter");
  await page.keyboard.up("KeyX");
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
  assert.equal(countPixels(next, [0, 126, 205, 147], (c) => c === WHITE), 0, "an empty field");
  await page.close();
});

// Each way to close the box a player has besides Return, X held since before the game ended.
for (const [how, close] of [["a click on OK", (page) => page.click("#box button")],
                            ["Escape", (page) => page.keyboard.press("Escape")]]) {
  test(`the box closes with ${how}, and X held through it starts no game`, async () => {
    const page = await s.open();
    await startGame(page);
    await page.keyboard.down("KeyX");
    await page.waitForFunction(() => document.getElementById("box").open, { timeout: 90000 });
    await close(page);
    assert.ok(await waitFor(page, (image) => redTitlePixels(image) > 100), `${how} closed the box`);
    for (let i = 0; i < 4; ++i) {
      await page.keyboard.down("KeyX");
      await sleep(100);
    }
    assert.ok(redTitlePixels(await grab(page)) > 100, "X's repeats started no game");
    await page.keyboard.up("KeyX");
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

for (const ratio of [1, 1.5, 2, 3]) {
  test(`moved to ${ratio} device pixels to the pixel, drawn afresh with edges on whole device pixels`, async () => {
    // Opened at one density and moved to the other, as a window dragged to another screen is.
    const page = await s.open({ viewport: { width: 800, height: 600, deviceScaleFactor: ratio === 1 ? 2 : 1 } });
    await startGame(page);
    // The drivers' density change sends the page no event of its own: a pixel's change of size brings a resize,
    // as a browser's zoom or a move to another screen does.
    await page.setViewport({ width: 801, height: 600, deviceScaleFactor: ratio });
    await page.waitForFunction((r) => document.getElementById("game").width === Math.round(205 * r), { timeout: 5000 }, ratio);
    const device = await page.evaluate((ratio) => {
      const canvas = document.getElementById("game");
      const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
      const row = (y) => { const out = []; for (let x = 0; x < canvas.width; ++x) { const i = (y * canvas.width + x) * 4; out.push((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]); } return out; };
      // The line's logical row 124 spans device rows round(124 r) to round(125 r) - 1.
      const first = Math.round(124 * ratio), last = Math.round(125 * ratio) - 1;
      return { width: canvas.width, height: canvas.height, css: canvas.getBoundingClientRect().width,
               rows: [first - 1, first, last, last + 1].map(row) };
    }, ratio);
    assert.deepEqual([device.width, device.height, device.css], [Math.round(205 * ratio), Math.round(273 * ratio), 205]);
    const [above, first, last, below] = device.rows;
    assert.ok(first.every((c) => c === LINE_RED) && last.every((c) => c === LINE_RED), "the red line, whole and sharp");
    assert.ok(above.every((c) => c === 0) && below.every((c) => c === 0), "black either side of it, no blur");
    assert.ok(redLineShows(await grab(page)), "drawn afresh at the new density, nothing lost");
    await page.close();
  });
}

test("on a phone: the game fills the screen, touch controls of 44 px or more, a tap starts, X held drops",
     { skip: BROWSER === "firefox" && "the driver cannot make Firefox a touch screen" }, async () => {
  const page = await s.open({ viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true } });
  assert.ok(await waitFor(page, (image) => redTitlePixels(image) > 100));
  const layout = await page.evaluate(() => {
    const stage = document.getElementById("stage").getBoundingClientRect();
    const canvas = document.getElementById("game");
    return { stage: [stage.width, stage.bottom], canvas: canvas.width,
             controls: [...document.querySelectorAll("#touch button")].map((b) => { const r = b.getBoundingClientRect(); return [b.textContent, r.width, r.height, r.top]; }) };
  });
  assert.ok(layout.stage[0] >= 300, `scaled up to fit: ${layout.stage[0]} CSS px wide`);
  assert.equal(layout.canvas, Math.round(layout.stage[0] * 3), "sharp: a device pixel for each");
  assert.deepEqual(layout.controls.map((c) => c[0]), ["←", "→", "Z", "X"]);
  for (const [name, width, height, top] of layout.controls) {
    assert.ok(width >= 44 && height >= 44, `${name}: ${width} x ${height}`);
    assert.ok(top >= layout.stage[1] && top + height <= 844, `${name} below the game, on the screen`);
  }
  const canvasBox = await (await page.$("#game")).boundingBox();
  await page.touchscreen.tap(canvasBox.x + 50, canvasBox.y + 50);
  assert.ok(await waitFor(page, redLineShows), "a tap started a game");
  const right = await (await page.$('#touch button[data-key="39"]')).boundingBox();
  await page.touchscreen.tap(right.x + right.width / 2, right.y + right.height / 2);
  assert.ok(await waitFor(page, (image) => cardTop(image, 2) >= 0 && cardTop(image, 3) >= 0 && cardTop(image, 1) < 0, 1500),
            "→ moved the pair");
  const x = await (await page.$('#touch button[data-key="88"]')).boundingBox();
  assert.ok(await newPairAtTheTop(page, 2) > 0);
  await page.touchscreen.touchStart(x.x + x.width / 2, x.y + x.height / 2);
  // A fifth of a second: a card would fall 12 pixels at the normal step, 125 held, short of the floor.
  const fast = await fallSpeed(page, 2, 200);
  await page.touchscreen.touchEnd();
  assert.ok(fast > 2 / TICK_MS, `X held drops fast: ${fast} px/ms`);
  await page.close();
});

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

test("after the first visit it plays with no network", { skip: BROWSER === "firefox" && "the driver cannot take Firefox offline" }, async () => {
  const context = await s.browser.createBrowserContext();
  const page = await s.open({ context });
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  assert.ok(await page.evaluate(() => !!navigator.serviceWorker.controller), "the service worker has the page");
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  // Nothing but the test's own private window keeps it from being installed.
  assert.deepEqual(installabilityErrors.filter((e) => e.errorId !== "in-incognito"), [],
                   "installable: a phone can add it to its home screen");
  await page.setOfflineMode(true);
  await page.reload();
  await startGame(page);
  await context.close();
});

test("a bad environment gets a line on the page, never a blank one", async (t) => {
  await t.test("no WebAssembly", async () => {
    const page = await s.open({ before: (p) => p.evaluateOnNewDocument(() => { delete globalThis.WebAssembly; }) });
    await page.waitForSelector("#trouble:not([hidden])", { timeout: 5000 });
    assert.match(await page.$eval("#trouble", (p) => p.textContent), /WebAssembly/);
    await page.close();
  });
  // The program's WebAssembly, which a page from a server fetches and a page from disk loads as a script.
  for (const [missing, opened] of [["parukemu2.wasm", "from a server"], ["parukemu2-file.js", "from disk"]])
    await t.test(`the game's file ${missing} missing, the page ${opened}`, async () => {
      const folder = fs.mkdtempSync(path.join(os.tmpdir(), "parukemu2-page-"));
      for (const file of fs.readdirSync(PAGE_DIR))
        if (file !== missing && file !== "sw.js")
          fs.copyFileSync(path.join(PAGE_DIR, file), path.join(folder, file));
      const server = opened === "from a server" ? await serve(folder) : null;
      const page = await s.open({ url: server ? `http://127.0.0.1:${server.address().port}/` : `file://${path.join(folder, "index.html")}` });
      await page.waitForSelector("#trouble:not([hidden])", { timeout: 10000 });
      assert.match(await page.$eval("#trouble", (p) => p.textContent), /could not be loaded/);
      await page.close();
      server?.close();
      fs.rmSync(folder, { recursive: true });
    });
  await t.test("JavaScript off", { skip: BROWSER === "firefox" && "the driver cannot turn Firefox's JavaScript off" }, async () => {
    const page = await s.open({ before: (p) => p.setJavaScriptEnabled(false) });
    const shown = await page.$eval("noscript p", (p) => p.getBoundingClientRect().height > 0 && p.textContent);
    assert.match(shown, /JavaScript/);
    await page.close();
  });
});

test("no error on any page", () => {
  assert.deepEqual(s.errors, []);
});
