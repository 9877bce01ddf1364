// The page's files as they ship: the face renamed as its licence asks and holding every character the game
// draws, the licence beside it, and a service worker that keeps every file the page loads.
import { test } from "node:test";
import assert from "node:assert/strict";
import crypto from "node:crypto";
import fs from "node:fs";
import { programOf } from "./release.mjs";
import path from "node:path";
import { facts } from "./facts.mjs";

const PAGE = process.env.PARUKEMU2_PAGE;
const FACE = process.env.PARUKEMU2_FACE;

function tables(font) {
  const count = font.readUInt16BE(4), out = {};
  for (let i = 0; i < count; ++i) {
    const at = 12 + 16 * i;
    out[font.toString("latin1", at, at + 4)] = font.readUInt32BE(at + 8);
  }
  return out;
}

function names(font) {
  const at = tables(font).name, count = font.readUInt16BE(at + 2), strings = at + font.readUInt16BE(at + 4), out = [];
  for (let i = 0; i < count; ++i) {
    const record = at + 6 + 12 * i;
    const [platform, id, length, offset] = [0, 6, 8, 10].map((o) => font.readUInt16BE(record + o));
    const bytes = font.subarray(strings + offset, strings + offset + length);
    out.push([id, platform === 3 ? Buffer.from(bytes).swap16().toString("utf16le") : bytes.toString("latin1")]);
  }
  return out;
}

// The characters a format 4 or 12 character map holds.
function characters(font) {
  const cmap = tables(font).cmap, count = font.readUInt16BE(cmap + 2), out = new Set();
  for (let i = 0; i < count; ++i) {
    const sub = cmap + font.readUInt32BE(cmap + 4 + 8 * i + 4), format = font.readUInt16BE(sub);
    if (format === 4) {
      const segments = font.readUInt16BE(sub + 6) / 2;
      for (let s = 0; s < segments; ++s) {
        const end = font.readUInt16BE(sub + 14 + 2 * s), start = font.readUInt16BE(sub + 16 + 2 * segments + 2 * s);
        for (let c = start; c <= end && c !== 0xffff; ++c)
          out.add(c);
      }
    } else if (format === 12) {
      const groups = font.readUInt32BE(sub + 12);
      for (let g = 0; g < groups; ++g)
        for (let c = font.readUInt32BE(sub + 16 + 12 * g); c <= font.readUInt32BE(sub + 20 + 12 * g); ++c)
          out.add(c);
    }
  }
  return out;
}

test("the face carries a name of its own, not IPA's, as the IPA Font Licence asks of a derived font", () => {
  const font = fs.readFileSync(FACE);
  const named = names(font);
  assert.ok(named.some(([id, text]) => id === 1 && text === "Parukemu2 Gothic"), JSON.stringify(named));
  for (const [id, text] of named)
    if (id !== 0)  // the copyright line names its holder
      assert.doesNotMatch(text, /IPA/i, `name ${id}: ${text}`);
  const face = fs.readFileSync(path.join(PAGE, "index.html"), "utf8").match(/@font-face\s*{[^}]*}/)[0];
  assert.ok(face.includes(font.toString("base64")), "the page carries this very face");
  assert.match(face, /font-family: "Parukemu2 Gothic"/);
});

test("the face holds every character the game draws", () => {
  const held = characters(fs.readFileSync(FACE));
  const texts = [facts.caption, "ぱるけむ２", facts.helpCaption, facts.backCaption, "操作方法", "GAME OVER", "SCORE 1234567890", "OK",
                 "「←」「→」で左右に移動", "「ｚ」で左右の数を交換", "「ｘ」で急降下", "上の線を越えるとゲ-ムオ-バ-です。",
                 "push any key to start", "(c) 2026 ぱるけむ2 project"];
  for (const text of texts)
    for (const character of text)
      assert.ok(held.has(character.codePointAt(0)), `${character} of ${text}`);
  for (let c = 0x20; c < 0x7f; ++c)
    assert.ok(held.has(c), `ASCII ${c}`);
});

test("the IPA licence ships beside it, whole, and the read-me says what the face is", () => {
  const licence = fs.readFileSync(path.join(PAGE, "IPA_Font_License.txt"), "utf8");
  assert.match(licence, /^IPAフォントライセンスv1\.0\n/);
  assert.match(licence, /2\.This Agreement shall be construed under the laws of Japan\.\n$/);
  assert.doesNotMatch(licence, /^\.$/m, "as IPA wrote it, without the copyright file's markers");
  assert.match(licence, /^IPA Font License Agreement v1\.0$/m, "the English text after the Japanese");
  assert.match(fs.readFileSync(path.join(PAGE, "FONTS.txt"), "utf8"), /derived program of IPA P Gothic/);
});

test("the service worker keeps every file the page loads, by its hash", () => {
  const sw = fs.readFileSync(path.join(PAGE, "sw.js"), "utf8");
  const kept = JSON.parse(sw.match(/var FILES = ({.*});/)[1]);
  const html = fs.readFileSync(path.join(PAGE, "index.html"), "utf8");
  // What the page names: in its markup, and in its first script (the program, the manifest).
  const loaded = [...html.matchAll(/(?:href|src)="([^"]+)"|(?:fetch\(|\.href = )"([^"]+)"/g)].map((m) => m[1] || m[2]);
  assert.ok(loaded.includes(programOf(PAGE)) && loaded.includes("manifest.webmanifest"), loaded.join(", "));
  const manifest = JSON.parse(fs.readFileSync(path.join(PAGE, "manifest.webmanifest"), "utf8"));
  for (const file of loaded.concat(manifest.icons.map((icon) => icon.src)))
    assert.ok(file in kept, file);
  for (const [file, hash] of Object.entries(kept)) {
    const bytes = fs.readFileSync(path.join(PAGE, file === "./" ? "index.html" : file));
    assert.equal(crypto.createHash("sha256").update(bytes).digest("hex"), hash, file);
  }
});
