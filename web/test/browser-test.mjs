// The web build in a real browser: headless Chromium (Debian's) driven by puppeteer-core loads the
// page from 127.0.0.1 like a phone (touch, portrait), passes the title, plays the opening and the
// first moves of the lesson by touch, finds the board kept across a reload and a closed tab, and the
// progress across reloads, closes a panel with the back gesture, installs as an app that starts
// offline and, returning, waits on no network before its first frame, and plays a scripted run in
// fixed steps that must save the same progress as the desktop build, whose board then comes back
// after tabs closed at rest and right after a move (--closes of them). The page comes from
// <dir>/site, the build's staged site; screenshots land in <dir>/test-shots. Figures (download
// size, first frame, frame time, memory) are printed.
// The sign-in talks to the real rovaro-server (<desktop>/server/rovaro-server), started here on
// 127.0.0.1 with CORS for the page's origin; it also serves the page itself over HTTPS. Chromium
// accepts that server's self-signed certificate by its key's hash only.
//   node browser-test.mjs --dir build-web --desktop build-test [--server PATH] [--closes N]
import { execFileSync, spawn, spawnSync } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";

const opt = {};
for (let i = 2; i < process.argv.length; i += 2) opt[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
const dir = path.resolve(opt.dir || "build-web");
// What the build stages for the browser; the rest of the build folder is never served.
const site = path.join(dir, "site");
const desktop = path.resolve(opt.desktop || "build-test");
const shots = path.join(dir, "test-shots");
const here = path.dirname(new URL(import.meta.url).pathname);
fs.mkdirSync(shots, { recursive: true });

let failures = 0;
const check = (ok, what) => {
  console.log((ok ? "ok   " : "FAIL ") + what);
  if (!ok) failures++;
  return ok;
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The page's files, served gzip-compressed as a web server would.
const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".woff": "font/woff", ".txt": "text/plain", ".png": "image/png",
  ".webmanifest": "application/manifest+json" };
const gz = new Map();
const server = http.createServer((req, res) => {
  const url = new URL(req.url, "http://127.0.0.1");
  let file = decodeURIComponent(url.pathname);
  if (file === "/") file = "/index.html";
  const full = file === "/first-moves.txt" ? path.join(here, "first-moves.txt") : path.join(site, path.normalize(file));
  if (!full.startsWith(site + path.sep) && !full.startsWith(here)) { res.writeHead(403); return res.end(); }
  fs.readFile(full, (err, body) => {
    if (err) { res.writeHead(404); return res.end(); }
    if (!gz.has(full)) gz.set(full, zlib.gzipSync(body, { level: 9 }));
    res.writeHead(200, { "Content-Type": types[path.extname(full)] || "application/octet-stream",
      "Content-Encoding": "gzip", "Content-Length": gz.get(full).length, "Cache-Control": "no-store" });
    res.end(gz.get(full));
  });
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const origin = `http://127.0.0.1:${server.address().port}`;

// The real backup server, before the browser: Chromium is told its certificate's key at launch.
const serverExe = path.resolve(opt.server || path.join(desktop, "server", "rovaro-server"));
const serverData = fs.mkdtempSync(path.join(os.tmpdir(), "rovaro-server-"));
const backup = spawn(serverExe, ["--listen", "127.0.0.1:0", "--data-dir", serverData, "--threads", "2",
  "--cors-origin", origin, "--web-root", site], { stdio: ["ignore", "pipe", "pipe"],
  env: { ...process.env, ASAN_OPTIONS: "detect_leaks=0" } });
process.on("exit", () => backup.kill("SIGTERM"));
let backupOutput = "";
backup.stderr.on("data", (c) => { backupOutput += c; });
const apiUrl = await new Promise((resolve, reject) => {
  let out = "";
  backup.stdout.on("data", (c) => {
    out += c;
    const m = out.match(/listening on (https:\/\/127\.0\.0\.1:\d+)/);
    if (m) resolve(m[1]);
  });
  backup.on("exit", (code) => reject(new Error(`rovaro-server ended (${code}): ${out}${backupOutput}`)));
  setTimeout(() => reject(new Error("rovaro-server did not start: " + out + backupOutput)), 60000);
});
const serverCert = new crypto.X509Certificate(fs.readFileSync(path.join(serverData, "cert.pem")));
const spki = crypto.createHash("sha256").update(serverCert.publicKey.export({ type: "spki", format: "der" })).digest("base64");

const chromium = process.env.ROVARO_CHROMIUM ||
  ["chromium", "chromium-browser"].map((c) => spawnSync("sh", ["-c", `command -v ${c}`]).stdout.toString().trim())
    .find((p) => p);
if (!chromium) { console.error("browser-test: no chromium on PATH (set ROVARO_CHROMIUM)"); process.exit(1); }
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "rovaro-chromium-"));
const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
  "--autoplay-policy=no-user-gesture-required", `--ignore-certificate-errors-spki-list=${spki}`];
if (process.getuid?.() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args });
const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

