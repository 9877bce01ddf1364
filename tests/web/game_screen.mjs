// Reading the game off its canvas (WIDTH x HEIGHT logical pixels, 0xRRGGBB each), as the desktop tests read
// it off the window.
import { WIDTH, HEIGHT } from "./facts.mjs";

export const WHITE = 0xffffff, LINE_RED = 0xff6464, TITLE_RED = 0xff0000;

export const pixel = (image, x, y) => image[y * WIDTH + x];

export function countPixels(image, [left, top, width, height], test) {
  let count = 0;
  for (let y = top; y < top + height; ++y)
    for (let x = left; x < left + width; ++x)
      count += test(pixel(image, x, y)) ? 1 : 0;
  return count;
}

// The top edge of the whole card face in a column (1..6), -1 when none shows: a face's top and bottom rows
// are solid white, which no digit on the field is.
export function cardTop(image, column) {
  const whiteRow = (y) => countPixels(image, [25 * column, y, 25, 1], (c) => c === WHITE) >= 20;
  for (let y = 0; y + 24 < HEIGHT; ++y)
    if (whiteRow(y) && whiteRow(y + 24))
      return y;
  return -1;
}

export const redTitlePixels = (image) => countPixels(image, [0, 40, WIDTH, 70], (c) => c === TITLE_RED);
export const redLineShows = (image) => countPixels(image, [0, 124, WIDTH, 1], (c) => c === LINE_RED) === WIDTH;

// A card's face, inside its border.
export function face(image, column) {
  const top = cardTop(image, column), out = [];
  for (let y = top + 2; y < top + 23; ++y)
    for (let x = 25 * column + 2; x < 25 * column + 23; ++x)
      out.push(pixel(image, x, y));
  return out.join(",");
}
