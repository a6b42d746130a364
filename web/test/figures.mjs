// Side-by-side figures of two web builds (a reference and this one) on a mid-range phone: 390 × 844
// at DPR 3 with 4× CPU throttling in headless Chromium, the builds taken in turn, three rounds.
// Figures: frames a second on the title, on the opening over the board and on the lesson's board
// while it is swiped (a screen that is touched never rests, so it shows drawing, not resting), the
// p95 time between frames, frames and busy share of the main thread on a screen left alone for
// 10 s, the wasm heap and the renderer process's memory after a new player's whole first game
// (whole-game.txt: the title, the lesson, a board to its result, the world), the compressed
// download, and the first frame on a 9 Mbit/s, 170 ms link. Each site is served by rovaro-server
// as scripts/web serves it. `--only heap` measures the whole game alone, in every round.
//   node figures.mjs --server PATH --site NAME=DIR [--site NAME=DIR ...] [--rounds 3] [--only heap]
import { spawn } from "node:child_process";
import crypto from "node:crypto";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";
import puppeteer from "puppeteer-core";

const sites = [];
let serverExe = "", rounds = 3, only = "";
for (let i = 2; i < process.argv.length; i += 2) {
  const [k, v] = [process.argv[i], process.argv[i + 1]];
  if (k === "--server") serverExe = v;
  else if (k === "--rounds") rounds = Number(v);
  else if (k === "--only") only = v;
  else if (k === "--site") { const [name, dir] = v.split("="); sites.push({ name, dir: path.resolve(dir) }); }
}
const here = path.dirname(new URL(import.meta.url).pathname);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const temp = [];
const servers = [];

async function serve(site) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "rovaro-figures-"));
  temp.push(data);
  // The scripted input sits beside the page, as the browser test serves it.
  const root = fs.mkdtempSync(path.join(os.tmpdir(), "rovaro-figures-site-"));
  temp.push(root);
  fs.cpSync(site.dir, root, { recursive: true });
  fs.copyFileSync(path.join(here, "whole-game.txt"), path.join(root, "whole-game.txt"));
  const p = spawn(serverExe, ["--listen", "127.0.0.1:0", "--data-dir", data, "--threads", "2", "--web-root", root],
    { stdio: ["ignore", "pipe", "pipe"] });
  servers.push(p);
  site.url = await new Promise((resolve, reject) => {
    let out = "";
    p.stdout.on("data", (c) => { out += c; const m = out.match(/listening on (https:\/\/127\.0\.0\.1:\d+)/); if (m) resolve(m[1]); });
    setTimeout(() => reject(new Error("rovaro-server did not start: " + out)), 30000);
  });
  const cert = new crypto.X509Certificate(fs.readFileSync(path.join(data, "cert.pem")));
  site.spki = crypto.createHash("sha256").update(cert.publicKey.export({ type: "spki", format: "der" })).digest("base64");
  site.root = root;
}
for (const s of sites) await serve(s);
process.on("exit", () => { for (const p of servers) p.kill("SIGTERM"); for (const t of temp) fs.rmSync(t, { recursive: true, force: true }); });

const profile = fs.mkdtempSync(path.join(os.tmpdir(), "rovaro-figures-chromium-"));
temp.push(profile);
const browser = await puppeteer.launch({ executablePath: process.env.ROVARO_CHROMIUM || "/usr/bin/chromium", headless: true, protocolTimeout: 900000,
  userDataDir: profile, args: ["--disable-gpu", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
    "--disable-background-networking", "--autoplay-policy=no-user-gesture-required",
    `--ignore-certificate-errors-spki-list=${sites.map((s) => s.spki).join(",")}`, ...(process.getuid?.() === 0 ? ["--no-sandbox"] : [])] });
const phone = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const agent = "Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36";