async function openPage(context, query, viewport = phone, base = origin, watch = null) {
  const page = await context.newPage();
  if (watch) await watch(page);
  await page.emulate({ viewport, userAgent:
    "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36" });
  page.log = [];
  page.on("console", (m) => page.log.push(m.text()));
  page.on("pageerror", (e) => { page.log.push("PAGE ERROR " + e.message); });
  await page.goto(base + "/" + query);
  await page.waitForFunction(() => window.rovaroFirstFrameMs, { timeout: 120000, polling: 100 });
  return page;
}
const rect = (page, p) => page.evaluate((p) => {
  const r = Module.ccall("rovaro_node_rect", "string", ["string"], [p]);
  if (!r) return null;
  const [x, y, w, h] = r.split(" ").map(Number);
  return { x: x + w / 2, y: y + h / 2 };
}, p);
const scene = (page) => page.evaluate(() => window.rovaroScene);
// The preferences file of the page's data folder, as the game holds it in memory or as IndexedDB
// holds it. The web's SQLite has no WAL (a page has no shared memory): each write is a
// rollback-journal transaction finished within the game's frame, so the one file is all of it.
// keepAs: also saved under that name beside the screenshots, to compare by hand.
const prefsOf = (bytes, keepAs = null) => {
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "rovaro-prefs-"));
  const file = keepAs ? path.join(shots, keepAs) : path.join(tmp, "prefs.sqlite3");
  try {
    fs.writeFileSync(file, Buffer.from(bytes));
    return readPrefs(file);
  } finally { fs.rmSync(tmp, { recursive: true, force: true }); }
};
const memoryBytes = (page) => page.evaluate(() => Array.from(Module.FS.readFile("/data/prefs.sqlite3")));
const prefs = async (page, keepAs = null) => prefsOf(await memoryBytes(page), keepAs);
// The preferences and the boards of the snapshot store (oldest first, decoded by the save tool).
const saveTool = path.join(desktop, "tools", "save", "rovaro-save");
const stateOf = (bytes) => {
  if (!bytes) return { prefs: {}, boards: [] };
  const tmp = fs.mkdtempSync(path.join(os.tmpdir(), "rovaro-state-"));
  try {
    fs.writeFileSync(path.join(tmp, "prefs.sqlite3"), Buffer.from(bytes));
    const dump = JSON.parse(execFileSync(saveTool, ["--data-dir", tmp, "dump"], { stdio: ["ignore", "pipe", "ignore"] }).toString());
    return { prefs: readPrefs(path.join(tmp, "prefs.sqlite3")), boards: dump.PrevData ? dump.PrevData._prevRideIndexList : [] };
  } finally { fs.rmSync(tmp, { recursive: true, force: true }); }
};
// What IndexedDB holds of the preferences as a page opens, read before its game starts (a read
// transaction opened first sees nothing the game writes later).
const watchStored = (p) => p.evaluateOnNewDocument(() => {
  window.rovaroStoredAtOpen = new Promise((resolve) => {
    const req = indexedDB.open("/data", 21);
    // No data yet: nothing is made here; the game's file system makes its own database.
    req.onupgradeneeded = () => req.transaction.abort();
    req.onerror = () => resolve(null);
    req.onsuccess = () => {
      const db = req.result;
      const get = db.transaction(["FILE_DATA"], "readonly").objectStore("FILE_DATA").get("/data/prefs.sqlite3");
      get.onsuccess = () => { db.close(); resolve(get.result ? Array.from(get.result.contents) : null); };
      get.onerror = () => { db.close(); resolve(null); };
    };
  });
});
const storedAtOpen = async (page) => await page.evaluate(() => window.rovaroStoredAtOpen);
function readPrefs(file) {
  const out = execFileSync("sqlite3", [file, "SELECT key || '=' || quote(value) FROM prefs ORDER BY key"]);
  return Object.fromEntries(out.toString().trim().split("\n").filter(Boolean).map((l) => [l.split("=")[0], l.slice(l.indexOf("=") + 1)]));
}
async function swipe(page, from, dx, dy) {
  await page.touchscreen.touchStart(from.x, from.y);
  for (let i = 1; i <= 6; i++) { await page.touchscreen.touchMove(from.x + dx * i / 6, from.y + dy * i / 6); await sleep(16); }
  await page.touchscreen.touchEnd();
}

// 1. A phone opens the page: the title, then the opening story and the lesson, all by touch.
const context = browser.defaultBrowserContext();
const t0 = Date.now();
let page = await openPage(context, "?seed=7&fullscreen=0");
const firstFrameMs = await page.evaluate(() => window.rovaroFirstFrameMs);
await sleep(400);
await page.screenshot({ path: path.join(shots, "1-title.png") });
const scenes = page.log.filter((l) => l.startsWith("scene loaded: "));
check(scenes[0] === "scene loaded: TitleScene", "the title scene opens first");
// A new player agrees to the two documents and goes on as a guest; the sign-in comes later.
const titleSteps = ["Canvas/TermUI/Window/Privacy/Button_Agree", "Canvas/TermUI/Window/Terms/Button_Agree",
  "Canvas/LogInUI/Window/GuestButton", "Canvas/PopupUI/OkButton"];
