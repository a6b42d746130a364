// The web build in a real browser: headless Chromium (Debian's) driven by puppeteer-core loads the
// page from 127.0.0.1 like a phone (touch, portrait), passes the title, plays the opening and the
// first moves of the lesson by touch, reloads and finds the progress kept, and plays a scripted run
// in fixed steps that must save the same progress as the desktop build. Screenshots land in
// <dir>/test-shots. Figures (download size, first frame, frame time, memory) are printed.
//   node browser-test.mjs --dir build-web --desktop build-test [--figures build]
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";

const opt = {};
for (let i = 2; i < process.argv.length; i += 2) opt[process.argv[i].replace(/^--/, "")] = process.argv[i + 1];
const dir = path.resolve(opt.dir || "build-web");
const desktop = path.resolve(opt.desktop || "build-test");
const shots = path.join(dir, "test-shots");
const here = path.dirname(new URL(import.meta.url).pathname);
fs.mkdirSync(shots, { recursive: true });

let failures = 0;
const check = (ok, what) => {
  console.log((ok ? "ok   " : "FAIL ") + what);
  if (!ok) failures++;
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The page's files, served gzip-compressed as a web server would.
const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".woff": "font/woff", ".txt": "text/plain" };
const gz = new Map();
const server = http.createServer((req, res) => {
  const url = new URL(req.url, "http://127.0.0.1");
  let file = decodeURIComponent(url.pathname);
  if (file === "/") file = "/index.html";
  const full = file === "/first-moves.txt" ? path.join(here, "first-moves.txt") : path.join(dir, path.normalize(file));
  if (!full.startsWith(dir) && !full.startsWith(here)) { res.writeHead(403); return res.end(); }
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

const chromium = process.env.ROVARO_CHROMIUM ||
  ["chromium", "chromium-browser"].map((c) => spawnSync("sh", ["-c", `command -v ${c}`]).stdout.toString().trim())
    .find((p) => p);
if (!chromium) { console.error("browser-test: no chromium on PATH (set ROVARO_CHROMIUM)"); process.exit(1); }
const profile = fs.mkdtempSync(path.join(os.tmpdir(), "rovaro-chromium-"));
const args = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
  "--autoplay-policy=no-user-gesture-required"];
if (process.getuid?.() === 0) args.push("--no-sandbox");
const browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: profile, args });
const phone = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

