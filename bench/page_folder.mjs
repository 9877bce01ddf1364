// The page a bench measures: the folder named as its first argument, else the release build's; and the
// game's facts as the build that made it wrote them, beside that folder. Imported before the drivers,
// which read the facts as they load.
import path from "node:path";
import { fileURLToPath } from "node:url";

const here = path.dirname(fileURLToPath(import.meta.url));
export const PAGE_DIR = path.resolve(process.argv[2] || path.join(here, "../build/web-release/parukemu2-1.10-web"));
process.env.PARUKEMU2_FACTS ||= path.join(PAGE_DIR, "../facts.json");
