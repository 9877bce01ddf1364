// Serves a folder on 127.0.0.1 at a port of the system's choosing, as a static web host would.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css", ".svg": "image/svg+xml",
  ".png": "image/png", ".webmanifest": "application/manifest+json", ".txt": "text/plain; charset=utf-8",
  ".wasm": "application/wasm",
};

// types: the Content-Type by file extension where a host sends another than these.
export function serve(root, types = {}) {
  const server = http.createServer((request, response) => {
    const address = new URL(request.url, "http://127.0.0.1");
    let file = path.normalize(path.join(root, decodeURIComponent(address.pathname)));
    if (!file.startsWith(path.resolve(root))) {
      response.writeHead(403).end();
      return;
    }
    if (file.endsWith(path.sep))
      file = path.join(file, "index.html");
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      response.writeHead(200, { "Content-Type": types[path.extname(file)] || TYPES[path.extname(file)] || "application/octet-stream" });
      response.end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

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
