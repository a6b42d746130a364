#!/usr/bin/python3
"""Stages the page's data: the game's assets, the generated sounds as Ogg Vorbis, and the faces of
assets/fonts.json cut down by fonttools' subsetter to the characters the language tables use.

    web/stage.py ROOT GENERATED_DIR OUT_DIR
"""
import concurrent.futures
import glob
import json
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

root, generated, out = sys.argv[1:4]
os.makedirs(out, exist_ok=True)

# Assets as they stand (fonts.json is read by the game for its font names).
shutil.rmtree(os.path.join(out, "assets"), ignore_errors=True)
shutil.copytree(os.path.join(root, "assets"), os.path.join(out, "assets"))

# Sounds: Ogg Vorbis instead of WAV, a tenth of the download; music at a lower quality than effects.
# The music (the long pieces) goes into a package of its own, music/, which the page loads after the
# first frame: most of the download, and nothing the first screen needs.
def encode(wav):
    rel = os.path.splitext(os.path.relpath(wav, generated))[0] + ".ogg"
    music = os.path.getsize(wav) > 2_000_000
    ogg = os.path.join(out, "music" if music else "generated", rel)
    other = os.path.join(out, "generated" if music else "music", rel)
    if os.path.exists(other):
        os.remove(other)
    if os.path.exists(ogg) and os.path.getmtime(ogg) >= os.path.getmtime(wav):
        return
    os.makedirs(os.path.dirname(ogg), exist_ok=True)
    quality = "1" if music else "3"
    subprocess.run(["sox", wav, "-C", quality, ogg + ".tmp.ogg"], check=True)
    os.replace(ogg + ".tmp.ogg", ogg)

wavs = glob.glob(os.path.join(generated, "**", "*.wav"), recursive=True)
if not wavs:
    sys.exit(f"stage: no generated sounds in {generated}: build the desktop tools first")
with concurrent.futures.ThreadPoolExecutor(max_workers=min(6, os.cpu_count() or 1)) as pool:
    list(pool.map(encode, wavs))

# Every character the language tables can show, and printable ASCII for numbers and names.
chars = set(chr(c) for c in range(0x20, 0x7F))
for xml in glob.glob(os.path.join(root, "assets", "Language", "*.xml")):
    for node in ET.parse(xml).iter():
        for text in (node.text, node.tail, *node.attrib.values()):
            if text:
                chars.update(text)
chars.update("…·•×÷←→↑↓★☆♪♥✓€£¥%°")
chars = sorted(c for c in chars if c.isprintable())
fonts = os.path.join(out, "fonts")
shutil.rmtree(fonts, ignore_errors=True)
os.makedirs(fonts)
text_file = os.path.join(out, "fonts-chars.txt")
with open(text_file, "w", encoding="utf-8") as f:
    f.write("".join(chars))

# The faces fontconfig resolves the game's font patterns to on this machine; bold ones first.
table = json.load(open(os.path.join(root, "assets", "fonts.json"), encoding="utf-8"))
faces, seen = [], set()
for patterns in table["fonts"].values():
    for pattern in patterns if isinstance(patterns, list) else [patterns]:
        got = subprocess.run(["fc-match", "-f", "%{file}\t%{index}\t%{family[0]}\t%{style[0]}", pattern],
                             capture_output=True, text=True).stdout.split("\t")
        if len(got) != 4 or got[2].lower() != pattern.split(":")[0].lower():
            continue
        key = (got[0], int(got[1]))
        if key not in seen:
            seen.add(key)
            faces.append({"source": got[0], "index": int(got[1]), "family": got[2], "style": got[3]})
        break
if not faces:
    sys.exit("stage: none of the fonts of assets/fonts.json is installed (scripts/setup installs them)")

def subset(i_face):
    i, face = i_face
    name = f"face{i}-{face['family'].replace(' ', '')}-{face['style'].replace(' ', '')}.otf"
    subprocess.run(["/usr/bin/python3", "-m", "fontTools.subset", face["source"], f"--font-number={face['index']}",
                    f"--text-file={text_file}", "--layout-features=*", "--no-hinting", "--desubroutinize",
                    f"--output-file={os.path.join(fonts, name)}"], check=True, stderr=subprocess.DEVNULL)
    return {"file": name, "index": 0, "family": face["family"], "style": face["style"]}

with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
    listed = list(pool.map(subset, enumerate(faces)))
listed.sort(key=lambda f: 0 if "bold" in f["style"].lower() else 1)
# The loading page's own lettering, in the title's face: ASCII only, a few kilobytes.
subprocess.run(["/usr/bin/python3", "-m", "fontTools.subset", faces[0]["source"], f"--font-number={faces[0]['index']}",
                "--unicodes=U+0020-007E", "--no-hinting", "--flavor=woff",
                f"--output-file={os.path.join(out, 'page-font.woff')}"], check=True, stderr=subprocess.DEVNULL)
json.dump(listed, open(os.path.join(fonts, "faces.json"), "w"), indent=1)
open(os.path.join(out, ".staged"), "w").write("\n".join(f["file"] for f in listed) + "\n")