// Every animation frame's callback time, counted the same way for any build.
const frameCounter = () => {
  window.rovaroFrameTimes = [];
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => raf((t) => { window.rovaroFrameTimes.push(performance.now()); cb(t); });
};
async function open(site, query, { throttle = 4, network = null } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: phone, userAgent: agent });
  const cdp = await page.createCDPSession();
  await cdp.send("Performance.enable");
  if (throttle > 1) await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttle });
  if (network) {
    await cdp.send("Network.enable");
    await cdp.send("Network.setCacheDisabled", { cacheDisabled: true });
    await cdp.send("Network.emulateNetworkConditions", { offline: false, ...network });
  }
  await page.evaluateOnNewDocument(frameCounter);
  const t0 = Date.now();
  await page.goto(site.url + "/" + query);
  await page.waitForFunction(() => window.rovaroFirstFrameMs, { timeout: 180000, polling: 50 });
  return { context, page, cdp, firstFrame: Date.now() - t0 };
}
const frameStats = async (page, seconds) => {
  const from = await page.evaluate(() => window.rovaroFrameTimes.length);
  await sleep(seconds * 1000);
  const times = await page.evaluate((from) => window.rovaroFrameTimes.slice(from), from);
  const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
  return { fps: Math.max(0, times.length - 1) / seconds, p95: gaps.length ? gaps[Math.floor(gaps.length * 0.95)] : 0 };
};
const busy = async (cdp, seconds) => {
  const task = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const a = await task();
  const t = Date.now();
  await sleep(seconds * 1000);
  return (await task() - a) / ((Date.now() - t) / 1000);
};
const rect = (page, p) => page.evaluate((p) => {
  const r = Module.ccall("rovaro_node_rect", "string", ["string"], [p]);
  if (!r) return null;
  const [x, y, w, h] = r.split(" ").map(Number);
  return { x: x + w / 2, y: y + h / 2 };
}, p);
// Taps the first of `steps` shown on the phone's screen, again and again, until `reached()` or
// the time is up; with `once`, each step at most once. True when reached.
async function tapUntil(page, steps, reached, { once = false, pause = 700, seconds = 90 } = {}) {
  const done = new Set();
  for (const end = Date.now() + seconds * 1000; Date.now() < end;) {
    if (await reached()) return true;
    let tapped = false;
    for (const s of steps) {
      const r = done.has(s) ? null : await rect(page, s);
      if (r && r.x > 0 && r.y > 0 && r.x < phone.width && r.y < phone.height) {
        await page.touchscreen.tap(r.x, r.y);
        if (once) done.add(s);
        tapped = true;
        await sleep(pause);
        break;
      }
    }
    if (!tapped) await sleep(250);
  }
  return false;
}
const toBoard = (page) => tapUntil(page, ["Canvas/TermUI/Window/Privacy/Button_Agree", "Canvas/TermUI/Window/Terms/Button_Agree",
  "Canvas/LogInUI/Window/GuestButton", "Canvas/PopupUI/OkButton"],
  async () => (await page.evaluate(() => window.rovaroScene)) === "InGameScene", { once: true });

// From the opening over the board to the lesson's board with its first blocks.
async function toLessonBoard(page) {
  const lesson = "Canvas/Panels/TutorialUI/TapArea/NextButton";
  const shown = await tapUntil(page, ["Canvas/Panels/CutSceneUI/NextButton", "Canvas/Panels/ConversationSceneUI/NextButton"],
    async () => (await rect(page, lesson))?.x > 0, { pause: 900, seconds: 120 });
  // The lesson's first words, up to its blocks.
  for (let i = 0; shown && i < 4; i++) {
    const r = await rect(page, lesson);
    if (r) await page.touchscreen.tap(r.x, r.y);
    await sleep(1000);
  }
  return shown;
}
// Frames while a player swipes the board round in its four directions, one swipe every 0.4 s.
async function swipedStats(page, seconds) {
  const x = phone.width / 2, y = phone.height * 0.6;
  const directions = [[80, -80], [-80, -80], [-80, 80], [80, 80]];
  let stop = false;
  const player = (async () => {
    for (let i = 0; !stop; i++) {
      const [dx, dy] = directions[i % 4];
      await page.touchscreen.touchStart(x, y);
      for (let k = 1; k <= 4; k++) await page.touchscreen.touchMove(x + (dx * k) / 4, y + (dy * k) / 4);
      await page.touchscreen.touchEnd();
      await sleep(400);
    }
  })();
  const stats = await frameStats(page, seconds);
  stop = true;
  await player;
  return stats;
}

