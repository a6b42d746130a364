#!/usr/bin/python3
"""Makes the served site from the build's outputs: every file but the page itself, the service
worker and the manifest carries its content's hash in its name (served as immutable), the page
names them, the service worker precaches them for offline play, and the app's icons are drawn from
the game's emblem.

    web/site.py BUILD_OUT PAGE_DIR EMBLEM_SVG SITE_DIR
"""
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

out, page, emblem, site = sys.argv[1:5]
# The page's background and the title's sky.
BACKGROUND = "#c2e3f3"
THEME = "#c2e3f3"


def digest(data):
    return hashlib.sha256(data).hexdigest()[:16]


def icon(size, maskable):
    """The emblem on the sky's colour: a rounded square, or a full square whose middle 80% (the
    maskable safe zone) holds the whole emblem."""
    text = open(emblem, encoding="utf-8").read()
    inner = re.search(r"<svg[^>]*>(.*)</svg>", text, re.S).group(1)
    view = [float(v) for v in re.search(r'viewBox="([^"]+)"', text).group(1).split()]
    share = 0.62 if maskable else 0.84
    scale = size * share / max(view[2], view[3])
    offset = (size - view[2] * scale) / 2
    back = (f'<rect width="{size}" height="{size}" fill="{BACKGROUND}"/>' if maskable else
            f'<rect width="{size}" height="{size}" rx="{size * 0.22:.1f}" fill="{BACKGROUND}"/>')
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 {size} {size}">'
           f'{back}<g transform="translate({offset:.2f} {offset:.2f}) scale({scale:.4f}) '
           f'translate({-view[0]} {-view[1]})">{inner}</g></svg>')
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as f:
        f.write(svg)
    try:
        return subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), f.name],
                              check=True, capture_output=True).stdout
    finally:
        os.unlink(f.name)


files = {}  # original name -> bytes
for name in ["rovaro.js", "rovaro.wasm", "rovaro.data", "rovaro-music.data", "page-font.woff"]:
    files[name] = open(os.path.join(out, name), "rb").read()
for name in ["page.js", "rovaro.css"]:
    files[name] = open(os.path.join(page, name), "rb").read()
files["icon-192.png"] = icon(192, False)
files["icon-512.png"] = icon(512, False)
files["icon-maskable-512.png"] = icon(512, True)

# The stylesheet names the page's font: hash the font first, then the stylesheet with its new name.
hashed = {}
def put(name):
    stem, ext = os.path.splitext(name)
    hashed[name] = f"{stem}.{digest(files[name])}{ext}"
put("page-font.woff")
files["rovaro.css"] = files["rovaro.css"].replace(b"page-font.woff", hashed["page-font.woff"].encode())
for name in files:
    if name not in hashed:
        put(name)

metadata = json.load(open(os.path.join(out, "rovaro-data.js.metadata"), encoding="utf-8"))
described = {
    "wasm": {"url": hashed["rovaro.wasm"], "size": len(files["rovaro.wasm"])},
    "data": {"url": hashed["rovaro.data"], "size": len(files["rovaro.data"]),
             "files": [[f["filename"], f["start"], f["end"]] for f in metadata["files"]]},
    "js": hashed["rovaro.js"],
}
music = json.load(open(os.path.join(out, "rovaro-music.js.metadata"), encoding="utf-8"))
described["music"] = {"url": hashed["rovaro-music.data"], "size": len(files["rovaro-music.data"]),
                      "files": [[f["filename"], f["start"], f["end"]] for f in music["files"]]}

manifest = {
    "id": "./",
    "name": "Rovaro",
    "short_name": "Rovaro",
    "description": "A merge puzzle journey around the world",
    "start_url": "./",
    "scope": "./",
    "display": "standalone",
    "orientation": "portrait",
    "background_color": BACKGROUND,
    "theme_color": THEME,
    "icons": [
        {"src": hashed["icon-192.png"], "sizes": "192x192", "type": "image/png", "purpose": "any"},
        {"src": hashed["icon-512.png"], "sizes": "512x512", "type": "image/png", "purpose": "any"},
        {"src": hashed["icon-maskable-512.png"], "sizes": "512x512", "type": "image/png", "purpose": "maskable"},
    ],
}
manifest_bytes = json.dumps(manifest, indent=1).encode()

html = open(os.path.join(page, "index.html"), encoding="utf-8").read()
for name in ["rovaro.css", "page.js", "icon-192.png", "page-font.woff"]:
    html = html.replace("{{" + name + "}}", hashed[name])
html = html.replace("{{site}}", json.dumps(described, separators=(",", ":")))
html_bytes = html.encode()

# Everything the game needs to start and play offline; a new build is a new cache, taken into use
# when the page next starts.
precache = ["./", "manifest.webmanifest"] + sorted(hashed.values())
version = digest(html_bytes + manifest_bytes + "\n".join(precache).encode())
worker = open(os.path.join(page, "sw.js"), encoding="utf-8").read()
worker = worker.replace("{{version}}", version).replace("{{files}}", json.dumps(precache))

# The site holds this build only: stale hashed files go.
shutil.rmtree(site, ignore_errors=True)
os.makedirs(site)
for name, data in files.items():
    open(os.path.join(site, hashed[name]), "wb").write(data)
open(os.path.join(site, "index.html"), "wb").write(html_bytes)
open(os.path.join(site, "manifest.webmanifest"), "wb").write(manifest_bytes)
open(os.path.join(site, "sw.js"), "w", encoding="utf-8").write(worker)
