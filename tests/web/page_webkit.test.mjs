// The page in Safari's engine (WebKitGTK's MiniBrowser), played as a player would: title, help, play, the
// box and the next game, offline, from disk, and on a screen of twice the density.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import path from "node:path";
import { PAGE_DIR, grab, waitFor } from "./driver.mjs";
import { serve, stopEveryServer } from "./serve.mjs";
import { webkit } from "./webdriver.mjs";
import { programOf } from "./release.mjs";
import { TICK_MS, fallSpeed, fallsMovesAndSwaps, holdX, newPairAtTheTop, startGame } from "./play.mjs";
import { WHITE, LINE_RED, countPixels, redTitlePixels, redLineShows } from "./game_screen.mjs";
import { facts, WIDTH } from "./facts.mjs";

// The driver shows no console: the page records what it logs, from its first script on.
const RECORDER = `<script>(function () {
  var logged = window.parukemu2Logged = [];
  window.addEventListener("error", function (e) { logged.push("error: " + e.message); });
  window.addEventListener("unhandledrejection", function (e) { logged.push("rejection: " + e.reason); });
  ["error", "warn", "assert"].forEach(function (kind) {
    var original = console[kind];
    console[kind] = function () { logged.push(kind + ": " + Array.prototype.join.call(arguments, " ")); return original.apply(console, arguments); };
  });
})();</script>`;
const logged = (page) => page.evaluate(() => window.parukemu2Logged);

let browsers, server, url;
before(async () => {
  browsers = await webkit();
  server = await serve(PAGE_DIR, { head: RECORDER });
  url = `http://127.0.0.1:${server.address().port}/`;
});
after(async () => {
  await browsers.close();
  await stopEveryServer();
});

test("the title, the help screen behind the button, and back; the program asked for once", async () => {
  const page = await browsers.open(url);
  assert.ok(await waitFor(page, (image) => redTitlePixels(image) > 100, 10000), "the title screen shows first");
  assert.equal(await page.title(), facts.caption);
  await page.click("#command1");
  assert.ok(await waitFor(page, (image) => redTitlePixels(image) === 0), "the help screen replaces the title");
  assert.equal(await page.$eval("#command1", (b) => b.textContent), facts.backCaption);
  await page.click("#command1");
  assert.ok(await waitFor(page, (image) => redTitlePixels(image) > 100), "back to the title");
  assert.equal(server.requests.filter((p) => p.endsWith(programOf(PAGE_DIR))).length, 1, "the program asked for once");
  assert.deepEqual(await logged(page), []);
  await page.close();
});

test("play: a pixel a tick, moves, swaps, drops fast; a game to its box, and the next", async () => {
  const page = await browsers.open(url);
  await startGame(page);
  await fallsMovesAndSwaps(page);
  assert.ok(await newPairAtTheTop(page, 2) > 0);
  const letXGo = await holdX(page);
  assert.ok(await fallSpeed(page, 2, 120) > 3 / TICK_MS, "X held drops fast");
  await page.waitForFunction(() => document.getElementById("box").open, { timeout: 60000 });
  await letXGo();
  assert.equal(await page.$eval("#box .title", (p) => p.textContent), "GAME OVER");
  assert.equal(await page.$eval("#box .prompt", (p) => p.textContent), await page.$eval("#said", (p) => p.textContent));
  const open = await grab(page);
  assert.ok(countPixels(open, [0, 124, WIDTH, 1], (c) => c === LINE_RED) > 100, "the game stays drawn under the box");
  await page.keyboard.press("Enter");
  assert.ok(await waitFor(page, (image) => redTitlePixels(image) > 100), "Return closed the box: the title returns");
  await page.keyboard.press(" ");
  const next = await waitFor(page, redLineShows);
  assert.ok(next, "the next key starts a new game");
  assert.equal(countPixels(next, [0, 126, WIDTH, 147], (c) => c === WHITE), 0, "an empty field");
  assert.deepEqual(await logged(page), []);
  await page.close();
});

test("after the first visit it plays with the host gone", async () => {
  const host = await serve(PAGE_DIR);
  const page = await browsers.open(`http://127.0.0.1:${host.address().port}/`);
  await startGame(page);
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    for (let i = 0; i < 100 && (await caches.keys()).length === 0; ++i)
      await new Promise((resolve) => setTimeout(resolve, 50));
  });
  await host.stop();
  await page.reload();
  await startGame(page);
  await page.close();
});

test("opened as a file from its folder, it plays", async () => {
  const page = await browsers.open(`file://${path.join(PAGE_DIR, "index.html")}`);
  await startGame(page);
  await page.close();
});

test("on a screen of twice the density: drawn sharp, the red line two device rows", async () => {
  const dense = await webkit({ scale: 2 });
  try {
    const page = await dense.open(url);
    await startGame(page);
    const device = await page.evaluate(() => {
      const canvas = document.getElementById("game"), c = document.createElement("canvas").getContext("2d");
      c.canvas.width = canvas.width, c.canvas.height = canvas.height;
      c.drawImage(canvas, 0, 0);
      const row = (y) => Array.from(c.getImageData(0, y, canvas.width, 1).data.filter((_, i) => i % 4 === 0));
      return { ratio: devicePixelRatio, width: canvas.width, rows: [247, 248, 249, 250].map(row) };
    });
    assert.deepEqual([device.ratio, device.width], [2, 410]);
    const [above, first, second, below] = device.rows;
    assert.ok(first.every((r) => r === 0xff) && second.every((r) => r === 0xff), "the red line, two device rows");
    assert.ok(above.every((r) => r === 0) && below.every((r) => r === 0), "black either side of it");
    await page.close();
  } finally {
    await dense.close();
  }
});
