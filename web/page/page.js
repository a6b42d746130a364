// The page around the game: the download of the wasm and the data with one bar, the player's data
// in IndexedDB, touch and sound, the back gesture, the loop's wake-up on input, the service worker
// for offline play, the sign-in panel for the backup account in the game's language, sharing, the
// screen wake lock and the turn-your-phone hint.
"use strict";
(function () {
  const query = new URLSearchParams(location.search);
  const canvas = document.getElementById("canvas");
  const fill = document.getElementById("bar-fill");
  const status = document.getElementById("loader-status");
  const started = performance.now();
  const site = window.rovaroSite;
  const game = (name, ...args) => Module.ccall(name, "string", args.map(() => "string"), args);

  // One bar for every byte the game needs (the wasm and the data together); it never goes back.
  const total = site.wasm.size + site.data.size;
  const received = { wasm: 0, data: 0, music: 0 };
  let shown = 0;
  const showProgress = () => {
    const part = Math.min(1, (received.wasm + received.data) / total);
    shown = Math.max(shown, 95 * part);
    fill.style.width = shown.toFixed(1) + "%";
    fill.parentNode.setAttribute("aria-valuenow", shown.toFixed(0));
  };
  async function download(url, key) {
    for (let attempt = 0; ; attempt++) {
      try {
        const r = await fetch(url);
        if (!r.ok) throw new Error(url + ": HTTP " + r.status);
        const reader = r.body.getReader();
        const chunks = [];
        let length = 0;
        for (;;) {
          const { done, value } = await reader.read();
          if (done) break;
          chunks.push(value);
          length += value.length;
          // A retried download counts from where the bar already is.
          received[key] = Math.max(received[key], length);
          if (key !== "music") showProgress();
        }
        const bytes = new Uint8Array(length);
        let at = 0;
        for (const c of chunks) { bytes.set(c, at); at += c.length; }
        return bytes;
      } catch (e) {
        if (attempt >= 4) { status.textContent = "Cannot download the game: " + e.message; throw e; }
        status.textContent = "Waiting for the network...";
        await new Promise((r) => setTimeout(r, 1000 * (attempt + 1)));
        status.textContent = "Downloading...";
      }
    }
  }
  status.textContent = "Downloading...";
  const wasmBytes = download(site.wasm.url, "wasm");
  const dataBytes = download(site.data.url, "data");

  // Command-line options from the address: ?lang=fr&seed=3&set=key=value&input=file.txt
  const args = [];
  for (const [name, value] of query) {
    if (name === "lang" || name === "seed" || name === "frames") args.push("--" + name, value);
    else if (name === "set") args.push("--set", value);
  }

  // IndexedDB gets the data folder after every write: one copy at a time, and the latest writes
  // always follow in a copy of their own.
  // A copy takes a file only when its time differs from the one stored: a write in the same
  // millisecond as the last copy keeps that time and would be skipped. So a file written since a
  // copy began gets a time just ahead of every stored one and goes in the next copy, which starts
  // after that time, so the stamp itself never counts as a new write.
  const touchWrittenSince = (since, dir = "/data") => {
    let touched = false;
    for (const name of Module.FS.readdir(dir)) {
      if (name === "." || name === "..") continue;
      const file = dir + "/" + name;
      const stat = Module.FS.stat(file);
      if (Module.FS.isDir(stat.mode)) touched = touchWrittenSince(since, file) || touched;
      else if (stat.mtime.getTime() >= since) {
        const time = Date.now() + 1;
        Module.FS.utime(file, time, time);
        touched = true;
      }
    }
    return touched;
  };
  let flushing = false, again = false;
  const flush = () => {
    window.rovaroSaving = true;
    if (flushing) { again = true; return; }
    flushing = true;
    const began = Date.now();
    Module.FS.syncfs(false, (err) => {
      flushing = false;
      if (err) console.warn("rovaro: saving to IndexedDB failed", err);
      const touched = touchWrittenSince(began);
      if (again || touched) { again = false; touched ? setTimeout(flush, 3) : flush(); }
      else { window.rovaroSaving = false; window.rovaroSaved = (window.rovaroSaved || 0) + 1; }
    });
  };

  var Module = window.Module = {
    canvas: canvas,
    arguments: args,
    rovaroMaxPixelRatio: Number(query.get("dpr")) || 2,
    locateFile: (name) => (name === "rovaro.wasm" ? site.wasm.url : name),
    instantiateWasm: (imports, done) => {
      wasmBytes.then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((r) => done(r.instance, r.module))
        .catch((e) => { status.textContent = "The game cannot start: " + e; });
      return {};
    },
    preRun: [() => {
      const FS = Module.FS;
      // The packed assets, generated sounds and fonts, each file a view into the one download.
      Module.addRunDependency("rovaro-package");
      dataBytes.then((bytes) => {
        for (const [name, start, end] of site.data.files) {
          const slash = name.lastIndexOf("/");
          FS.createPath("/", name.slice(1, slash), true, true);
          FS.createDataFile(name.slice(0, slash) || "/", name.slice(slash + 1), bytes.subarray(start, end), true, true, true);
        }
        Module.removeRunDependency("rovaro-package");
      });
      FS.mkdir("/data");
      FS.mount(FS.filesystems.IDBFS, {}, "/data");
      Module.addRunDependency("rovaro-data");
      FS.syncfs(true, (err) => {
        if (err) console.warn("rovaro: cannot read the saved data", err);
        Module.removeRunDependency("rovaro-data");
      });
      const input = query.get("input");
      if (input) {
        // Scripted input, as the desktop's --input, for tests and demos.
        Module.addRunDependency("rovaro-input");
        fetch(input).then((r) => r.text()).then((text) => {
          FS.writeFile("/input.txt", text);
          Module.arguments.push("--input", "/input.txt");
          Module.removeRunDependency("rovaro-input");
        });
      }
    }],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: () => {},
    monitorRunDependencies: (left) => {
      if (left === 0) { showProgress(); status.textContent = "Starting..."; }
    },
    onAbort: (what) => { status.textContent = "The game stopped: " + what; },
    rovaroFlush: flush,
    rovaroFirstFrame: () => {
      window.rovaroFirstFrameMs = performance.now() - started;
      window.rovaroFirstFrameAt = performance.now();
      loadMusic().catch((e) => console.warn("rovaro: the game plays without music: " + e));
      watchFrames();
      fill.style.width = "100%";
      document.getElementById("loader").classList.add("done");
      canvas.focus();
      document.documentElement.lang = game("rovaro_language");
      keepHistory();
      // Off the start's path: whether the server can be reached is asked a moment later.
      setTimeout(showOffline, 2000);
    },
    rovaroStopped: () => {
      window.rovaroStopped = performance.now() - started;
      // The player chose to quit: the next back gesture leaves the page.
      if (holding) { holding = false; history.back(); }
    },
    rovaroSceneLoaded: (name) => { window.rovaroScene = name; keepAwake(name === "InGameScene"); },
    rovaroShare: share,
    rovaroSignIn: signIn,
    rovaroForgetSession: () => { if (server) localStorage.removeItem(tokenKey()); },
  };

  // The music is most of the download and nothing the first screen needs: it comes after the first
  // frame, into the same /generated, and the piece the game asked for starts when it is there.
  async function loadMusic() {
    window.rovaroMusicStarted = performance.now();
    let bytes;
    try { bytes = await download(site.music.url, "music"); } finally { registerWorker(); }
    const FS = Module.FS;
    for (const [name, start, end] of site.music.files) {
      const slash = name.lastIndexOf("/");
      FS.createPath("/", name.slice(1, slash), true, true);
      FS.createDataFile(name.slice(0, slash) || "/", name.slice(slash + 1), bytes.subarray(start, end), true, true, true);
    }
    Module._rovaro_music_arrived();
    window.rovaroMusicArrived = performance.now();
  }

  // The canvas's resolution: 2× CSS pixels unless ?dpr= says otherwise, a step lower (1.5×, then 1×)
  // when the frames of a moving screen stay long (p95 over 33 ms in two windows of 2 s running):
  // measured at 4× throttling, 1× draws the board twice as fast as 2× and a slow phone would
  // rather have the frames. A resting screen asks for no frames and counts for nothing.
  const frameTimes = [];
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => raf((t) => { frameTimes.push(t); cb(t); });
  const steps = [2, 1.5, 1];
  let slowWindows = 0;
  function watchFrames() {
    if (query.get("dpr")) return;
    setInterval(() => {
      const times = frameTimes.splice(0);
      const gaps = [];
      for (let i = 1; i < times.length; i++) if (times[i] - times[i - 1] < 250) gaps.push(times[i] - times[i - 1]);
      if (gaps.length < 10 || document.hidden) return;
      gaps.sort((a, b) => a - b);
      slowWindows = gaps[Math.floor(gaps.length * 0.95)] > 33 ? slowWindows + 1 : 0;
      const next = steps.find((r) => r < Math.min(Module.rovaroMaxPixelRatio, devicePixelRatio || 1));
      if (slowWindows >= 2 && next) {
        slowWindows = 0;
        Module.rovaroMaxPixelRatio = next;
        window.rovaroPixelRatio = next;
        // SDL sizes the backing store anew on a resize.
        window.dispatchEvent(new Event("resize"));
      }
    }, 2000);
  }

  const script = document.createElement("script");
  script.src = site.js;
  document.body.appendChild(script);

  // The back gesture: one history entry is kept while the game runs, and going back from it is
  // the game's back key (the top panel closes; on the world or title screen the game asks to quit).
  let holding = false;
  const keepHistory = () => {
    if (holding || query.get("history") === "0") return;
    holding = true;
    history.pushState({ rovaro: true }, "");
  };
  window.addEventListener("popstate", () => {
    if (!holding || !Module.calledRun) return;
    history.pushState({ rovaro: true }, "");
    Module._rovaro_back();
  });

  // A resting game steps on timers; input wakes it for the next frame.
  const wake = () => { if (Module.calledRun) Module._rovaro_wake(); };
  for (const ev of ["pointerdown", "pointermove", "touchstart", "keydown", "wheel"])
    document.addEventListener(ev, wake, { capture: true, passive: true });
  window.addEventListener("resize", wake);

  // Full screen on the first touch, where the browser allows it and the app is not installed
  // (an installed app is already standalone).
  const standalone = () => matchMedia("(display-mode: standalone)").matches || matchMedia("(display-mode: fullscreen)").matches;
  const goFull = () => {
    document.removeEventListener("pointerup", goFull, true);
    const el = document.documentElement;
    if (query.get("fullscreen") === "0" || standalone() || !el.requestFullscreen || document.fullscreenElement) return;
    if (!matchMedia("(pointer: coarse)").matches) return;
    el.requestFullscreen({ navigationUI: "hide" }).catch(() => {});
  };
  document.addEventListener("pointerup", goFull, true);

  // Offline play: the service worker keeps this build's files; the backup waits for the network.
  // Registered once the game and its music are in: its copy of every file then comes from the
  // browser's cache instead of competing with the first download on a slow link.
  const registerWorker = () => {
    if ("serviceWorker" in navigator && window.isSecureContext && query.get("sw") !== "0")
      navigator.serviceWorker.register("sw.js").catch((e) => console.warn("rovaro: no offline play: " + e));
  };
  const offline = document.getElementById("offline");
  // navigator.onLine only knows of a cable or a radio: a HEAD of the service worker's script, which
  // no cache answers, tells whether the server can be reached.
  let offlineTimer = 0;
  async function showOffline() {
    if (!Module.calledRun) return;
    let online = navigator.onLine;
    if (online) {
      try { online = (await fetch("sw.js", { method: "HEAD", cache: "no-store" })).ok; } catch (e) { online = false; }
    }
    offline.hidden = online;
    offline.textContent = online ? "" : game("rovaro_text", "SignIn_Unreachable");
    clearTimeout(offlineTimer);
    if (!online) offlineTimer = setTimeout(showOffline, 30000);
  }
  window.addEventListener("online", showOffline);
  window.addEventListener("offline", showOffline);

  // A phone held sideways: the game is a portrait game. A tablet (its short side 600 px or more)
  // plays it in the middle of the screen as it is.
  const turn = document.getElementById("turn");
  const turnTexts = { en: "Turn your phone upright to play", ko: "휴대폰을 세로로 돌려 주세요", ja: "スマホを縦にしてお楽しみください",
    "zh-Hans": "请竖握手机进行游戏", "zh-Hant": "請直握手機進行遊戲", fr: "Tournez votre téléphone à la verticale pour jouer",
    de: "Halte dein Handy hochkant, um zu spielen", es: "Gira el teléfono en vertical para jugar" };
  const placeTurn = () => {
    const phoneSized = Math.min(screen.width, screen.height) < 600 && matchMedia("(pointer: coarse)").matches;
    const sideways = window.innerWidth > window.innerHeight;
    turn.hidden = !(phoneSized && sideways);
    if (!turn.hidden) {
      const lang = Module.calledRun ? game("rovaro_language") : (navigator.language || "en");
      document.getElementById("turn-text").textContent = turnTexts[lang] || turnTexts[lang.split("-")[0]] || turnTexts.en;
    }
  };
  window.addEventListener("resize", placeTurn);
  placeTurn();

  // Browsers start sound only after a touch or a key.
  const resumeAudio = () => {
    const ctx = Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state !== "running") ctx.resume();
  };
  for (const ev of ["pointerdown", "touchend", "keydown"]) document.addEventListener(ev, resumeAudio, true);

  // A hidden page may be ended at any time on a phone: the game pauses and saves, as on a phone.
  const setPaused = (p) => { if (Module.calledRun) Module._rovaro_set_paused(p ? 1 : 0); };
  document.addEventListener("visibilitychange", () => setPaused(document.hidden));
  window.addEventListener("pagehide", () => setPaused(true));
  window.addEventListener("pageshow", () => setPaused(document.hidden));

  // The screen stays on only while a board is played.
  let wakeLock = null, wantAwake = false;
  async function keepAwake(on) {
    wantAwake = on;
    try {
      if (on && !wakeLock && navigator.wakeLock && !document.hidden) {
        wakeLock = await navigator.wakeLock.request("screen");
        wakeLock.addEventListener("release", () => { wakeLock = null; });
      } else if (!on && wakeLock) {
        await wakeLock.release();
        wakeLock = null;
      }
    } catch (e) { wakeLock = null; }
  }
  document.addEventListener("visibilitychange", () => { if (!document.hidden && wantAwake) keepAwake(true); });

  // The photo goes out as Rovaro_<Country>_<date>.png with a title and a line of text.
  async function share(title, text, path) {
    let bytes;
    try { bytes = Module.FS.readFile(path); } catch (e) { console.warn("rovaro: nothing to share at " + path); return; }
    const [country, countryName, photoDate] = game("rovaro_photo_details", path).split("\t");
    const date = /^\d{4}-\d\d-\d\d$/.test(photoDate) ? photoDate : new Date().toISOString().slice(0, 10);
    const name = "Rovaro_" + country + "_" + date + ".png";
    title = title || "Rovaro" + (countryName ? " · " + countryName : "");
    text = text || (game("rovaro_text", "Photo_Title") || "Rovaro") + (countryName ? ": " + countryName : "") + ", " + date;
    window.rovaroShared = { name, title, text };
    const file = new File([bytes], name, { type: "image/png" });
    if (navigator.canShare && navigator.canShare({ files: [file] })) {
      try { await navigator.share({ title: title, text: text, files: [file] }); return; }
      catch (e) { if (e.name === "AbortError") return; }
    }
    const a = document.createElement("a");
    a.href = URL.createObjectURL(file);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    setTimeout(() => { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
  }

  // The backup account on rovaro-server: POST /sessions signs in, POST /accounts creates one,
  // GET /sessions/me checks the kept session. The session token stays in this browser only.
  const form = document.getElementById("signin");
  const nameBox = document.getElementById("signin-name");
  const passBox = document.getElementById("signin-password");
  const error = document.getElementById("signin-error");
  let server = "";
  const tokenKey = () => "rovaro.session." + server;
  const answer = (ok, id, name, token) => {
    form.hidden = true;
    canvas.focus();
    if (ok) Module.ccall("rovaro_signed_in", null, ["string", "string", "string"], [String(id), String(name), String(token)]);
    else Module._rovaro_sign_in_cancelled();
  };
  async function call(method, path, body, token) {
    const headers = {};
    if (body) headers["Content-Type"] = "application/json";
    if (token) headers["Authorization"] = "Bearer " + token;
    const r = await fetch(server + path, { method, headers, body: body ? JSON.stringify(body) : undefined });
    let json = null;
    try { json = await r.json(); } catch (e) { /* not JSON */ }
    return { status: r.status, json };
  }
  // The form speaks the game's language: its texts come from the game's tables.
  const texts = {};
  const localize = () => {
    const t = (id, fallback) => (texts[id] = game("rovaro_text", id) || fallback);
    form.lang = game("rovaro_language");
    form.querySelector(".card-title").textContent = t("SignIn_Title", "Your Rovaro account");
    form.querySelector(".card-text").textContent = t("SignIn_Hint", "Sign in to back up your journey.");
    nameBox.placeholder = t("SignIn_Name", "Account name");
    passBox.placeholder = t("SignIn_Password", "Password");
    document.getElementById("signin-ok").textContent = t("SignIn_SignIn", "Sign in");
    document.getElementById("signin-create").textContent = t("SignIn_Create", "Create account");
    document.getElementById("signin-cancel").textContent = t("SignIn_Cancel", "Cancel");
    for (const [id, fallback] of [["SignIn_Working", "Please wait..."], ["SignIn_WrongPassword", "Wrong account name or password."],
      ["SignIn_NameTaken", "That account name is already taken."], ["SignIn_TooManyTries", "Too many tries. Please wait a minute."],
      ["SignIn_Unreachable", "Cannot reach the server."], ["SignIn_BadName", "Account names have 3 to 32 letters, digits, _ - or ."],
      ["SignIn_BadPassword", "Passwords have at least 8 characters."], ["SignIn_Failed", "The server could not sign you in."]]) t(id, fallback);
  };
  // The server's own rules, told in the game's words before asking it.
  const checkForm = () => {
    if (!/^[A-Za-z0-9_.-]{3,32}$/.test(nameBox.value)) { error.textContent = texts.SignIn_BadName; nameBox.focus(); return false; }
    if (passBox.value.length < 8) { error.textContent = texts.SignIn_BadPassword; passBox.focus(); return false; }
    return true;
  };
  async function signIn(serverUrl) {
    server = serverUrl.replace(/\/+$/, "");
    localize();
    const token = localStorage.getItem(tokenKey());
    if (token) {
      try {
        const me = await call("GET", "/sessions/me", null, token);
        if (me.status === 200 && me.json && me.json.id !== undefined) return answer(true, me.json.id, me.json.name, token);
        if (me.status === 401 || me.status === 403) localStorage.removeItem(tokenKey());
      } catch (e) { /* the server is not reachable: ask, the panel says why if it fails again */ }
    }
    error.textContent = "";
    form.hidden = false;
    nameBox.focus();
  }
  async function submit(path) {
    if (!checkForm()) return;
    for (const b of form.querySelectorAll("button")) b.disabled = true;
    error.textContent = texts.SignIn_Working;
    try {
      const r = await call("POST", path, { name: nameBox.value, password: passBox.value });
      if ((r.status === 200 || r.status === 201) && r.json && r.json.token) {
        localStorage.setItem(tokenKey(), r.json.token);
        passBox.value = "";
        answer(true, r.json.id, r.json.name, r.json.token);
      } else if (r.status === 429) {
        error.textContent = texts.SignIn_TooManyTries;
      } else if (r.status === 409) {
        error.textContent = texts.SignIn_NameTaken;
      } else if (r.status === 401 || r.status === 403) {
        error.textContent = texts.SignIn_WrongPassword;
      } else if (r.status === 400 || r.status === 422) {
        error.textContent = path === "/sessions" ? texts.SignIn_WrongPassword : texts.SignIn_BadName;
      } else {
        error.textContent = texts.SignIn_Failed;
      }
    } catch (e) {
      error.textContent = texts.SignIn_Unreachable;
    }
    for (const b of form.querySelectorAll("button")) b.disabled = false;
  }
  form.addEventListener("submit", (e) => { e.preventDefault(); submit("/sessions"); });
  document.getElementById("signin-create").addEventListener("click", () => submit("/accounts"));
  document.getElementById("signin-cancel").addEventListener("click", () => answer(false));
})();
