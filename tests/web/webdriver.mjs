// A small W3C WebDriver client for WebKitGTK's MiniBrowser (Safari's engine), driven by WebKitWebDriver
// under an Xvfb of its own; a page of it answers the few calls the page's tests make of a page.
import { spawn } from "node:child_process";
import net from "node:net";
import { sleep } from "./driver.mjs";

const MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";

function freePort() {
  return new Promise((resolve) => {
    const probe = net.createServer().listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// An X server of its own: the display's number, as it reports it.
function startX() {
  const x = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                  { stdio: ["ignore", "ignore", "ignore", "pipe"] });
  return new Promise((resolve, reject) => {
    let text = "";
    x.stdio[3].on("data", (data) => {
      text += data;
      if (text.includes("\n"))
        resolve({ process: x, display: `:${text.trim()}` });
    });
    x.on("exit", () => reject(new Error("Xvfb did not start")));
  });
}

// The driver, the X server and the browsers it starts; `scale` is GDK's (the page's devicePixelRatio).
export async function webkit({ scale = 1 } = {}) {
  const x = await startX();
  const port = await freePort();
  const env = { ...process.env, DISPLAY: x.display, NO_AT_BRIDGE: "1", GDK_SCALE: String(scale), GDK_DPI_SCALE: "1" };
  const driver = spawn("WebKitWebDriver", [`--port=${port}`], { env, stdio: "ignore" });
  const base = `http://127.0.0.1:${port}`;
  async function call(method, path, body) {
    const response = await fetch(base + path, { method, headers: { "Content-Type": "application/json" },
                                                body: body === undefined ? undefined : JSON.stringify(body) });
    const answer = await response.json();
    if (!response.ok)
      throw new Error(`${method} ${path}: ${answer.value?.error} ${answer.value?.message}`);
    return answer.value;
  }
  for (let tries = 0; ; ++tries) {
    try {
      await call("GET", "/status");
      break;
    } catch (error) {
      if (tries > 100)
        throw error;
      await sleep(100);
    }
  }
  let current = null;  // the driver runs one browser at a time
  return {
    // A browser of its own, with a fresh profile, on a page; the one before it closed.
    async open(url) {
      if (current)
        await current.close().catch(() => {});
      const { sessionId } = await call("POST", "/session", { capabilities: { alwaysMatch: {
        "webkitgtk:browserOptions": { binary: MINIBROWSER, args: ["--automation"] } } } });
      const session = (method, path, body) => call(method, `/session/${sessionId}${path}`, body);
      const page = webPage(session);
      current = page;
      await page.goto(url);
      return page;
    },
    async close() {
      if (current)
        await current.close().catch(() => {});
      driver.kill();
      x.process.kill();
    },
  };
}

// WebDriver's names for the keys the tests press.
const KEYS = { Enter: "\uE007", Escape: "\uE00C", ArrowLeft: "\uE012", ArrowRight: "\uE014", " ": " ", KeyX: "x", KeyZ: "z" };

function webPage(session) {
  const keys = (...actions) => session("POST", "/actions", { actions: [{ type: "key", id: "keyboard", actions }] });
  const page = {
    goto: (url) => session("POST", "/url", { url }),
    url: () => session("GET", "/url"),
    title: () => session("GET", "/title"),
    reload: () => session("POST", "/refresh", {}),
    // fn runs in the page, awaited there when it gives a promise.
    evaluate: (fn, ...args) => session("POST", "/execute/async", {
      script: `const done = arguments[arguments.length - 1];
               Promise.resolve((${fn}).apply(null, Array.prototype.slice.call(arguments, 0, -1)))
                 .then((value) => done({ value }), (error) => done({ error: String(error) }));`,
      args }).then((answer) => {
      if (answer.error)
        throw new Error(answer.error);
      return answer.value;
    }),
    $eval: (selector, fn) => page.evaluate(`(selector) => (${fn})(document.querySelector(selector))`, selector),
    async waitForFunction(fn, { timeout = 5000 } = {}, ...args) {
      const until = Date.now() + timeout;
      while (Date.now() < until) {
        if (await page.evaluate(fn, ...args))
          return true;
        await sleep(50);
      }
      throw new Error(`waited ${timeout} ms for ${fn}`);
    },
    async click(selector) {
      const element = await session("POST", "/element", { using: "css selector", value: selector });
      await session("POST", `/element/${Object.values(element)[0]}/click`, {});
    },
    keyboard: {
      down: (key) => keys({ type: "keyDown", value: KEYS[key] }),
      up: (key) => keys({ type: "keyUp", value: KEYS[key] }),
      press: (key) => keys({ type: "keyDown", value: KEYS[key] }, { type: "keyUp", value: KEYS[key] }),
    },
    close: () => { page.close = () => Promise.resolve(); return session("DELETE", ""); },
  };
  return page;
}