const results = {};
const add = (site, key, value) => ((results[site.name] ??= {})[key] ??= []).push(value);
const query = "?seed=7&fullscreen=0";
const descends = (pid, ancestor) => {
  for (let p = String(pid); p && p !== "0" && p !== "1"; p = fs.readFileSync(`/proc/${p}/stat`, "utf8").replace(/^.*\) \S /, "").split(" ")[0])
    if (p === String(ancestor)) return true;
  return false;
};
// The renderer processes of the browser, by their peak and current resident size (kB).
function renderers() {
  const found = [];
  for (const pid of fs.readdirSync("/proc").filter((d) => /^\d+$/.test(d))) {
    try {
      if (!fs.readFileSync(`/proc/${pid}/cmdline`, "utf8").includes("--type=renderer")) continue;
      if (!descends(pid, browser.process().pid)) continue;
      const status = fs.readFileSync(`/proc/${pid}/status`, "utf8");
      const kb = (k) => Number(status.match(new RegExp(`${k}:\\s+(\\d+)`))?.[1] ?? 0);
      found.push({ pid, peak: kb("VmHWM"), now: kb("VmRSS") });
    } catch { /* gone meanwhile */ }
  }
  return found;
}
// A new player's whole first game with fixed steps at the page's top resolution (2× where the build
// takes ?dpr=), unthrottled: the heap grows the same at any CPU speed, and a step down of the canvas
// would hide what a phone that keeps up draws. Checks that the game reached the result and the world.
async function wholeGame(site) {
  const frames = fs.readFileSync(path.join(here, "whole-game.txt"), "utf8").match(/frames (\d+)/)[1];
  const before = new Set(renderers().map((r) => r.pid));
  const { context, page } = await open(site, `?seed=7&fixed=1&fullscreen=0&dpr=2&frames=${frames}&input=whole-game.txt`, { throttle: 1 });
  await page.waitForFunction(() => window.rovaroStopped, { timeout: 1800000, polling: 1000 });
  const log = await page.evaluate(() => FS.readFile("/data/log.txt", { encoding: "utf8" }));
  const scenes = [...log.matchAll(/scene loaded: (\w+)/g)].map((m) => m[1]);
  if (!/ResultUIController SetOnUI/.test(log) || scenes[scenes.length - 1] !== "WorldScene")
    throw new Error(`${site.name}: the whole game did not reach the result and the world (scenes: ${scenes.join(" ")})`);
  add(site, "wasm heap MB after a whole game", (await page.evaluate(() => Module.HEAPU8.length)) / 1048576);
  const mine = renderers().filter((r) => !before.has(r.pid)).sort((a, b) => b.peak - a.peak)[0];
  if (mine) { add(site, "renderer peak MB", mine.peak / 1024); add(site, "renderer now MB", mine.now / 1024); }
  site.parts = [...log.matchAll(/memory at (\w+): (.*)/g)].map((m) => `${m[1]}: ${m[2]}`);
  const report = await page.evaluate(() => Module._rovaro_memory ? Module.ccall("rovaro_memory", "string", [], []) : "");
  if (report) site.parts.push(`at the end: ${report}`);
  await context.close();
}

for (let round = 0; only === "heap" && round < rounds; round++)
  for (const site of round % 2 ? [...sites].reverse() : sites) await wholeGame(site);

