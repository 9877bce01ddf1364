// The game's facts as the build wrote them (facts.json, made from game/facts.cmake): its size, caption,
// button captions, tick and keys.
import fs from "node:fs";

const file = process.env.PARUKEMU2_FACTS;
if (!file)
  throw new Error("PARUKEMU2_FACTS: the build's facts.json (ctest sets it)");
export const facts = JSON.parse(fs.readFileSync(file, "utf8"));
export const WIDTH = facts.width, HEIGHT = facts.height;
export const TICK_MS = facts.tickPeriodMs;
