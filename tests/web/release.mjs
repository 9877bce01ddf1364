// Releases of the page made from the built one, each a program of its own (the same game, other bytes), for
// the tests of a release over a release: made with the build's own script for the service worker.
import fs from "node:fs";
import path from "node:path";
import crypto from "node:crypto";
import { execFileSync } from "node:child_process";

const PROGRAM = /^parukemu2-[0-9a-f]{16}\.wasm$/;
export const programOf = (folder) => fs.readdirSync(folder).find((file) => PROGRAM.test(file));

// A copy of the page in `to`, marked on its <html> and in its program (a custom section, which the program
// does not read), its files dated `days` ago.
export function makeRelease(from, to, mark, days = 30) {
  fs.cpSync(from, to, { recursive: true });
  const old = programOf(to);
  const name = Buffer.from("release"), section = Buffer.concat([Buffer.from([name.length]), name, Buffer.from(mark)]);
  const bytes = Buffer.concat([fs.readFileSync(path.join(to, old)), Buffer.from([0, section.length]), section]);
  const program = `parukemu2-${crypto.createHash("sha256").update(bytes).digest("hex").slice(0, 16)}.wasm`;
  fs.rmSync(path.join(to, old));
  fs.writeFileSync(path.join(to, program), bytes);
  const html = fs.readFileSync(path.join(to, "index.html"), "utf8");
  fs.writeFileSync(path.join(to, "index.html"),
                   html.replaceAll(old, program).replace('<html lang="ja">', `<html lang="ja" data-release="${mark}">`));
  const [cmake, ...worker] = process.env.PARUKEMU2_MAKE_WORKER.split("|");
  execFileSync(cmake, [`-DPAGE=${to}`, ...worker]);
  const when = new Date(Date.now() - days * 86400000);
  for (const file of fs.readdirSync(to))
    fs.utimesSync(path.join(to, file), when, when);
  return { mark, program };
}