const done = new Set();
for (const end = Date.now() + 60000; Date.now() < end && (await scene(page)) !== "InGameScene";) {
  let tapped = false;
  for (const step of titleSteps) {
    const r = done.has(step) ? null : await rect(page, step);
    // Panels that are closed wait off the screen.
    if (r && r.x > 0 && r.y > 0 && r.x < phone.width && r.y < phone.height) {
      await page.touchscreen.tap(r.x, r.y); done.add(step); tapped = true; await sleep(500); break;
    }
  }
  if (!tapped) await sleep(200);
}
if (!check((await scene(page)) === "InGameScene", "the title hands over to the game"))
  console.log(page.log.slice(-40).map((l) => "     | " + l).join("\n"));

const cut = "Canvas/Panels/CutSceneUI/NextButton";
const talk = "Canvas/Panels/ConversationSceneUI/NextButton";
const next = "Canvas/Panels/TutorialUI/TapArea/NextButton";
const hand = "Canvas/Panels/TutorialUI/HandView/Hand";
let tookMoves = false, firstBoard;
let swipes = 0, cutTaps = 0, talkTaps = 0, lessonTaps = 0, shotCut = false, shotTalk = false;
const deadline = Date.now() + 150000;
while (swipes < 2 && Date.now() < deadline) {
  let r;
  if ((r = await rect(page, hand))) {
    // Do what the hand shows: follow it until it is gone, then swipe the same way.
    const start = r;
    let end = r;
    while ((r = await rect(page, hand))) { end = r; await sleep(50); }
    const len = Math.hypot(end.x - start.x, end.y - start.y) || 1;
    await sleep(300);
    await swipe(page, start, (end.x - start.x) / len * 90, (end.y - start.y) / len * 90);
    swipes++;
    await sleep(1500);
    await page.screenshot({ path: path.join(shots, `4-lesson-swipe${swipes}.png`) });
    // The turn's board reaches IndexedDB at once: a reload (first move) or a closed tab (second),
    // with the page never hidden and nothing flushed by hand, comes back to it.
    // The lesson goes on after the swipe and may write again: the board is read once it stays.
    let board;
    for (let tries = 0; tries < 8; tries++) {
      await page.waitForFunction(() => !window.rovaroSaving, { timeout: 10000, polling: 50 });
      const read = (await prefs(page)).PrevData;
      if (read !== undefined && read === board) break;
      board = read;
      await sleep(700);
    }
    tookMoves ||= page.log.some((l) => l.includes("ProcessSwipeCoroutine"));
    if (swipes === 1) {
      firstBoard = board;
      await page.reload();
      await page.waitForFunction(() => window.rovaroFirstFrameMs, { timeout: 120000, polling: 100 });
      check(board !== undefined && (await prefs(page)).PrevData === board, "a reload mid-board comes back to the board of the last turn");
    } else {
      await page.close();
      page = await openPage(context, "?seed=7&fullscreen=0", phone, origin, watchStored);
      // What IndexedDB kept, before the new page's game reads or writes anything.
      const after = prefsOf(await storedAtOpen(page)).PrevData;
      check(board !== undefined && after === board, "a tab closed mid-board comes back to the board of the last turn" +
        (after === board ? "" : after === firstBoard ? " (it has the one before the reload)" : after === undefined ? " (it has none)" : " (it has another)"));
    }
    await page.waitForFunction(() => window.rovaroScene === "InGameScene", { timeout: 30000, polling: 100 });
  } else if ((r = await rect(page, cut))) {
    if (!shotCut) { await sleep(500); await page.screenshot({ path: path.join(shots, "2-opening.png") }); shotCut = true; }
    await page.touchscreen.tap(r.x, r.y); cutTaps++; await sleep(700);
  } else if ((r = await rect(page, talk))) {
    if (!shotTalk) { await page.screenshot({ path: path.join(shots, "3-conversation.png") }); shotTalk = true; }
    await page.touchscreen.tap(r.x, r.y); talkTaps++; await sleep(500);
  } else if ((r = await rect(page, next))) {
    await page.touchscreen.tap(r.x, r.y); lessonTaps++; await sleep(600);
  } else {
    await sleep(150);
  }
}
console.log(`     touches: ${cutTaps} on the opening, ${talkTaps} in the conversation, ${lessonTaps} in the lesson, ${swipes} swipes`);
check(swipes === 2, "the lesson's first two moves were played by swipes");
check(tookMoves, "the game took the swipes as moves");
const stats = (await page.evaluate(() => Module.ccall("rovaro_frame_stats", "string", [], []))).split(" ").map(Number);
const memory = await page.evaluate(() => ({ wasm: Module.HEAPU8.length }));
const metrics = await page.metrics();
// The heap only grows: its size now is the peak of the first start through the lesson's moves.
check(memory.wasm <= 48 * 1048576, `the wasm heap after the lesson's moves stays within 48 MB (${(memory.wasm / 1048576).toFixed(0)} MB)`);

