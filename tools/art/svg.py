"""Small helpers shared by the art scripts: numbers, shapes, gradients and file writing.

The game rasterises SVG through nanosvg, so everything here sticks to paths, basic shapes,
linear and radial gradients, transforms and opacity.
"""

import math
import os

OUT = "#5B3A33"  # the warm dark outline every drawing shares


def n(v):
    """A number written short: 12, 12.5, never 12.000001."""
    r = round(v, 1)
    return str(int(r)) if r == int(r) else str(r)


def pc(v):
    return n(v * 100) + "%"


def attrs(**kw):
    parts = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        parts.append(f'{k}="{n(v) if isinstance(v, (int, float)) else v}"')
    return " ".join(parts)


def path(d, fill="none", stroke=None, sw=None, **kw):
    if stroke and sw is None:
        sw = 5
    extra = {}
    if stroke:
        extra = dict(stroke_linejoin="round", stroke_linecap="round")
    return f'<path d="{d}" {attrs(fill=fill, stroke=stroke, stroke_width=sw, **extra, **kw)}/>'


def circle(cx, cy, r, fill, stroke=None, sw=None, **kw):
    if stroke and sw is None:
        sw = 5
    return f'<circle {attrs(cx=cx, cy=cy, r=r, fill=fill, stroke=stroke, stroke_width=sw, **kw)}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=None, sw=None, **kw):
    if stroke and sw is None:
        sw = 5
    return f'<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, fill=fill, stroke=stroke, stroke_width=sw, **kw)}/>'


def rect(x, y, w, h, fill, rx=0, stroke=None, sw=None, **kw):
    if stroke and sw is None:
        sw = 5
    a = attrs(x=x, y=y, width=w, height=h, rx=rx or None, ry=rx or None, fill=fill, stroke=stroke, stroke_width=sw,
              stroke_linejoin="round" if stroke else None, **kw)
    return f"<rect {a}/>"


def poly(points, fill, stroke=None, sw=None, close=True, **kw):
    d = "M" + " L".join(f"{n(x)} {n(y)}" for x, y in points) + (" Z" if close else "")
    return path(d, fill=fill, stroke=stroke, sw=sw, **kw)


def group(items, transform=None, opacity=None):
    head = "<g" + ((" " + attrs(transform=transform, opacity=opacity)) if (transform or opacity is not None) else "") + ">"
    return head + "".join(items) + "</g>"


def lin(id_, stops, x1=0, y1=0, x2=0, y2=1):
    s = "".join(f'<stop offset="{n(o)}" stop-color="{c}"' + (f' stop-opacity="{n(a)}"' if a is not None else "") + "/>"
                for o, c, *rest in stops for a in [rest[0] if rest else None])
    # nanosvg reads bare numbers as user units; percentages keep the gradient on the shape's box
    return f'<linearGradient id="{id_}" x1="{pc(x1)}" y1="{pc(y1)}" x2="{pc(x2)}" y2="{pc(y2)}">{s}</linearGradient>'


def rad(id_, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    s = "".join(f'<stop offset="{n(o)}" stop-color="{c}"' + (f' stop-opacity="{n(a)}"' if a is not None else "") + "/>"
                for o, c, *rest in stops for a in [rest[0] if rest else None])
    f = (f' fx="{pc(fx)}" fy="{pc(fy)}"' if fx is not None else "")
    return f'<radialGradient id="{id_}" cx="{pc(cx)}" cy="{pc(cy)}" r="{pc(r)}"{f}>{s}</radialGradient>'


def bez(p0, p1, p2, p3, steps):
    pts = []
    for i in range(steps + 1):
        t = i / steps
        a = (1 - t) ** 3
        b = 3 * (1 - t) ** 2 * t
        c = 3 * (1 - t) * t * t
        d = t ** 3
        pts.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0], a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))
    return pts


def star(cx, cy, r_out, r_in, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sparkle(cx, cy, r, fill):
    """A four-pointed twinkle."""
    k = r * 0.28
    d = (f"M{n(cx)} {n(cy - r)} Q{n(cx + k)} {n(cy - k)} {n(cx + r)} {n(cy)} Q{n(cx + k)} {n(cy + k)} {n(cx)} {n(cy + r)}"
         f" Q{n(cx - k)} {n(cy + k)} {n(cx - r)} {n(cy)} Q{n(cx - k)} {n(cy - k)} {n(cx)} {n(cy - r)} Z")
    return path(d, fill=fill)


def flower(cx, cy, r, petal, centre, petals=5, rot=0, stroke=None):
    items = []
    for i in range(petals):
        a = math.radians(rot + i * 360 / petals - 90)
        items.append(circle(cx + r * 0.55 * math.cos(a), cy + r * 0.55 * math.sin(a), r * 0.48, petal,
                            stroke=stroke, sw=3 if stroke else None))
    items.append(circle(cx, cy, r * 0.3, centre))
    return "".join(items)


def svg(w, h, defs, body, size=None):
    """A drawing in a w x h view box; `size` (width, height) is the picture's natural size when
    it differs from the drawing units."""
    d = f"<defs>{''.join(defs)}</defs>" if defs else ""
    pw, ph = size or (w, h)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{pw}" height="{ph}" viewBox="0 0 {w} {h}">'
            f"{d}{''.join(body)}</svg>\n")


ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "assets", "Sprites"))


def write(rel, text):
    full = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        f.write(text)
    return full