async function openPage(context, query, viewport = phone) {
  const page = await context.newPage();
  await page.emulate({ viewport, userAgent:
    "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36" });
  page.log = [];
  page.on("console", (m) => page.log.push(m.text()));
  page.on("pageerror", (e) => { page.log.push("PAGE ERROR " + e.message); });
  await page.goto(origin + "/" + query);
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
const prefs = async (page) => {
  const bytes = await page.evaluate(() => Array.from(Module.FS.readFile("/data/prefs.sqlite3")));
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), "rovaro-prefs-")), "prefs.sqlite3");
  fs.writeFileSync(file, Buffer.from(bytes));
  return readPrefs(file);
};
function readPrefs(file) {
  const out = execFileSync("sqlite3", ["-readonly", file, "SELECT key || '=' || quote(value) FROM prefs ORDER BY key"]);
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
const page = await openPage(context, "?seed=7");
const firstFrameMs = await page.evaluate(() => window.rovaroFirstFrameMs);
await sleep(400);
await page.screenshot({ path: path.join(shots, "1-title.png") });
const scenes = page.log.filter((l) => l.startsWith("scene loaded: "));
check(scenes[0] === "scene loaded: TitleScene", "the title scene opens first");
await page.waitForFunction(() => window.rovaroScene === "InGameScene", { timeout: 30000, polling: 100 });
check(true, "the title hands over to the game");

const cut = "Canvas/Panels/CutSceneUI/NextButton";
const talk = "Canvas/Panels/ConversationSceneUI/NextButton";
const next = "Canvas/Panels/TutorialUI/TapArea/NextButton";
const hand = "Canvas/Panels/TutorialUI/HandView/Hand";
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
check(page.log.some((l) => l.includes("ProcessSwipeCoroutine")), "the game took the swipes as moves");
const stats = (await page.evaluate(() => Module.ccall("rovaro_frame_stats", "string", [], []))).split(" ").map(Number);
const memory = await page.evaluate(() => ({ wasm: Module.HEAPU8.length }));
const metrics = await page.metrics();
const before = await prefs(page);
check(before.CutScene === "1", "the opening is recorded as seen");

// 2. Reload: the progress is read back from IndexedDB, the opening is not shown again.
await page.evaluate(() => new Promise((r) => { const n = window.rovaroSaved || 0; Module.rovaroFlush();
  const t = setInterval(() => { if ((window.rovaroSaved || 0) > n) { clearInterval(t); r(); } }, 50); }));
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

// 3. The sign-in panel against a stand-in of rovaro-server's account API on 127.0.0.1, answering
// CORS for the page's origin as the real server must: the account is made, the session kept in the
// browser, and after a reload the kept session signs in without the panel.
const accounts = new Map(), sessions = new Map();
const api = http.createServer((req, res) => {
  let body = "";
  req.on("data", (c) => { body += c; });
  req.on("end", () => {
    const cors = { "Access-Control-Allow-Origin": origin, "Access-Control-Allow-Methods": "GET, POST, DELETE",
      "Access-Control-Allow-Headers": "Authorization, Content-Type", "Vary": "Origin" };
    const send = (status, json) => { res.writeHead(status, { ...cors, "Content-Type": "application/json" }); res.end(JSON.stringify(json)); };
    if (req.method === "OPTIONS") { res.writeHead(204, cors); return res.end(); }
    let j = {};
    try { j = body ? JSON.parse(body) : {}; } catch (e) { return send(400, { error: "bad json" }); }
    if (req.method === "POST" && (req.url === "/accounts" || req.url === "/sessions")) {
      if (req.url === "/accounts") {
        if (accounts.has(j.name)) return send(409, { error: "taken" });
        accounts.set(j.name, { id: String(accounts.size + 1), password: j.password });
      }
      const a = accounts.get(j.name);
      if (!a || a.password !== j.password) return send(401, { error: "wrong" });
      const token = "t" + Math.random().toString(36).slice(2);
      sessions.set(token, j.name);
      return send(req.url === "/accounts" ? 201 : 200, { id: a.id, name: j.name, token });
    }
    if (req.method === "GET" && req.url === "/healthz") return send(200, { ok: true });
    if (req.method === "GET" && req.url === "/no-cors") { res.writeHead(200, { "Content-Type": "text/plain" }); return res.end("hidden"); }
    if (req.method === "GET" && req.url === "/sessions/me") {
      const name = sessions.get((req.headers.authorization || "").replace(/^Bearer /, ""));
      return name ? send(200, { id: accounts.get(name).id, name }) : send(401, { error: "no session" });
    }
    send(404, { error: "no route" });
  });
});
await new Promise((r) => api.listen(0, "127.0.0.1", r));
const apiUrl = `http://127.0.0.1:${api.address().port}`;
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
page.log = [];
await page.evaluate((u) => { Module.ccall("rovaro_http_probe", null, ["string"], [u + "/healthz"]);
  Module.ccall("rovaro_http_probe", null, ["string"], [u + "/no-cors"]); }, apiUrl);
for (let i = 0; i < 50 && page.log.filter((l) => l.startsWith("http probe")).length < 2; i++) await sleep(100);
for (const l of page.log.filter((l) => l.startsWith("http probe"))) console.log("     " + l);
check(page.log.some((l) => l.startsWith(`http probe ${apiUrl}/healthz: status 200, 11 bytes, content type 'application/json'`) && !l.includes("error")),
  "the game's Http gets an answer through the Fetch API");
check(page.log.some((l) => l.startsWith(`http probe ${apiUrl}/no-cors: status 0`) && l.includes("error")),
  "a server that does not answer CORS is an error for the game");
api.close();

const errors = page.log.filter((l) => l.startsWith("PAGE ERROR"));
check(errors.length === 0, "no script errors" + (errors.length ? ": " + errors.join("; ") : ""));
await page.close();

// 4. The same scripted input, in fixed 1/60 s steps, saves the same progress as the desktop build.
const frames = Number(fs.readFileSync(path.join(here, "first-moves.txt"), "utf8").match(/frames (\d+)/)[1]);
const incognito = await browser.createBrowserContext();
// The desktop's window and the page have the same size, so the script's drags land alike.
const scripted = await openPage(incognito, `?seed=7&fixed=1&frames=${frames}&input=first-moves.txt`,
  { width: 375, height: 667, deviceScaleFactor: 1, isMobile: true, hasTouch: true });
await scripted.waitForFunction(() => window.rovaroStopped, { timeout: 300000, polling: 200 });
const web = await prefs(scripted);
const scriptedWall = await scripted.evaluate(() => (window.rovaroStopped - window.rovaroFirstFrameMs));
const scriptedStats = (await scripted.evaluate(() => Module.ccall("rovaro_frame_stats", "string", [], []))).split(" ").map(Number);
await scripted.close();
const runDesktop = () => {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "rovaro-desktop-"));
  execFileSync(path.join(desktop, "rovaro"), ["--headless", "--window", "375x667", "--seed", "7", "--data-dir", data, "--input",
    path.join(here, "first-moves.txt"), "--frames", String(frames)], { stdio: "ignore", env: { ...process.env, ASAN_OPTIONS: "detect_leaks=0" } });
  return readPrefs(path.join(data, "prefs.sqlite3"));
};
const desk1 = runDesktop(), desk2 = runDesktop();
// Keys that differ between two desktop runs hold clock times or generated IDs.
const clocked = new Set(Object.keys({ ...desk1, ...desk2 }).filter((k) => desk1[k] !== desk2[k]));
const compared = Object.keys({ ...desk1, ...web }).filter((k) => !clocked.has(k));
const differ = compared.filter((k) => desk1[k] !== web[k]);
check(desk1.GameData !== undefined && !clocked.has("GameData"), "the desktop run saves a progress record");
check(differ.length === 0, `the web build saved the same ${compared.length} preferences as the desktop` +
  (differ.length ? "; differ: " + differ.join(", ") : "") + (clocked.size ? ` (clock-bound, not compared: ${[...clocked].join(", ")})` : ""));
await incognito.close();
await browser.close();
server.close();

// Figures.
const pageFiles = ["index.html", "rovaro.css", "page.js", "page-font.woff", "rovaro-data.js", "rovaro.js", "rovaro.wasm", "rovaro.data"];
let raw = 0, packed = 0;
for (const f of pageFiles) {
  const body = fs.readFileSync(path.join(dir, f));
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
if (failures) { console.error(`browser-test: ${failures} check(s) failed; screenshots in ${shots}`); process.exit(1); }
console.log(`browser-test: passed; screenshots in ${shots}`);