// 2. Reload: the progress is read back from IndexedDB, the opening is not shown again. The page is
// paused first, as when it goes to the background, so that the game writes nothing after the copy.
await page.evaluate(() => new Promise((r) => { Module._rovaro_set_paused(1);
  const t = setInterval(() => { if (!window.rovaroSaving) { clearInterval(t); r(); } }, 50); }));
const before = await prefs(page);
check(before.CutScene === "1", "the opening is recorded as seen");
page.log = [];
await page.reload();
await page.waitForFunction(() => window.rovaroFirstFrameMs, { timeout: 120000, polling: 100 });
const reloaded = await prefs(page);
check(reloaded.GameData && reloaded.GameData === before.GameData, "the progress record is kept across a reload");
check(reloaded.CutScene === "1", "the story progress is kept across a reload");
await page.waitForFunction(() => window.rovaroScene === "InGameScene", { timeout: 30000, polling: 100 });
await sleep(3000);
await page.screenshot({ path: path.join(shots, "5-after-reload.png") });
check(!page.log.some((l) => l.includes("SetCutScene : Opening")), "after the reload the opening is not told again");

// The back gesture is the game's back key: in the lesson it asks whether to skip it, and with that
// question open it closes the question; the page stays, with its one history entry.
const onScreen = (r) => r && r.x > 0 && r.y > 0 && r.x < phone.width && r.y < phone.height;
const question = "Canvas/PopupUI/OkButton";
await page.evaluate(() => { window.rovaroStillHere = true; });
const entries = await page.evaluate(() => history.length);
await page.evaluate(() => history.back());
await sleep(1200);
const asked = onScreen(await rect(page, question));
await page.screenshot({ path: path.join(shots, "5b-back-asks.png") });
await page.evaluate(() => history.back());
await sleep(1200);
check(asked && !onScreen(await rect(page, question)) && await page.evaluate(() => window.rovaroStillHere === true) &&
  (await page.evaluate(() => history.length)) === entries && (await scene(page)) === "InGameScene",
  `the back gesture opens the lesson's question, closes it again, and the game stays on the page (asked: ${asked})`);

// 3. The sign-in panel against the real rovaro-server on 127.0.0.1, which answers CORS for the
// page's origin: the account is made, the session kept in the browser, and after a reload the
// kept session signs in without the panel.
await page.evaluate((u) => Module.rovaroSignIn(u), apiUrl);
await page.waitForSelector("#signin:not([hidden])", { timeout: 5000 });
await page.type("#signin-name", "agnes");
await page.type("#signin-password", "a-long-password");
await page.screenshot({ path: path.join(shots, "6-sign-in.png") });
await page.tap("#signin-create");
await page.waitForFunction(() => document.getElementById("signin").hidden, { timeout: 10000 });
await sleep(300);
check(page.log.some((l) => l.includes("Social (web): signed in as agnes")), "a new account signs the game in from the page's panel");
page.log = [];
await page.reload();
await page.waitForFunction(() => window.rovaroFirstFrameMs, { timeout: 120000, polling: 100 });
await page.evaluate((u) => Module.rovaroSignIn(u), apiUrl);
await sleep(1000);
check(await page.evaluate(() => document.getElementById("signin").hidden) &&
  page.log.some((l) => l.includes("Social (web): signed in as agnes")), "after a reload the kept session signs in without the panel");

// The game's own Http (the Fetch API) reaches a server that answers CORS, and reports a refusal
// as an error, not as an empty success.
const probe = async (p, urls) => {
  p.log = [];
  await p.evaluate((urls) => { for (const u of urls) Module.ccall("rovaro_http_probe", null, ["string"], [u]); }, urls);
  for (let i = 0; i < 100 && p.log.filter((l) => l.startsWith("http probe")).length < urls.length; i++) await sleep(100);
  const lines = p.log.filter((l) => l.startsWith("http probe"));
  for (const l of lines) console.log("     " + l);
  return lines;
};
// The page server sends no CORS headers, and by another name it is another origin.
const noCors = origin.replace("127.0.0.1", "localhost") + "/index.html";
let probed = await probe(page, [apiUrl + "/healthz", noCors]);
check(probed.some((l) => l.startsWith(`http probe ${apiUrl}/healthz: status 200, 15 bytes, content type 'application/json'`) && !l.includes("error")),
  "the game's Http gets an answer from rovaro-server through the Fetch API");
check(probed.some((l) => l.startsWith(`http probe ${noCors}: status 0`) && l.includes("error")),
  "a server that does not answer CORS is an error for the game");

const errors = page.log.filter((l) => l.startsWith("PAGE ERROR"));
check(errors.length === 0, "no script errors" + (errors.length ? ": " + errors.join("; ") : ""));
await page.close();

