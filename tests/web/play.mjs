// Playing the page as a player would, in any of the drivers (puppeteer's pages, webdriver.mjs's): the game's
// fall read off the canvas, X held as a keyboard holds it, a game started.
import assert from "node:assert/strict";
import { READ_CANVAS, grab, waitFor } from "./driver.mjs";
import { WHITE, countPixels, cardTop, redTitlePixels, redLineShows, face } from "./game_screen.mjs";
import { TICK_MS, WIDTH, HEIGHT, facts } from "./facts.mjs";

export { TICK_MS };

// Pixels per millisecond the card in a column falls from near the top, over a second (or over a short
// while, for a fast drop that reaches the floor in a quarter of one). Measured in the page, reading only the
// column, so that the driver's own round trips take no time from the game's timer.
export function fallSpeed(page, column, over = 1000, highest = 80) {
  return page.evaluate(async (column, over, highest, read, width, height) => {
    const canvas = document.getElementById("game"), ratio = canvas.width / width;
    const cardTop = () => {
      const data = eval(read).getImageData(Math.round(25 * column * ratio), 0, Math.round(25 * ratio), canvas.height).data;
      const width = Math.round(25 * ratio);
      const whiteRow = (y) => {
        let white = 0;
        for (let x = 0; x < 25; ++x) {
          const i = (Math.floor((y + 0.5) * ratio) * width + Math.floor((x + 0.5) * ratio)) * 4;
          white += data[i] === 255 && data[i + 1] === 255 && data[i + 2] === 255 ? 1 : 0;
        }
        return white >= 20;
      };
      for (let y = 0; y + 24 < height; ++y)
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
  }, column, over, highest, READ_CANVAS, WIDTH, HEIGHT);
}

// X held as a keyboard holds it: a press, then repeats at the keyboard's rate until let go; every pair
// drops fast. Returns the letting go.
export async function holdX(page) {
  await page.evaluate((keyCode) => {
    const x = (type, repeat) => window.dispatchEvent(new KeyboardEvent(type, { code: "KeyX", key: "x", keyCode, repeat,
                                                                              bubbles: true, cancelable: true }));
    x("keydown", false);
    window.xRepeats = setInterval(() => x("keydown", true), 33);
    window.letXGo = () => { clearInterval(window.xRepeats); x("keyup", false); };
  }, facts.keys.X);
  return () => page.evaluate(() => window.letXGo());
}

// Waits until a new pair shows at the top of a column: X pressed now drops it (a new pair falls at the
// normal step until X is pressed again, as the keyboard's repeats do while X is held).
export const newPairAtTheTop = (page, column) => fallSpeed(page, column, 0, 30);

// Waits, X held, until a card rests in row 3: a few pairs before the game ends. Should X's repeats stop,
// only the first pair drops fast and a game lasts 18 to 74 s (bench/game_length, "X's repeats stopped"):
// the wait is the game's whole length at the normal step, as for the box.
export const nearTheEnd = (page) => waitFor(page, (image) =>
  countPixels(image, [25, 177, 50, 20], (c) => c === WHITE) > 20 && cardTop(image, 1) < 100 && cardTop(image, 2) < 100,
  90000);

export async function startGame(page) {
  assert.ok(await waitFor(page, (image) => redTitlePixels(image) > 100), "the title screen shows first");
  await page.keyboard.press(" ");
  assert.ok(await waitFor(page, redLineShows), "a key hides the title");
}

// In a game just started: the pair falls a pixel a tick, an arrow moves it a column, Z swaps its cards.
export async function fallsMovesAndSwaps(page) {
  const speed = await fallSpeed(page, 1);
  assert.ok(Math.abs(speed - 1 / TICK_MS) < 0.1 / TICK_MS, `one pixel a tick: ${speed} px/ms`);
  await page.keyboard.press("ArrowRight");
  assert.ok(await waitFor(page, (image) => cardTop(image, 1) < 0 && cardTop(image, 2) >= 0 && cardTop(image, 3) >= 0, 1000),
            "the arrow moved the pair one column");
  const before_ = await grab(page);
  await page.keyboard.press("KeyZ");
  assert.ok(await waitFor(page, (image) => cardTop(image, 2) >= 0 &&
                          face(image, 2) === face(before_, 3) && face(image, 3) === face(before_, 2), 1000), "Z swapped the faces");
}