for (let round = 0; !only && round < rounds; round++) {
  for (const site of round % 2 ? [...sites].reverse() : sites) {
    const { context, page, cdp } = await open(site, query);
    await sleep(1000);
    const title = await frameStats(page, 3);
    add(site, "title fps", title.fps); add(site, "title p95 ms", title.p95);
    // Left alone: from 10 s on, frames and busy share.
    await sleep(7000);
    const idleFrames = await page.evaluate(() => window.rovaroFrameTimes.length);
    const share = await busy(cdp, 5);
    add(site, "idle fps", (await page.evaluate(() => window.rovaroFrameTimes.length) - idleFrames) / 5);
    add(site, "idle busy %", 100 * share);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    await toBoard(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    await sleep(1500);
    const opening = await frameStats(page, 4);
    add(site, "opening over the board fps", opening.fps); add(site, "opening p95 ms", opening.p95);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
    if (!(await toLessonBoard(page))) throw new Error(`${site.name}: the lesson's board did not show`);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    await sleep(1000);
    const board = await swipedStats(page, 4);
    add(site, "board fps, swiped", board.fps); add(site, "board p95 ms, swiped", board.p95);
    await context.close();
  }
}
// The canvas's resolution, on this build only (?dpr= caps the ratio).
const mine = sites[sites.length - 1];
// ROVARO_FIGURES_DPR=1,1.5,2 (or 1 for 1, 2 and 3).
const ratios = only ? [] : process.env.ROVARO_FIGURES_DPR ? (process.env.ROVARO_FIGURES_DPR.includes(",") ? process.env.ROVARO_FIGURES_DPR.split(",").map(Number) : [1, 2, 3]) : [];
for (const dpr of ratios) {
  for (let round = 0; round < 2; round++) {
    const { context, page } = await open(mine, query + "&dpr=" + dpr);
    await sleep(1000);
    add(mine, `title fps at dpr ${dpr}`, (await frameStats(page, 3)).fps);
    await toBoard(page);
    if (!(await toLessonBoard(page))) throw new Error(`the lesson's board did not show at dpr ${dpr}`);
    await sleep(1000);
    add(mine, `board fps, swiped, at dpr ${dpr}`, (await swipedStats(page, 4)).fps);
    await context.close();
  }
}
for (const site of process.env.ROVARO_FIGURES_DPR_ONLY || only ? [] : sites) {
  // Once a site here: the heap after a whole game comes out the same in every round.
  await wholeGame(site);
  for (let round = 0; round < 2; round++) {
    const slow = await open(site, query, { throttle: 1, network: { latency: 170, downloadThroughput: 9e6 / 8, uploadThroughput: 2e6 / 8 } });
    add(site, "first frame s at 9 Mbit/s 170 ms", slow.firstFrame / 1000);
    await slow.context.close();
  }
  let packed = 0;
  for (const f of fs.readdirSync(site.dir)) {
    if (f.endsWith(".png") || f === "sw.js" || f === "manifest.webmanifest") continue;
    packed += zlib.gzipSync(fs.readFileSync(path.join(site.dir, f)), { level: 9 }).length;
  }
  add(site, "download MB gzip", packed / 1048576);
}
await browser.close();

console.log(`load average: ${fs.readFileSync("/proc/loadavg", "utf8").trim()}`);
const keys = [...new Set(Object.values(results).flatMap((r) => Object.keys(r)))];
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
console.log(["figure".padEnd(36), ...sites.map((s) => s.name.padStart(14))].join(""));
for (const k of keys) {
  console.log([k.padEnd(36), ...sites.map((s) => {
    const v = results[s.name]?.[k];
    return (v ? `${median(v).toFixed(1)} (${v.map((x) => x.toFixed(1)).join("/")})` : "-").padStart(14);
  })].join("  "));
}
// The heap by part at each scene load of the last whole game, where a build logs it.
for (const s of sites) {
  if (!s.parts?.length) continue;
  console.log(`${s.name}, the heap by part in the last whole game:`);
  for (const line of s.parts) console.log("  " + line);
}