// 3b. rovaro-server serves the page itself over HTTPS (a secure origin, as a phone needs for Web
// Share with files and the wake lock), compressed, and refuses CORS to an origin it does not list.
const served = new Map();
// The bar's widths as the page sets them, from the page's first moment.
const watchBar = (p) => p.evaluateOnNewDocument(() => {
  window.rovaroBar = [];
  document.addEventListener("DOMContentLoaded", () => {
    const fill = document.getElementById("bar-fill");
    new MutationObserver(() => window.rovaroBar.push(parseFloat(fill.style.width) || 0)).observe(fill, { attributes: true });
  });
});
const secure = await openPage(context, "?seed=7&fullscreen=0", phone, apiUrl,
  async (p) => { p.on("response", (r) => served.set(new URL(r.url()).pathname, r.headers())); await watchBar(p); });
await sleep(1500);
await secure.screenshot({ path: path.join(shots, "7-served-by-rovaro-server.png") });
// The music comes after the first frame, in a download of its own, and the game takes it in.
await secure.waitForFunction(() => window.rovaroMusicArrived, { timeout: 60000, polling: 100 });
const music = await secure.evaluate(() => {
  const entry = performance.getEntriesByType("resource").find((e) => e.name.includes("rovaro-music."));
  return { start: entry ? entry.startTime : -1, firstFrame: window.rovaroFirstFrameAt };
});
check(music.start >= music.firstFrame && secure.log.some((l) => l.includes("AudioManager: the music arrived")),
  `the first frame does not wait for the music: it is asked for after (${music.start.toFixed(0)} ms, first frame ${music.firstFrame.toFixed(0)} ms) and arrives`);
