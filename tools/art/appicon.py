#!/usr/bin/env python3
"""Writes the application icon, assets/Icons/com.keldmar.Rovaro.svg: the title's emblem (the globe
and the whale balloon, assets/Sprites/UI/Emblem.svg) on a rounded tile in the title's warm
colours. The packages render it to PNG at every size they install."""
import os
import re

here = os.path.dirname(os.path.abspath(__file__))
root = os.path.dirname(os.path.dirname(here))
emblem = open(os.path.join(root, "assets", "Sprites", "UI", "Emblem.svg"), encoding="utf-8").read()
defs = re.search(r"<defs>(.*?)</defs>", emblem, re.S).group(1)
group = re.search(r'<g id="emblem">(.*?)</g>', emblem, re.S).group(1)
# The emblem's ground shadow belongs to the title screen, not to a tile.
group = "\n".join(line for line in group.splitlines() if 'cy="186"' not in line)

icon = f"""<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">
  <defs>{defs}
    <linearGradient id="tile" x1="0%" y1="0%" x2="0%" y2="100%">
      <stop offset="0" stop-color="#FFF4DF"/>
      <stop offset="1" stop-color="#FFD2A8"/>
    </linearGradient>
  </defs>
  <rect x="16" y="16" width="480" height="480" rx="104" ry="104" fill="#E7A477"/>
  <rect x="16" y="10" width="480" height="476" rx="104" ry="104" fill="url(#tile)"/>
  <ellipse cx="246" cy="448" rx="124" ry="16" fill="#B86F4C" fill-opacity="0.22"/>
  <g transform="translate(4 34) scale(2.2)">{group}
  </g>
</svg>
"""
out = os.path.join(root, "assets", "Icons", "com.keldmar.Rovaro.svg")
os.makedirs(os.path.dirname(out), exist_ok=True)
with open(out, "w", encoding="utf-8") as f:
    f.write(icon)
print(out)
