// The game's page in a real browser, Debian's Chromium or Firefox ESR, driven as a player would.
import puppeteer from "puppeteer-core";
import path from "node:path";
import { serve, stopEveryServer } from "./serve.mjs";
import { WIDTH, HEIGHT } from "./facts.mjs";

export const BROWSER = process.env.PARUKEMU2_BROWSER || "chromium";
export const PAGE_DIR = path.resolve(process.env.PARUKEMU2_PAGE || "build/web/page");

export async function launch() {
  if (BROWSER === "firefox")
    return puppeteer.launch({ browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true,
                              protocolTimeout: 60000 });
  return puppeteer.launch({
    executablePath: "/usr/bin/chromium", headless: true, protocolTimeout: 60000,
    args: ["--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--no-first-run",
           // The tests drive the page while another has the screen: no timer throttling behind their back.
           "--disable-background-timer-throttling", "--disable-renderer-backgrounding"],
  });
}

// A browser and a server for the page; `open` gives a fresh tab on it.
export async function session() {
  const browser = await launch();
  const server = await serve(PAGE_DIR);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const errors = [];
  return {
    browser, url, errors, server,
    async open(options = {}) {
      const page = options.context ? await options.context.newPage() : await browser.newPage();
      watch(page, options.expectErrors ? [] : errors);  // a page made to fail logs its failure
      if (options.viewport)
        await page.setViewport(options.viewport);
      if (options.before)
        await options.before(page);
      await page.goto(options.url || url);
      return page;
    },
    async close() {
      await browser.close();
      await stopEveryServer();
    },
  };
}

// Every error and warning a page logs, its own uncaught errors too, goes into errors.
function watch(page, errors) {
  page.on("pageerror", (error) => errors.push(error.message));
  page.on("console", (message) => {
    if (["error", "warn", "warning", "assert"].includes(message.type()))
      errors.push(`${message.type()}: ${message.text()}`);
  });
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The page's canvas read back through a copy made for reading: reading the game's own canvas again and
// again would make the browser warn, and slow the game's drawing.
export const READ_CANVAS = `(() => {
  const canvas = document.getElementById("game");
  window.parukemu2Reader ||= document.createElement("canvas").getContext("2d", { willReadFrequently: true });
  const reader = window.parukemu2Reader;
  if (reader.canvas.width !== canvas.width || reader.canvas.height !== canvas.height)
    reader.canvas.width = canvas.width, reader.canvas.height = canvas.height;
  reader.drawImage(canvas, 0, 0);
  return reader;
})()`;

// The game's canvas as the player sees it, in logical pixels (the device pixel at each one's centre).
export async function grab(page) {
  return page.evaluate((read, width, height) => {
    const canvas = document.getElementById("game");
    const data = eval(read).getImageData(0, 0, canvas.width, canvas.height).data;
    const ratio = canvas.width / width, pixels = [];
    for (let y = 0; y < height; ++y)
      for (let x = 0; x < width; ++x) {
        const i = (Math.floor((y + 0.5) * ratio) * canvas.width + Math.floor((x + 0.5) * ratio)) * 4;
        pixels.push((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
      }
    return pixels;
  }, READ_CANVAS, WIDTH, HEIGHT);
}

export async function waitFor(page, done, limit = 5000) {
  const until = Date.now() + limit;
  do {
    const image = await grab(page);
    if (done(image))
      return image;
    await sleep(10);
  } while (Date.now() < until);
  return null;
}