// Left alone, the title rests: from 10 s on the page asks for at most a frame a second and its main
// thread is mostly idle.
const idleCdp = await secure.createCDPSession();
await idleCdp.send("Performance.enable");
await secure.waitForFunction(() => performance.now() - window.rovaroFirstFrameAt > 10000, { timeout: 30000, polling: 250 });
const taskTime = async () => (await idleCdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
const rafSteps = () => secure.evaluate(() => Number(Module.ccall("rovaro_loop_stats", "string", [], []).split(" ")[0]));
const [raf0, task0, wall0] = [await rafSteps(), await taskTime(), Date.now()];
await sleep(4000);
const idleFps = (await rafSteps() - raf0) / ((Date.now() - wall0) / 1000);
const idleBusy = (await taskTime() - task0) / ((Date.now() - wall0) / 1000);
await idleCdp.detach();
check(idleFps <= 1 && idleBusy < 0.5, `the untouched title rests: ${idleFps.toFixed(2)} frames a second, main thread ${(100 * idleBusy).toFixed(0)} % busy`);
check(await secure.evaluate(() => location.protocol === "https:" && window.isSecureContext),
  "the page served by rovaro-server is a secure origin");
const bar = await secure.evaluate(() => window.rovaroBar);
check(bar.length > 2 && bar.every((w, i) => i === 0 || w >= bar[i - 1]) && bar[bar.length - 1] === 100,
  `the loading bar only goes forward, to the full width (${bar.map((w) => w.toFixed(0)).join(" ")})`);
const wasmName = fs.readdirSync(site).find((f) => /^rovaro\.[0-9a-f]{16}\.wasm$/.test(f));
const wasmHeaders = served.get("/" + wasmName) || {};
check(wasmHeaders["cache-control"] === "public, max-age=31536000, immutable" &&
  (served.get("/") || {})["cache-control"] === "no-cache",
  `content-named files are served immutable, the page no-cache (${wasmName}: ${wasmHeaders["cache-control"]})`);
check(wasmHeaders["content-type"] === "application/wasm" && wasmHeaders["content-encoding"] === "gzip",
  `rovaro-server sends the wasm gzip-compressed as application/wasm (${JSON.stringify(wasmHeaders["content-type"])}, ${JSON.stringify(wasmHeaders["content-encoding"])})`);
const otherName = apiUrl.replace("127.0.0.1", "localhost") + "/healthz";
probed = await probe(secure, [apiUrl + "/healthz", otherName]);
check(probed.some((l) => l.startsWith(`http probe ${apiUrl}/healthz: status 200`) && !l.includes("error")),
  "the page from rovaro-server reaches its own server");
check(probed.some((l) => l.startsWith(`http probe ${otherName}: status 0`) && l.includes("error")),
  "rovaro-server gives an origin it does not list no CORS");
// Only the staged site is served: nothing of the build folder around it.
const buildFiles = ["/CMakeCache.txt", "/build.ninja", "/CMakeFiles/", "/stage/.staged", "/test-shots/1-title.png"];
const buildAnswers = await secure.evaluate((paths) => Promise.all(paths.map((p) =>
  fetch(p, { cache: "no-store" }).then((r) => r.status, () => -1))), buildFiles);
check(fs.existsSync(path.join(dir, "CMakeCache.txt")) && buildAnswers.every((s) => s === 404),
  `rovaro-server answers 404 for the build's own files (${buildFiles.map((f, i) => f + " " + buildAnswers[i]).join(", ")})`);
// An installable app: a manifest with the fields and icons an installer asks for, and a service
// worker that controls the page; Chromium's own installability checks agree.
const manifest = await secure.evaluate(async () => {
  const m = await (await fetch(document.querySelector("link[rel=manifest]").href)).json();
  for (const icon of m.icons) {
    const png = new DataView(await (await fetch(icon.src)).arrayBuffer());
    icon.actual = png.getUint32(16) + "x" + png.getUint32(20);
  }
  return m;
});
const icons = manifest.icons.map((i) => `${i.actual}/${i.purpose}`);
check(manifest.name === "Rovaro" && manifest.short_name && manifest.display === "standalone" && manifest.orientation === "portrait" &&
  manifest.start_url && /^#/.test(manifest.theme_color) && /^#/.test(manifest.background_color) &&
  manifest.icons.every((i) => i.actual === i.sizes) && ["192x192/any", "512x512/any", "512x512/maskable"].every((i) => icons.includes(i)),
  `the app's manifest names it, portrait and standalone, with 192, 512 and maskable icons (${icons.join(", ")})`);
await secure.evaluate(() => navigator.serviceWorker.ready);
const cdp = await secure.createCDPSession();
const installErrors = (await cdp.send("Page.getInstallabilityErrors")).installabilityErrors.map((e) => e.errorId);
check(installErrors.length === 0, "Chromium finds the page installable" + (installErrors.length ? ": " + installErrors.join(", ") : ""));
// A returning visit: every request before the first frame is answered by the service worker.
const waited = [];
secure.on("response", (r) => { if (!r.fromServiceWorker() && !r.url().startsWith("data:")) waited.push(new URL(r.url()).pathname); });
await secure.evaluate(() => { window.rovaroFirstFrameMs = 0; });
await secure.reload();
await secure.waitForFunction(() => window.rovaroFirstFrameMs, { timeout: 120000, polling: 20 });
const beforeFrame = [...waited];
check(await secure.evaluate(() => !!navigator.serviceWorker.controller) && beforeFrame.length === 0,
  "a returning visit waits on the network for nothing before its first frame" + (beforeFrame.length ? ": " + beforeFrame.join(", ") : ""));
// Offline: the game starts from the service worker's copy and says that the backup waits.
await secure.setOfflineMode(true);
await secure.reload();
await secure.waitForFunction(() => window.rovaroFirstFrameMs, { timeout: 120000, polling: 100 });
await secure.waitForFunction(() => !document.getElementById("offline").hidden, { timeout: 20000, polling: 100 }).catch(() => {});
await secure.screenshot({ path: path.join(shots, "7b-offline.png") });
const offlineState = await secure.evaluate(() => [window.rovaroScene, document.getElementById("offline").hidden, document.getElementById("offline").textContent]);
check(offlineState[0] === "TitleScene" && offlineState[1] === false && offlineState[2].length > 0,
  `offline, a reload starts the game and tells that the backup waits for the network (${offlineState.join(", ")})`);
await secure.setOfflineMode(false);
// On the title the back gesture asks to quit, as the back key does.
await secure.evaluate(() => history.back());
await sleep(1200);
check(onScreen(await rect(secure, "Canvas/PopupUI/OkButton")) && (await scene(secure)) === "TitleScene",
  "on the title the back gesture asks whether to quit");
const secureErrors = secure.log.filter((l) => l.startsWith("PAGE ERROR"));
check(secureErrors.length === 0, "no script errors on the page from rovaro-server" + (secureErrors.length ? ": " + secureErrors.join("; ") : ""));
await secure.close();

// 3c. The page's own forms speak the game's language: the sign-in panel in French, with the
// game's words for a short password; a shared photo is named by its country and date.
const frenchTable = fs.readFileSync(path.join(here, "..", "..", "assets", "Language", "Rovaro_fr.xml"), "utf8");
const french = (id) => frenchTable.match(new RegExp(`<${id}>([^<]*)</${id}>`))[1];
const lang = await browser.createBrowserContext();
const fr = await openPage(lang, "?seed=7&lang=fr&fullscreen=0");
await fr.evaluate((u) => Module.rovaroSignIn(u), apiUrl);
await fr.waitForSelector("#signin:not([hidden])", { timeout: 5000 });
await fr.type("#signin-name", "agnes");
await fr.type("#signin-password", "short");
await fr.tap("#signin-ok");
await sleep(300);
await fr.screenshot({ path: path.join(shots, "6b-sign-in-fr.png") });
const form = await fr.evaluate(() => [document.querySelector("#signin .card-title").textContent,
  document.getElementById("signin-ok").textContent, document.getElementById("signin-password").placeholder,
  document.getElementById("signin-error").textContent]);
check(form.join("|") === [french("SignIn_Title"), french("SignIn_SignIn"), french("SignIn_Password"), french("SignIn_BadPassword")].join("|"),
  `the sign-in form speaks the game's language, a short password told in its words (${form.join(" | ")})`);
await fr.click("#signin-cancel");
const photo = fs.readdirSync(site).find((f) => f.startsWith("icon-192"));
const shared = await fr.evaluate(async (bytes) => {
  Module.FS.writeFile("/data/France_ScreenShot.png", new Uint8Array(bytes));
  await Module.rovaroShare("", "", "/data/France_ScreenShot.png");
  return window.rovaroShared;
}, Array.from(fs.readFileSync(path.join(site, photo))));
check(/^Rovaro_France_\d{4}-\d\d-\d\d\.png$/.test(shared.name) && shared.title.includes(french("Country_1")) && shared.text.length > 0,
  `a shared photo is named by its country and date, with a title and a text (${shared.name}, "${shared.title}", "${shared.text}")`);
await lang.close();

// 4. The same scripted input, in fixed 1/60 s steps, saves the same progress as the desktop build.
const frames = Number(fs.readFileSync(path.join(here, "first-moves.txt"), "utf8").match(/frames (\d+)/)[1]);
const incognito = await browser.createBrowserContext();
// The desktop's window and the page have the same size, so the script's drags land alike.
const scripted = await openPage(incognito, `?seed=7&fixed=1&frames=${frames}&input=first-moves.txt`,
  { width: 375, height: 667, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
await scripted.waitForFunction(() => window.rovaroStopped, { timeout: 300000, polling: 200 });
const web = await prefs(scripted, "scripted-web-prefs.sqlite3");
const scriptedWall = await scripted.evaluate(() => (window.rovaroStopped - window.rovaroFirstFrameMs));
const scriptedStats = (await scripted.evaluate(() => Module.ccall("rovaro_frame_stats", "string", [], []))).split(" ").map(Number);
await scripted.close();
const runDesktop = (keepAs) => {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "rovaro-desktop-"));
  execFileSync(path.join(desktop, "rovaro"), ["--headless", "--window", "375x667", "--seed", "7", "--data-dir", data, "--input",
    path.join(here, "first-moves.txt"), "--frames", String(frames)], { stdio: "ignore", env: { ...process.env, ASAN_OPTIONS: "detect_leaks=0" } });
  fs.copyFileSync(path.join(data, "prefs.sqlite3"), path.join(shots, keepAs));
  return readPrefs(path.join(data, "prefs.sqlite3"));
};
const desk1 = runDesktop("scripted-desktop-prefs.sqlite3"), desk2 = runDesktop("scripted-desktop-prefs-2.sqlite3");
// Keys that differ between two desktop runs hold clock times or generated IDs.
const clocked = new Set(Object.keys({ ...desk1, ...desk2 }).filter((k) => desk1[k] !== desk2[k]));
const compared = Object.keys({ ...desk1, ...web }).filter((k) => !clocked.has(k));
const differ = compared.filter((k) => desk1[k] !== web[k]);
check(desk1.GameData !== undefined && !clocked.has("GameData"), "the desktop run saves a progress record");
// The script gets past the first start's questions and through the whole lesson to real moves.
check(desk1.IsTermAgree === "1" && desk1.IsPlayTutorialClear === "1", "the scripted run agrees to the documents and finishes the lesson");
check(differ.length === 0, `the web build saved the same ${compared.length} preferences as the desktop` +
  (differ.length ? "; differ: " + differ.join(", ") : "") + (clocked.size ? ` (clock-bound, not compared: ${[...clocked].join(", ")})` : ""));

// 5. A board after the lesson (the scripted run's, in its profile) survives closed tabs: closed when
// the board rests, and right after a move while that turn's copy to IndexedDB is likely still
// under way. The page then holds the board of the last turn, or, where its copy had not finished,
// that of the turn before, each with the progress record of its moment; the game resumes it.
const closes = Number(opt.closes || 4);
const outcomes = { "the last turn": 0, "the turn before it": 0 };
const wrong = [];
let inFlight = 0;
const newest = (state) => JSON.stringify(state.boards.at(-1) || null);
const sameMoment = (a, b) => a.boards.length > 0 && newest(a) === newest(b) && a.prefs.GameData === b.prefs.GameData &&
  Object.keys(b.prefs).every((k) => k in a.prefs);
// Swipes across the board, which is shown turned by 45 degrees: one of them moves something.
const boardMiddle = { x: 195, y: 440 };
const swipes4 = [[64, -64], [-64, -64], [-64, 64], [64, 64]];
let expected = null;
for (let round = 0; round <= closes; round++) {
  const p = await openPage(incognito, "?seed=7&fullscreen=0", phone, origin, watchStored);
  const stored = stateOf(await storedAtOpen(p));
  if (expected) {
    const outcome = sameMoment(stored, expected.last) ? "the last turn" :
      !expected.rested && sameMoment(stored, expected.before) ? "the turn before it" : null;
    if (outcome) outcomes[outcome]++;
    else wrong.push(`closed ${expected.rested ? "resting" : "after a move"}: ${JSON.stringify(stored.boards)} ` +
      `(last turn ${newest(expected.last)}, before ${newest(expected.before)})`);
  }
  if (round === closes) { await p.close(); break; }
  // The world asks whether to go on with the kept board: yes.
  for (const end = Date.now() + 30000; Date.now() < end && (await scene(p)) !== "InGameScene";) {
    const r = await rect(p, "Canvas/PopupUI/OkButton");
    if (r && r.x > 0 && r.y > 0 && r.x < phone.width && r.y < phone.height) await p.touchscreen.tap(r.x, r.y);
    await sleep(300);
  }
  await p.waitForFunction(() => window.rovaroScene === "InGameScene", { timeout: 30000, polling: 100 });
  for (const end = Date.now() + 20000; Date.now() < end && !p.log.includes("RegenerateGame");) await sleep(100);
  await sleep(800);
  await p.waitForFunction(() => !window.rovaroSaving, { timeout: 10000, polling: 50 });
  const before = stateOf(await memoryBytes(p));
  if (newest(before) !== newest(stored)) wrong.push(`resumed ${newest(before)} from the kept ${newest(stored)}`);
  // A move: the first write after it is its turn's end (the board, then the record in the same
  // frame). Right after a move, the page is closed as soon as that frame is over: the copy to
  // IndexedDB that the write started is then still under way. Resting, it is closed once the copy
  // is done and half a second has passed.
  const rested = round % 2 === 1;
  await p.evaluate(() => {
    const flush = Module.rovaroFlush;
    Module.rovaroFlush = () => {
      flush();
      if (!window.rovaroTurnWritten) return;
      window.rovaroTurnWritten = false;
      // After the frame's other writes, before any answer of IndexedDB.
      queueMicrotask(() => console.log("rovaro-turn-written " + JSON.stringify({ saving: !!window.rovaroSaving,
        bytes: Array.from(Module.FS.readFile("/data/prefs.sqlite3")) })));
    };
  });
  let last = null, closing = null;
  for (const [dx, dy] of swipes4) {
    const seen = new Promise((resolve) => {
      const listen = (m) => {
        if (!m.text().startsWith("rovaro-turn-written ")) return;
        p.off("console", listen);
        if (!rested) closing = p.close();
        resolve(JSON.parse(m.text().slice("rovaro-turn-written ".length)));
      };
      p.on("console", listen);
      setTimeout(() => { p.off("console", listen); resolve(null); }, 3000);
    });
    await p.evaluate(() => { window.rovaroTurnWritten = true; });
    // The page may be closed before the swipe's last touch event is answered.
    await swipe(p, boardMiddle, dx, dy).catch(() => {});
    const turn = await seen;
    if (!turn) continue;
    if (rested) {
      await p.waitForFunction(() => !window.rovaroSaving, { timeout: 10000, polling: 50 });
      await sleep(500);
      last = stateOf(await memoryBytes(p));
    } else {
      last = stateOf(turn.bytes);
      inFlight += turn.saving;
    }
    break;
  }
  await (closing || p.close());
  if (!last) { wrong.push("no swipe moved the board"); expected = null; continue; }
  expected = { last, before, rested };
}
console.log(`     closed tabs on a board: ${closes} (${Math.ceil(closes / 2)} right after a move, ${inFlight} of them its copy still under way as the close was asked); ` +
  `came back to the last turn ${outcomes["the last turn"]}, to the turn before it ${outcomes["the turn before it"]}`);
check(wrong.length === 0 && outcomes["the last turn"] + outcomes["the turn before it"] === closes,
  "tabs closed on a board, resting or right after a move, come back to the last turn or the one before, with its progress" +
  (wrong.length ? ": " + wrong.join("; ") : ""));
await incognito.close();
await browser.close();
server.close();
backup.kill("SIGTERM");

// Figures.
const pageFiles = fs.readdirSync(site).filter((f) => !f.endsWith(".png"));
let raw = 0, packed = 0;
for (const f of pageFiles) {
  const body = fs.readFileSync(path.join(site, f));
  raw += body.length;
  packed += zlib.gzipSync(body, { level: 9 }).length;
}
const mb = (n) => (n / 1048576).toFixed(2) + " MB";
console.log(`figures: download ${mb(packed)} gzip (${mb(raw)} raw); first frame ${firstFrameMs.toFixed(0)} ms after the page opened`);
console.log(`figures: frames ${stats[0]}, game frame mean ${stats[1].toFixed(2)} ms, p95 ${stats[2].toFixed(2)} ms, max ${stats[3].toFixed(1)} ms (touch run)`);
console.log(`figures: frames ${scriptedStats[0]}, game frame mean ${scriptedStats[1].toFixed(2)} ms, p95 ${scriptedStats[2].toFixed(2)} ms, max ${scriptedStats[3].toFixed(1)} ms (scripted run, 375x667), ${(scriptedWall / scriptedStats[0]).toFixed(2)} ms between frames`);
console.log(`figures: page memory: wasm heap ${mb(memory.wasm)}, JS heap ${mb(metrics.JSHeapUsedSize)} (peak wasm heap = its size: it only grows)`);
console.log(`figures: whole browser test ${((Date.now() - t0) / 1000).toFixed(0)} s`);
fs.rmSync(profile, { recursive: true, force: true });
fs.rmSync(serverData, { recursive: true, force: true });
if (failures) { console.error(`browser-test: ${failures} check(s) failed; screenshots in ${shots}`); process.exit(1); }
console.log(`browser-test: passed; screenshots in ${shots}`);
