// The page around the game: loading bar, the player's data in IndexedDB, touch and sound, the
// sign-in panel for the backup account, sharing and the screen wake lock.
"use strict";
(function () {
  const query = new URLSearchParams(location.search);
  const canvas = document.getElementById("canvas");
  const fill = document.getElementById("bar-fill");
  const status = document.getElementById("loader-status");
  const started = performance.now();

  // Command-line options from the address: ?lang=fr&seed=3&set=key=value&input=file.txt
  const args = [];
  for (const [name, value] of query) {
    if (name === "lang" || name === "seed" || name === "frames") args.push("--" + name, value);
    else if (name === "set") args.push("--set", value);
  }

  let flushing = false, again = false;
  const flush = () => {
    if (flushing) { again = true; return; }
    flushing = true;
    Module.FS.syncfs(false, (err) => {
      flushing = false;
      if (err) console.warn("rovaro: saving to IndexedDB failed", err);
      if (again) { again = false; flush(); }
      else window.rovaroSaved = (window.rovaroSaved || 0) + 1;
    });
  };

  var Module = window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [() => {
      const FS = Module.FS;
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
    setStatus: (text) => {
      // The packager reports "Downloading data... (done/total)".
      // Without a known size (a compressing server) the bar runs without measure.
      const m = text && text.match(/\((\d+(?:\.\d+)?)\/(\d+)\)/);
      if (m && Number(m[2]) > 0) { fill.parentNode.classList.remove("unknown"); fill.style.width = (90 * m[1] / m[2]).toFixed(1) + "%"; }
      else if (text && text.startsWith("Downloading")) fill.parentNode.classList.add("unknown");
      if (text) status.textContent = text.startsWith("Downloading") ? "Downloading..." : "Starting...";
    },
    monitorRunDependencies: (left) => {
      if (left === 0) { fill.parentNode.classList.remove("unknown"); fill.style.width = "95%"; status.textContent = "Starting..."; }
    },
    onAbort: (what) => { status.textContent = "The game stopped: " + what; },
    rovaroFlush: flush,
    rovaroFirstFrame: () => {
      window.rovaroFirstFrameMs = performance.now() - started;
      fill.style.width = "100%";
      document.getElementById("loader").classList.add("done");
      canvas.focus();
    },
    rovaroStopped: () => { window.rovaroStopped = performance.now() - started; },
    rovaroSceneLoaded: (name) => { window.rovaroScene = name; keepAwake(name === "InGameScene"); },
    rovaroShare: share,
    rovaroSignIn: signIn,
  };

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

  async function share(title, text, path) {
    let bytes;
    try { bytes = Module.FS.readFile(path); } catch (e) { console.warn("rovaro: nothing to share at " + path); return; }
    const name = path.split("/").pop();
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
  const answer = (ok, id, name) => {
    form.hidden = true;
    canvas.focus();
    if (ok) Module.ccall("rovaro_signed_in", null, ["string", "string"], [String(id), String(name)]);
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
  async function signIn(serverUrl) {
    server = serverUrl.replace(/\/+$/, "");
    const token = localStorage.getItem(tokenKey());
    if (token) {
      try {
        const me = await call("GET", "/sessions/me", null, token);
        if (me.status === 200 && me.json && me.json.id !== undefined) return answer(true, me.json.id, me.json.name);
        if (me.status === 401 || me.status === 403) localStorage.removeItem(tokenKey());
      } catch (e) { /* the server is not reachable: ask, the panel says why if it fails again */ }
    }
    error.textContent = "";
    form.hidden = false;
    nameBox.focus();
  }
  async function submit(path) {
    if (!form.reportValidity()) return;
    for (const b of form.querySelectorAll("button")) b.disabled = true;
    error.textContent = "";
    try {
      const r = await call("POST", path, { name: nameBox.value, password: passBox.value });
      if ((r.status === 200 || r.status === 201) && r.json && r.json.token) {
        localStorage.setItem(tokenKey(), r.json.token);
        passBox.value = "";
        answer(true, r.json.id, r.json.name);
      } else if (r.status === 429) {
        error.textContent = "Too many tries. Please wait a minute.";
      } else if (r.status === 409) {
        error.textContent = "That name is taken.";
      } else {
        error.textContent = path === "/sessions" ? "Name or password is wrong." : "Check the name (3-32 letters or digits) and password (8 or more).";
      }
    } catch (e) {
      error.textContent = "The server cannot be reached.";
    }
    for (const b of form.querySelectorAll("button")) b.disabled = false;
  }
  form.addEventListener("submit", (e) => { e.preventDefault(); submit("/sessions"); });
  document.getElementById("signin-create").addEventListener("click", () => submit("/accounts"));
  document.getElementById("signin-cancel").addEventListener("click", () => answer(false));
})();
