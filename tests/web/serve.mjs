// Serves a folder on 127.0.0.1 at a port of the system's choosing, as a static web host would: gzipped
// where the browser takes it, and caching as one of the common hosts does.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";
import crypto from "node:crypto";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css", ".svg": "image/svg+xml",
  ".png": "image/png", ".webmanifest": "application/manifest+json", ".txt": "text/plain; charset=utf-8",
  ".wasm": "application/wasm",
};
const COMPRESSED = new Set([".html", ".js", ".css", ".svg", ".webmanifest", ".txt", ".wasm"]);

// How a host tells browsers to cache, by name: whether it sends validators (Last-Modified, ETag) and answers
// conditional requests, and its headers for a file (page: the HTML).
export const CACHING = {
  "no caching headers": { validators: false, headers: () => ({}) },
  "Last-Modified and ETag": { validators: true, headers: () => ({}) },
  "max-age=600 on everything": { validators: true, headers: () => ({ "Cache-Control": "max-age=600" }) },
  "the page revalidated, the rest cached for a day":
    { validators: true, headers: (page) => ({ "Cache-Control": page ? "no-cache" : "max-age=86400" }) },
};

// options: types, the Content-Type by file extension where a host sends another than these; caching, a
// name from CACHING; stall(file), true for a file
// whose download stops half-way and never ends; head, HTML put first in every page's head.
// The server's root can be changed (a new release uploaded), and it logs every request it answers.
const running = new Set();
export function serve(root, options = {}) {
  const { types = {}, caching = "no caching headers" } = options;
  const requests = [];
  const sockets = new Set();
  const server = http.createServer((request, response) => {
    const address = new URL(request.url, "http://127.0.0.1");
    requests.push(address.pathname);
    const base = path.resolve(server.root);
    let file = path.normalize(path.join(base, decodeURIComponent(address.pathname)));
    if (!file.startsWith(base)) {
      response.writeHead(403).end();
      return;
    }
    // A folder's address, with or without its slash, is its page (no redirect, as some hosts do).
    try {
      if (fs.statSync(file).isDirectory())
        file = path.join(file, "index.html");
    } catch { /* no such file: 404 below */ }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      const extension = path.extname(file);
      const headers = { "Content-Type": types[extension] || TYPES[extension] || "application/octet-stream",
                        ...CACHING[caching].headers(extension === ".html") };
      if (CACHING[caching].validators) {
        const tag = `"${crypto.createHash("sha256").update(data).digest("hex").slice(0, 16)}"`;
        const modified = fs.statSync(file).mtime;
        headers.ETag = tag;
        headers["Last-Modified"] = modified.toUTCString();
        if (request.headers["if-none-match"] === tag ||
            (!request.headers["if-none-match"] && request.headers["if-modified-since"] &&
             Math.floor(modified / 1000) <= Math.floor(new Date(request.headers["if-modified-since"]) / 1000))) {
          response.writeHead(304, headers).end();
          return;
        }
      }
      if (options.head && extension === ".html")
        data = Buffer.from(data.toString("utf8").replace("<head>", `<head>${options.head}`));
      if (COMPRESSED.has(extension) && /\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
        data = zlib.gzipSync(data);
        headers["Content-Encoding"] = "gzip";
        headers.Vary = "Accept-Encoding";
      }
      if (options.stall?.(path.basename(file))) {
        response.writeHead(200, { ...headers, "Content-Length": data.length });
        response.write(data.subarray(0, data.length >> 1));
        return;  // the rest never comes
      }
      response.writeHead(200, headers);
      response.end(data);
    });
  });
  server.root = root;
  server.requests = requests;
  let written = 0;  // by the connections closed so far
  server.on("connection", (socket) => {
    sockets.add(socket);
    socket.on("close", () => {
      written += socket.bytesWritten;
      sockets.delete(socket);
    });
  });
  // The bytes sent, headers included, as they went over the wire.
  server.bytesSent = () => [...sockets].reduce((sum, socket) => sum + socket.bytesWritten, written);
  // Gone: no more connections, and those open cut, as a host that went offline.
  server.stop = () => new Promise((resolve) => {
    running.delete(server);
    server.close(() => resolve());
    for (const socket of sockets)
      socket.destroy();
  });
  running.add(server);
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// Every server still up stopped: a test that fails before stopping its own must fail, not keep the run
// open until its time is out.
export const stopEveryServer = () => Promise.all([...running].map((server) => server.stop()));

// As a command: serve.mjs FOLDER [PORT] serves until stopped.
if (import.meta.url === `file://${process.argv[1]}`) {
  const root = path.resolve(process.argv[2] || ".");
  const server = await serve(root);
  if (process.argv[3])
    server.close(), server.listen(Number(process.argv[3]), "127.0.0.1");
  server.on("listening", () => console.log(`http://127.0.0.1:${server.address().port}/`));
  if (!process.argv[3])
    console.log(`http://127.0.0.1:${server.address().port}/`);
}
