"""Agnes and Albert: half-body portraits built from shared parts.

Every portrait is the same 600 x 720 canvas with the head in the same place, so pictures swap
cleanly in the conversation scene. An expression is a row of part names (eyes, brows, mouth,
blush, extras, gesture); a costume is a set of body, back and head layers for Agnes.
"""

from svg import (OUT, n, path, circle, ellipse, rect, poly, group, lin, rad, bez, sparkle, flower, star, svg,
                 write)

W, H = 600, 720
# Drawn in 600 x 720 units, shown at 480 x 576: the size they stand at in the scenes.
NATURAL = (480, 576)

EXPRESSIONS = ["Less", "Smile", "Sneer", "Courage", "Curious", "Normal", "Wow", "Shock", "Sad", "Pathetic",
               "Regent"]

# name: (eyes, brows, mouth, blush, extras, gesture)
EXPR = {
    "Less": ("half", "flat", "flat", 0.25, [], None),
    "Smile": ("happy", "up", "open_smile", 0.7, [], None),
    "Sneer": ("smug", "one_up", "smirk", 0.3, [], None),
    "Courage": ("open", "determined", "grin", 0.5, ["spark"], "fist"),
    "Curious": ("look_up", "curious", "o_small", 0.35, [], "chin"),
    "Normal": ("open", "normal", "smile", 0.45, [], None),
    "Wow": ("sparkle", "high", "o_big", 0.7, ["sparkles"], "hands_up"),
    "Shock": ("shock", "high_worried", "shock", 0.0, ["gloom", "sweat"], None),
    "Sad": ("sad", "worried", "frown", 0.3, ["tear"], None),
    "Pathetic": ("squeeze", "worried", "wavy", 0.45, ["sweat"], "scratch"),
    "Regent": ("wistful", "soft_worried", "soft", 0.4, [], "clasp"),
    # Not an expression of its own: the one sad, worried face a dress shows for Sad, Shock, Sneer, Less,
    # Courage, Curious, Pathetic and Regent ("So close! Let's try again!").
    "Worried": ("sad", "worried", "frown", 0.2, ["sweat"], None),
}

MOUTH_RED = "#C8464A"
TONGUE = "#FF8C8C"


# ----------------------------------------------------------------------------------------------
# Body outline shared by both characters: a rounded bust cut by the bottom of the canvas.

def torso_sides(top=476, neck_half=38, shoulder=160, bottom=116):
    left = bez((300 - neck_half, top), (210, top + 4), (shoulder, top + 24), (shoulder - 22, top + 92), 14)
    left += bez(left[-1], (shoulder - 32, top + 150), (bottom + 4, top + 200), (bottom, H + 10), 8)[1:]
    right = [(W - x, y) for x, y in left]
    return left, right


LEFT, RIGHT = torso_sides()
TORSO = LEFT + list(reversed(RIGHT))


def side_x(side, y):
    """x of the left or right body edge at height y."""
    pts = side
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if y0 <= y <= y1 and y1 != y0:
            t = (y - y0) / (y1 - y0)
            return x0 + (x1 - x0) * t
    return pts[-1][0] if y > pts[-1][1] else pts[0][0]


def band(y0, y1, fill, inset=0, **kw):
    """A horizontal band of the body between y0 and y1, following its edges (stripes, belts)."""
    ys = [y0 + (y1 - y0) * i / 4 for i in range(5)]
    left = [(side_x(LEFT, y) + inset, y) for y in ys]
    right = [(side_x(RIGHT, y) - inset, y) for y in reversed(ys)]
    return poly(left + right, fill, **kw)


def body_shape(fill, stroke=OUT):
    return poly(TORSO, fill, stroke=stroke, sw=5)


# ----------------------------------------------------------------------------------------------
# Faces

class Char:
    pass


AGNES = Char()
AGNES.name = "Agnes"
AGNES.skin, AGNES.skin_shade, AGNES.skin_line = "#FFE1CC", "#F6C3A6", "#E8A487"
AGNES.eyes = (238, 326)
AGNES.eye_scale = 1.1
AGNES.brow_y = 279
AGNES.mouth = (300, 397)
AGNES.mouth_scale = 1.0
AGNES.cheeks = ((200, 372), (400, 372))
AGNES.lashes = True
AGNES.brow_color = "#7A4A30"

ALBERT = Char()
ALBERT.name = "Albert"
ALBERT.skin, ALBERT.skin_shade, ALBERT.skin_line = "#FFDCC2", "#F0BB9C", "#DE9E80"
ALBERT.eyes = (246, 328)
ALBERT.eye_scale = 0.46
ALBERT.brow_y = 281
ALBERT.mouth = (300, 433)
ALBERT.mouth_scale = 0.62
ALBERT.cheeks = ((214, 386), (386, 386))
ALBERT.lashes = False
ALBERT.brow_color = "#FFFFFF"


def eye(c, kind, cx, cy, side):
    """One eye. side is -1 for the eye on the viewer's left, +1 for the right one."""
    s = c.eye_scale
    out = []
    iris = "url(#iris)"
    lash_w = 7 * s if c.lashes else 0

    def dark(cx, cy, rx=25, ry=33, hl=True, big=False):
        items = [ellipse(cx, cy, rx * s, ry * s, iris)]
        if hl:
            items.append(circle(cx + 8 * s, cy - 12 * s, (10 if big else 8) * s, "#FFFFFF"))
            items.append(circle(cx - 8 * s, cy + 13 * s, 4 * s, "#FFFFFF", opacity=0.85))
        return items

    def lash(cx, cy, lift=0):
        if not c.lashes:
            return [path(f"M{n(cx - 24 * s)} {n(cy - 20 * s)} Q{n(cx)} {n(cy - 40 * s)} {n(cx + 24 * s)} {n(cy - 20 * s)}",
                         stroke=OUT, sw=5)] if False else []
        ox = cx + side * 27 * s
        return [path(f"M{n(cx - 27 * s)} {n(cy - 12 * s - lift)} Q{n(cx)} {n(cy - 46 * s - lift)} {n(cx + 27 * s)} {n(cy - 12 * s - lift)}",
                     stroke=OUT, sw=lash_w),
                path(f"M{n(ox)} {n(cy - 14 * s - lift)} L{n(ox + side * 9 * s)} {n(cy - 23 * s - lift)}", stroke=OUT,
                     sw=lash_w * 0.8)]

    def lid(cx, cy, inner_dy, outer_dy):
        # skin-coloured cover over the top of the eye, ending in a lid line
        inner = cx - side * 31 * s
        outer = cx + side * 31 * s
        cover = poly([(inner, cy - 48 * s), (outer, cy - 48 * s), (outer, cy + outer_dy * s), (inner, cy + inner_dy * s)],
                     c.skin)
        line = path(f"M{n(inner)} {n(cy + inner_dy * s)} L{n(outer)} {n(cy + outer_dy * s)}", stroke=OUT,
                    sw=max(lash_w, 5))
        return [cover, line]

    if kind in ("open", "look_up"):
        dx, dy = (5 * s, -5 * s) if kind == "look_up" else (0, 0)
        out += dark(cx + dx, cy + dy) + lash(cx, cy)
    elif kind == "half":
        out += dark(cx, cy + 4 * s, hl=True) + lid(cx, cy, -2, -2)
    elif kind == "smug":
        out += dark(cx + 8 * s, cy + 4 * s) + lid(cx, cy, 0, -6)
    elif kind == "happy":
        out.append(path(f"M{n(cx - 24 * s)} {n(cy + 8 * s)} Q{n(cx)} {n(cy - 28 * s)} {n(cx + 24 * s)} {n(cy + 8 * s)}",
                        stroke=OUT, sw=max(8 * s, 5)))
    elif kind == "sparkle":
        out.append(ellipse(cx, cy, 28 * s, 36 * s, iris))
        out.append(sparkle(cx + 6 * s, cy - 10 * s, 15 * s, "#FFFFFF"))
        out.append(circle(cx - 9 * s, cy + 14 * s, 5 * s, "#FFFFFF"))
        out.append(circle(cx + 11 * s, cy + 15 * s, 3 * s, "#FFFFFF"))
        out += lash(cx, cy, lift=4 * s)
    elif kind == "shock":
        out.append(ellipse(cx, cy, 25 * s, 32 * s, "#FFFFFF", stroke=OUT, sw=max(5 * s, 3)))
        out.append(circle(cx, cy + 2 * s, 7 * s, "#3B2320"))
    elif kind == "sad":
        out += dark(cx, cy + 4 * s, big=True)
        out.append(circle(cx + 2 * s, cy + 16 * s, 6 * s, "#FFFFFF", opacity=0.8))
        out += lid(cx, cy, -22, -6)
    elif kind == "squeeze":
        x0 = cx + side * 16 * s
        out.append(path(f"M{n(x0)} {n(cy - 16 * s)} L{n(cx - side * 16 * s)} {n(cy)} L{n(x0)} {n(cy + 16 * s)}",
                        stroke=OUT, sw=max(8 * s, 5)))
    elif kind == "wistful":
        out.append(path(f"M{n(cx - 25 * s)} {n(cy - 2 * s)} Q{n(cx)} {n(cy + 22 * s)} {n(cx + 25 * s)} {n(cy - 2 * s)}",
                        stroke=OUT, sw=max(7 * s, 5)))
        if c.lashes:
            ox = cx + side * 25 * s
            out.append(path(f"M{n(ox)} {n(cy - 2 * s)} L{n(ox + side * 9 * s)} {n(cy - 8 * s)}", stroke=OUT, sw=5))
    return out


BROWS = {  # (inner dy, outer dy, arch) per side; "L"/"R" entries differ for one-sided looks
    "normal": (0, 4, 8), "up": (-8, -4, 10), "flat": (2, 2, 1), "determined": (12, -8, 0),
    "worried": (-12, 6, 2), "high": (-20, -12, 10), "high_worried": (-24, -6, 4), "soft_worried": (-7, 4, 3),
    "one_up": {"L": (2, 2, 1), "R": (-14, -18, 10)}, "curious": {"L": (4, 6, 4), "R": (-16, -12, 12)},
}


def brow(c, kind, cx, side):
    spec = BROWS[kind]
    if isinstance(spec, dict):
        spec = spec["L" if side < 0 else "R"]
    inner_dy, outer_dy, arch = spec
    y = c.brow_y
    inner = cx - side * 24
    outer = cx + side * 28
    mid_y = y + (inner_dy + outer_dy) / 2 - arch
    d = f"M{n(outer)} {n(y + outer_dy)} Q{n(cx)} {n(mid_y)} {n(inner)} {n(y + inner_dy)}"
    if c is ALBERT:
        return [path(d, stroke="#9E948A", sw=24), path(d, stroke="#FFFFFF", sw=17)]
    return [path(d, stroke=c.brow_color, sw=8)]


def mouth(c, kind):
    cx, cy = c.mouth
    k = c.mouth_scale

    def P(d):
        return d

    def pt(x, y):
        return f"{n(cx + x * k)} {n(cy + y * k)}"

    sw = max(6 * k, 4.5)
    if kind == "smile":
        return [path(f"M{pt(-22, -4)} Q{pt(0, 16)} {pt(22, -4)}", stroke=OUT, sw=sw)]
    if kind == "soft":
        return [path(f"M{pt(-14, 0)} Q{pt(0, 9)} {pt(14, 0)}", stroke=OUT, sw=sw)]
    if kind == "flat":
        return [path(f"M{pt(-14, 2)} L{pt(14, 2)}", stroke=OUT, sw=sw)]
    if kind == "smirk":
        return [path(f"M{pt(-18, 4)} Q{pt(4, 10)} {pt(24, -8)}", stroke=OUT, sw=sw)]
    if kind == "frown":
        return [path(f"M{pt(-18, 8)} Q{pt(0, -8)} {pt(18, 8)}", stroke=OUT, sw=sw)]
    if kind == "wavy":
        return [path(f"M{pt(-24, 2)} Q{pt(-16, -8)} {pt(-8, 2)} Q{pt(0, 12)} {pt(8, 2)} Q{pt(16, -8)} {pt(24, 2)}",
                     stroke=OUT, sw=sw)]
    if kind == "open_smile":
        return [path(f"M{pt(-30, -8)} Q{pt(0, -2)} {pt(30, -8)} Q{pt(26, 30)} {pt(0, 30)} Q{pt(-26, 30)} {pt(-30, -8)} Z",
                     fill=MOUTH_RED, stroke=OUT, sw=sw * 0.85),
                ellipse(cx, cy + 20 * k, 14 * k, 7 * k, TONGUE)]
    if kind == "grin":
        return [path(f"M{pt(-34, -10)} L{pt(34, -10)} Q{pt(30, 32)} {pt(0, 32)} Q{pt(-30, 32)} {pt(-34, -10)} Z",
                     fill=MOUTH_RED, stroke=OUT, sw=sw * 0.85),
                path(f"M{pt(-30, -8)} L{pt(30, -8)} L{pt(27, 3)} L{pt(-27, 3)} Z", fill="#FFFFFF"),
                ellipse(cx, cy + 22 * k, 15 * k, 7 * k, TONGUE)]
    if kind == "o_small":
        return [ellipse(cx, cy + 4 * k, 10 * k, 12 * k, MOUTH_RED, stroke=OUT, sw=sw * 0.85)]
    if kind == "o_big":
        return [ellipse(cx, cy + 8 * k, 20 * k, 26 * k, MOUTH_RED, stroke=OUT, sw=sw * 0.85),
                ellipse(cx, cy + 23 * k, 12 * k, 7 * k, TONGUE)]
    if kind == "shock":
        return [path(f"M{pt(-26, -4)} Q{pt(-13, -14)} {pt(0, -6)} Q{pt(13, -14)} {pt(26, -4)} Q{pt(22, 34)} {pt(0, 34)}"
                     f" Q{pt(-22, 34)} {pt(-26, -4)} Z", fill=MOUTH_RED, stroke=OUT, sw=sw * 0.85)]
    raise KeyError(kind)


def drop(x, y, r, fill="#9FD8F5"):
    return path(f"M{n(x)} {n(y - 2.2 * r)} Q{n(x + r * 1.2)} {n(y - 0.2 * r)} {n(x + r)} {n(y + 0.3 * r)}"
                f" A{n(r)} {n(r)} 0 1 1 {n(x - r)} {n(y + 0.3 * r)} Q{n(x - r * 1.2)} {n(y - 0.2 * r)} {n(x)} {n(y - 2.2 * r)} Z",
                fill=fill, stroke="#5E9CC2", sw=3.5)


def extras(c, names):
    out = []
    ex, ey = c.eyes
    for e in names:
        if e == "sparkles":
            out += [sparkle(118, 210, 26, "#FFD86B"), sparkle(486, 180, 20, "#FFFFFF"), sparkle(505, 272, 13, "#FFD86B"),
                    sparkle(96, 300, 12, "#FFFFFF")]
        elif e == "spark":
            out += [sparkle(520, 420, 16, "#FFD86B"), sparkle(548, 470, 10, "#FFFFFF")]
        elif e == "sweat":
            out.append(drop(458, 250, 13))
        elif e == "tear":
            out.append(path(f"M{n(ex - 6)} {n(ey + 30)} Q{n(ex - 12)} {n(ey + 55)} {n(ex - 8)} {n(ey + 72)}", stroke="#9FD8F5",
                            sw=8, opacity=0.9))
            out.append(drop(ex - 8, ey + 78, 8))
        elif e == "gloom" and c is ALBERT:
            out.append(drop(140, 262, 11))  # no forehead under the helmet: a second drop instead
        elif e == "gloom":
            out.append(path("M200 246 Q300 226 400 246 L392 300 Q300 284 208 300 Z", fill="url(#gloom)"))
            for x in (245, 275, 305, 335):
                out.append(path(f"M{x} 246 L{x} {282 if x in (245, 335) else 292}", stroke="#7C78C8", sw=4, opacity=0.7))
    return out


# ----------------------------------------------------------------------------------------------
# Hands and arms (drawn in front of everything)

def hand_open(skin, rot=0, x=0, y=0, flip=1):
    items = []
    for fx, a, h in ((-23, -14, 38), (-8, -4, 44), (8, 4, 44), (22, 13, 38)):
        items.append(rect(fx - 8, -14 - h, 16, h + 14, skin, rx=8, stroke=OUT, sw=4.5,
                          transform=f"rotate({a} {fx} -10)"))
    items.append(ellipse(-30, 6, 10, 19, skin, stroke=OUT, sw=4.5, transform="rotate(-40 -30 6)"))
    items.append(ellipse(0, 4, 31, 27, skin))
    items.append(path("M-31 2 Q-30 30 0 31 Q30 30 31 2", stroke=OUT, sw=4.5))
    return group(items, transform=f"translate({n(x)} {n(y)}) scale({n(flip * 1.25)} 1.25) rotate({n(rot)})")


def hand_fist(skin, rot=0, x=0, y=0, flip=1, point=False):
    items = []
    if point:
        items.append(rect(-24, -66, 17, 52, skin, rx=8.5, stroke=OUT, sw=4.5))
    items.append(rect(-30, -26, 60, 52, skin, rx=22, stroke=OUT, sw=4.5))
    for fx in ((-2, 13) if point else (-13, 2, 15)):
        items.append(path(f"M{fx} -24 L{fx} -10", stroke=OUT, sw=4))
    items.append(path("M-28 4 Q-6 -4 14 6", stroke=OUT, sw=4.5))
    return group(items, transform=f"translate({n(x)} {n(y)}) scale({n(flip * 1.25)} 1.25) rotate({n(rot)})")


def arm(d, sleeve, cuff=None):
    items = [path(d, stroke=OUT, sw=54), path(d, stroke=sleeve, sw=44)]
    return items


def gesture(c, kind, sleeve, skin):
    if kind is None:
        return []
    if kind == "fist":
        return arm("M490 760 Q512 640 486 560", sleeve) + [hand_fist(skin, rot=-8, x=486, y=528)]
    if kind == "chin":
        return arm("M390 760 Q410 620 360 548", sleeve) + [hand_fist(skin, rot=-10, x=352, y=520, point=True, flip=-1)]
    if kind == "hands_up":
        return (arm("M100 760 Q74 580 140 470", sleeve) + arm("M500 760 Q526 580 460 470", sleeve)
                + [hand_open(skin, rot=-18, x=140, y=440), hand_open(skin, rot=18, x=460, y=440, flip=-1)])
    if kind == "scratch":
        return arm("M540 750 C600 560 560 400 478 296", sleeve) + [hand_open(skin, rot=-34, x=468, y=262, flip=-1)]
    if kind == "clasp":
        return (arm("M172 560 C128 660 176 704 272 640", sleeve) + arm("M428 560 C472 660 424 704 328 640", sleeve)
                + [hand_fist(skin, rot=8, x=284, y=610), hand_fist(skin, rot=-8, x=316, y=606, flip=-1)])
    raise KeyError(kind)


# ----------------------------------------------------------------------------------------------
# Agnes

HAIR = "#9C5F3C"
HAIR_DARK = "#74432A"
HAIR_LIGHT = "#C68A5E"

AGNES_FACE = "M156 292 C156 204 222 166 300 166 C378 166 444 204 444 292 C444 372 390 440 300 446 C210 440 156 372 156 292 Z"

BANGS = ("M146 312 C132 196 212 132 300 132 C388 132 468 196 454 312 C446 282 436 258 418 242 "
         "Q414 262 394 268 Q398 248 386 226 Q368 256 324 258 Q338 240 336 214 Q312 250 262 256 "
         "Q276 238 272 214 Q246 248 206 264 Q214 248 210 236 Q178 258 166 290 Q156 300 146 312 Z")

SIDE_LOCK_L = "M160 250 C138 330 134 430 146 508 C152 540 186 546 198 512 C190 440 192 352 204 280 Z"
SIDE_LOCK_R = "M440 250 C462 330 466 430 454 508 C448 540 414 546 402 512 C410 440 408 352 396 280 Z"
BACK_HAIR = ("M300 118 C166 118 114 212 118 330 C122 430 104 486 134 548 C162 570 200 556 212 530 L388 530 "
             "C400 556 438 570 466 548 C496 486 478 430 482 330 C486 212 434 118 300 118 Z")
AHOGE = "M298 136 C282 96 318 78 340 92 C318 94 306 110 312 136 Z"


def neck(c):
    return [rect(266, 410, 68, 96, c.skin, stroke=OUT, sw=5), path("M266 444 Q300 470 334 444 L334 432 L266 432 Z",
                                                                   fill=c.skin_shade)]


def costume_travel():
    body = [body_shape("url(#cloth)")]
    # satchel strap and pouch
    body.append(path("M196 500 L430 730", stroke="#8C5A3C", sw=22))
    body.append(path("M196 500 L430 730", stroke="#B07A52", sw=12))
    # round collar
    body.append(path("M300 486 C262 480 226 486 218 510 C226 546 280 548 300 516 Z", fill="#FFF7EC", stroke=OUT, sw=5))
    body.append(path("M300 486 C338 480 374 486 382 510 C374 546 320 548 300 516 Z", fill="#FFF7EC", stroke=OUT, sw=5))
    body.append(circle(300, 556, 7, "#FFF7EC", stroke=OUT, sw=3.5))
    body.append(circle(300, 606, 7, "#FFF7EC", stroke=OUT, sw=3.5))
    head = [flower(396, 186, 34, "#FFD86B", "#FF9F6B", stroke=OUT)]
    return dict(body=body, head=head, back=[], sleeve="#FF8E76", ahoge=True,
                defs=[lin("cloth", [(0, "#FF9C84"), (1, "#EF6E5C")])])


def costume_guard():
    body = [body_shape("url(#cloth)")]
    body.append(band(680, 720, "#2E2A33"))
    body.append(rect(280, 676, 40, 36, "#FFC443", rx=5, stroke=OUT, sw=4))
    body.append(path("M300 500 L300 680", stroke="#B8353A", sw=6))
    for y in (540, 585, 630):
        body.append(circle(300, y, 9, "#FFC443", stroke=OUT, sw=3.5))
    body.append(path("M262 478 L300 520 L338 478", stroke="#FFC443", sw=10))
    # epaulettes
    body.append(ellipse(176, 528, 40, 16, "#FFC443", stroke=OUT, sw=4, transform="rotate(-20 176 528)"))
    body.append(ellipse(424, 528, 40, 16, "#FFC443", stroke=OUT, sw=4, transform="rotate(20 424 528)"))
    # bearskin: tall and fuzzy
    fur = ("M168 240 C150 150 176 40 300 26 C424 40 450 150 432 240 Q420 226 404 236 Q388 220 370 234 "
           "Q352 218 334 232 Q316 216 300 230 Q284 216 266 232 Q248 218 230 234 Q212 220 196 236 Q182 226 168 240 Z")
    head = [path(fur, fill="url(#fur)", stroke=OUT, sw=5),
            path("M220 90 Q240 70 262 86 M330 70 Q352 54 372 76 M250 160 Q270 142 292 158 M336 150 Q358 134 380 152",
                 stroke="#4A4650", sw=5),
            path("M170 246 Q160 360 226 430", stroke="#FFC443", sw=7),
            path("M430 246 Q440 360 374 430", stroke="#FFC443", sw=7)]
    return dict(body=body, head=head, back=[], sleeve="#E0473E", ahoge=False,
                defs=[lin("cloth", [(0, "#EE5A4E"), (1, "#CC3A36")]), lin("fur", [(0, "#3E3A44"), (1, "#1F1C24")])])


def costume_mariniere():
    body = [body_shape("#FFFFFF")]
    for i, y in enumerate(range(528, 720, 34)):
        body.append(band(y, y + 15, "#36507E"))
    body.append(poly(TORSO, "none", stroke=OUT, sw=5))
    # neckerchief
    body.append(path("M250 486 L350 486 L300 560 Z", fill="#E8504A", stroke=OUT, sw=5))
    body.append(circle(300, 500, 14, "#E8504A", stroke=OUT, sw=4.5))
    # beret, tilted
    head = [ellipse(262, 150, 124, 46, "url(#beret)", stroke=OUT, sw=5, transform="rotate(-12 262 150)"),
            path("M240 104 Q244 86 258 88", stroke=OUT, sw=7),
            path("M168 176 Q250 150 352 146", stroke="#B8353A", sw=5, opacity=0.6)]
    return dict(body=body, head=head, back=[], sleeve="#FFFFFF", ahoge=False,
                defs=[lin("beret", [(0, "#F26A5C"), (1, "#C8403C")])])


def costume_nile():
    body = [body_shape("url(#cloth)")]
    body.append(path("M300 720 L300 640", stroke="#E8DCC8", sw=5))
    # broad collar in rings
    rings = [(150, "#2B5CA8"), (132, "#FFC443"), (114, "#3FB6A8"), (96, "#FFC443"), (78, "#E8504A"), (60, "#FFC443")]
    for r, col in rings:
        body.append(path(f"M{300 - r} 480 A{r} {r * 0.72} 0 0 0 {300 + r} 480 Z", fill=col, stroke=OUT, sw=4))
    # golden circlet with a gem, earrings
    head = [path("M160 246 Q300 206 440 246", stroke=OUT, sw=18), path("M160 246 Q300 206 440 246", stroke="#FFC443", sw=11),
            path("M300 198 L318 222 L300 244 L282 222 Z", fill="#3FB6A8", stroke=OUT, sw=4),
            circle(160, 410, 10, "#FFC443", stroke=OUT, sw=3.5), circle(440, 410, 10, "#FFC443", stroke=OUT, sw=3.5)]
    return dict(body=body, head=head, back=[], sleeve="#FBF6EC", ahoge=True,
                defs=[lin("cloth", [(0, "#FFFDF8"), (1, "#EDE3D2")])])


def costume_sari():
    body = [body_shape("url(#blouse)")]
    # drape from the left hip over the right shoulder, with a gold border
    drape = "M120 720 C150 640 250 560 360 500 C400 482 430 486 452 506 C470 560 484 640 486 720 Z"
    body.append(path(drape, fill="url(#cloth)", stroke=OUT, sw=5))
    body.append(path("M124 712 C156 636 254 558 362 500 C396 484 426 488 446 504", stroke="#FFC443", sw=12))
    for x, y in ((300, 600), (380, 580), (420, 660), (340, 680)):
        body.append(flower(x, y, 18, "#FFC443", "#FF9F6B"))
    head = [circle(300, 292, 6, "#E8504A"), circle(158, 412, 11, "#FFC443", stroke=OUT, sw=3.5),
            circle(442, 412, 11, "#FFC443", stroke=OUT, sw=3.5), circle(158, 432, 6, "#FFC443", stroke=OUT, sw=3)]
    return dict(body=body, head=head, back=[], sleeve="#FFA23A", ahoge=True,
                defs=[lin("cloth", [(0, "#F0609C"), (1, "#C83C7C")]), lin("blouse", [(0, "#FFB457"), (1, "#F08A2A")])])


def costume_qipao():
    body = [body_shape("url(#cloth)")]
    body.append(path("M300 520 C350 520 400 540 430 600", stroke="#FFC443", sw=8))
    for x, y in ((336, 530), (388, 556)):
        body.append(path(f"M{x - 12} {y} L{x + 12} {y}", stroke="#FFC443", sw=6))
        body.append(circle(x, y, 5, "#FFC443"))
    for x, y, r in ((200, 600, 26), (236, 660, 18), (170, 680, 14), (380, 650, 20)):
        body.append(flower(x, y, r, "#FFB3C1", "#FFC443"))
    # mandarin collar
    body.append(rect(262, 470, 76, 46, "#D9363E", rx=14, stroke=OUT, sw=5))
    body.append(path("M268 500 L332 500", stroke="#FFC443", sw=5))
    back = [circle(186, 172, 50, HAIR, stroke=OUT, sw=5), circle(414, 172, 50, HAIR, stroke=OUT, sw=5)]
    head = [path("M150 150 Q186 118 222 150", stroke="#E8504A", sw=10), path("M378 150 Q414 118 450 150", stroke="#E8504A", sw=10),
            flower(426, 214, 30, "#FF7A8A", "#FFD86B", stroke=OUT)]
    return dict(body=body, head=head, back=back, sleeve="#D9363E", ahoge=True,
                defs=[lin("cloth", [(0, "#E8474A"), (1, "#BF2C36")])])


def costume_kimono():
    body = [body_shape("url(#cloth)")]
    # collars: white under-collar, outer panel from the wearer's left shoulder over the right
    body.append(path("M258 478 L300 560 L342 478", stroke="#FFFFFF", sw=22))
    body.append(path("M258 478 L300 560 L342 478", stroke=OUT, sw=4, fill="none"))
    body.append(path("M232 480 L300 600 L368 480", stroke="#E07A9A", sw=14))
    body.append(band(636, 700, "url(#obi)", stroke=OUT, sw=5))
    body.append(path("M150 668 L450 668", stroke="#E8504A", sw=8))
    body.append(circle(300, 668, 11, "#FFC443", stroke=OUT, sw=3.5))
    for x, y, r in ((190, 580, 16), (400, 560, 18), (230, 720, 14), (390, 726, 16), (160, 520, 12)):
        body.append(flower(x, y, r, "#FFFFFF", "#FFD86B"))
    head = [flower(414, 200, 30, "#FF9BB8", "#FFD86B", stroke=OUT), circle(374, 178, 10, "#FFFFFF", stroke=OUT, sw=3),
            path("M430 226 L440 290 M446 222 L460 278", stroke="#FFC443", sw=4),
            circle(440, 294, 6, "#FF9BB8"), circle(460, 282, 6, "#FF9BB8")]
    return dict(body=body, head=head, back=[], sleeve="#F4A6BF", ahoge=True,
                defs=[lin("cloth", [(0, "#F8B6CA"), (1, "#E48AA8")]), lin("obi", [(0, "#FFD46B"), (1, "#F2A93B")])])


def costume_cowgirl():
    body = [body_shape("url(#cloth)")]
    # vest panels
    body.append(path("M236 490 L280 720 L160 720 C160 640 170 560 180 520 Z", fill="#B0713E", stroke=OUT, sw=5))
    body.append(path("M364 490 L320 720 L440 720 C440 640 430 560 420 520 Z", fill="#B0713E", stroke=OUT, sw=5))
    for x, y in ((206, 560), (394, 560)):
        body.append(poly(star(x, y, 14, 6), "#FFD86B", stroke=OUT, sw=3))
    # bandana knot
    body.append(path("M240 482 L360 482 L300 560 Z", fill="#E8504A", stroke=OUT, sw=5))
    for x, y in ((290, 500), (312, 512), (300, 530)):
        body.append(circle(x, y, 3.5, "#FFFFFF"))
    # wide-brimmed hat
    head = [path("M96 214 Q300 150 504 214 Q520 236 490 238 Q300 200 110 238 Q80 236 96 214 Z", fill="url(#hat)", stroke=OUT, sw=5),
            path("M188 202 C184 110 220 66 260 80 Q300 96 340 80 C380 66 416 110 412 202 Q300 180 188 202 Z",
                 fill="url(#hat)", stroke=OUT, sw=5),
            path("M192 186 Q300 166 408 186", stroke="#6E4330", sw=14),
            poly(star(300, 176, 11, 5), "#FFD86B")]
    return dict(body=body, head=head, back=[], sleeve="#6C9BD2", ahoge=False,
                defs=[lin("cloth", [(0, "#7BAAE0"), (1, "#4F7FC0")]), lin("hat", [(0, "#D9A066"), (1, "#B07A42")])])


COSTUMES = [costume_travel, costume_guard, costume_mariniere, costume_nile, costume_sari, costume_qipao, costume_kimono,
            costume_cowgirl]


def face_common(c, expr):
    eyes, brows, mth, blush, ex, _ = EXPR[expr]
    out = []
    (lx, ly), rx = c.eyes, W - c.eyes[0]
    if blush > 0:
        for x, y in c.cheeks:
            out.append(ellipse(x, y, 26, 15, "#FF8F8F", opacity=blush))
    out += eye(c, eyes, lx, ly, -1) + eye(c, eyes, rx, ly, 1)
    out += mouth(c, mth)
    return out


def brows_of(c, expr):
    return brow(c, EXPR[expr][1], c.eyes[0], -1) + brow(c, EXPR[expr][1], W - c.eyes[0], 1)


def eye_defs(c):
    if c is AGNES:
        iris = lin("iris", [(0, "#3A2220"), (0.55, "#5E3524"), (1, "#A8693C")])
    else:
        iris = lin("iris", [(0, "#2E2320"), (1, "#6A4A38")])
    return [iris, lin("gloom", [(0, "#6E6AC0", 0.55), (1, "#6E6AC0", 0)])]


def agnes(expr, costume_index=0):
    cos = COSTUMES[costume_index]()
    defs = [lin("hair", [(0, "#B06E45"), (1, HAIR_DARK)]), lin("skin", [(0, "#FFE6D4"), (1, "#FFDCC6")])] + eye_defs(AGNES)
    defs += cos["defs"]
    b = []
    b += cos["back"]
    b.append(path(BACK_HAIR, fill="url(#hair)", stroke=OUT, sw=5))
    b += neck(AGNES)
    b += cos["body"]
    b.append(path(AGNES_FACE, fill=AGNES.skin, stroke=OUT, sw=5))
    b += face_common(AGNES, expr)
    b.append(path("M295 360 Q300 366 306 360", stroke=AGNES.skin_line, sw=4))
    b.append(path(SIDE_LOCK_L, fill="url(#hair)", stroke=OUT, sw=5))
    b.append(path(SIDE_LOCK_R, fill="url(#hair)", stroke=OUT, sw=5))
    b.append(path(BANGS, fill="url(#hair)", stroke=OUT, sw=5))
    b.append(path("M196 190 Q250 150 300 150", stroke=HAIR_LIGHT, sw=9, opacity=0.8))
    b.append(path("M336 154 Q372 162 398 186", stroke=HAIR_LIGHT, sw=9, opacity=0.8))
    if cos["ahoge"]:
        b.append(path(AHOGE, fill="url(#hair)", stroke=OUT, sw=5))
    b += brows_of(AGNES, expr)
    b += cos["head"]
    b += extras(AGNES, EXPR[expr][4])
    b += gesture(AGNES, EXPR[expr][5], cos["sleeve"], AGNES.skin)
    return svg(W, H, defs, b, NATURAL)


# ----------------------------------------------------------------------------------------------
# Albert

ALBERT_FACE = "M166 296 C166 206 226 168 300 168 C374 168 434 206 434 296 C434 386 386 452 300 454 C214 452 166 386 166 296 Z"
MOUSTACHE = ("M300 384 C280 372 248 370 228 384 C212 396 196 398 182 388 C186 416 222 430 252 420 "
             "C272 412 290 404 300 402 C310 404 328 412 348 420 C378 430 414 416 418 388 C404 398 388 396 372 384 "
             "C352 370 320 372 300 384 Z")


def albert(expr):
    defs = [lin("helmet", [(0, "#F2DDA4"), (1, "#CFAE6C")]), lin("jacket", [(0, "#C9B27A"), (1, "#A8915A")])]
    defs += eye_defs(ALBERT)
    b = []
    c = ALBERT
    # white hair tufts behind the ears
    for sx in (-1, 1):
        x = 300 + sx * 128
        b.append(path(f"M{x} 230 C{x + sx * 44} 240 {x + sx * 50} 300 {x + sx * 30} 330 C{x + sx * 48} 350 {x + sx * 30} 390 {x} 392 Z",
                      fill="#F7F4EE", stroke="#9E948A", sw=5))
    b += neck(c)
    # safari jacket, shirt, neckerchief, pockets
    b.append(body_shape("url(#jacket)"))
    b.append(path("M254 480 L300 600 L346 480 Z", fill="#FFFFFF", stroke=OUT, sw=5))
    b.append(path("M254 478 L220 560 L282 560 L300 600 Z", fill="#BDA56C", stroke=OUT, sw=5))
    b.append(path("M346 478 L380 560 L318 560 L300 600 Z", fill="#BDA56C", stroke=OUT, sw=5))
    b.append(path("M270 482 L330 482 L300 530 Z", fill="#E0574A", stroke=OUT, sw=4.5))
    b.append(circle(300, 494, 12, "#E0574A", stroke=OUT, sw=4))
    for x in (196, 352):
        b.append(rect(x, 606, 54, 56, "#B49C63", rx=6, stroke=OUT, sw=4))
        b.append(path(f"M{x} 624 L{x + 54} 624", stroke=OUT, sw=4))
        b.append(circle(x + 27, 630, 4.5, "#8C6A50"))
    b.append(circle(300, 640, 7, "#8C6A50", stroke=OUT, sw=3))
    b.append(circle(300, 690, 7, "#8C6A50", stroke=OUT, sw=3))
    # ears and face
    for x in (166, 434):
        b.append(ellipse(x, 326, 22, 32, c.skin, stroke=OUT, sw=5))
        b.append(ellipse(x, 326, 9, 16, c.skin_shade))
    b.append(path(ALBERT_FACE, fill=c.skin, stroke=OUT, sw=5))
    eyes, brows, mth, blush, ex, gest = EXPR[expr]
    for x, y in c.cheeks:
        b.append(ellipse(x, y, 24, 14, "#FF8F8F", opacity=max(blush, 0.3)))
    b += mouth(c, mth)
    b.append(path(MOUSTACHE, fill="#FBF9F4", stroke="#9E948A", sw=5))
    b.append(path("M232 392 Q250 384 266 392 M334 392 Q350 384 368 392", stroke="#D6CEC4", sw=4))
    b.append(ellipse(300, 366, 21, 17, "#F7AE96", stroke=OUT, sw=4.5))
    b.append(ellipse(294, 360, 7, 4.5, "#FFFFFF", opacity=0.6))
    (lx, ly) = c.eyes
    rx = W - lx
    b += eye(c, eyes, lx, ly, -1) + eye(c, eyes, rx, ly, 1)
    # round glasses
    for x in (lx, rx):
        b.append(circle(x, ly, 38, "#DDF1FF", opacity=0.22))
        b.append(circle(x, ly, 38, "none", stroke="#6B4A3A", sw=6))
        b.append(path(f"M{x - 20} {ly - 22} Q{x - 8} {ly - 30} {x + 4} {ly - 30}", stroke="#FFFFFF", sw=4, opacity=0.7))
    b.append(path(f"M{lx + 38} {ly - 4} Q300 {ly - 16} {rx - 38} {ly - 4}", stroke="#6B4A3A", sw=6))
    b.append(path(f"M{lx - 38} {ly - 6} L172 {ly - 14}", stroke="#6B4A3A", sw=6))
    b.append(path(f"M{rx + 38} {ly - 6} L428 {ly - 14}", stroke="#6B4A3A", sw=6))
    b += brows_of(c, expr)
    # pith helmet
    b.append(path("M158 236 C152 128 222 74 300 74 C378 74 448 128 442 236 Z", fill="url(#helmet)", stroke=OUT, sw=5))
    b.append(path("M300 78 L300 232 M230 92 Q206 150 208 232 M370 92 Q394 150 392 232", stroke="#C2A162", sw=4))
    b.append(path("M160 208 Q300 190 440 208 L442 236 Q300 218 158 236 Z", fill="#8C6A50", stroke=OUT, sw=4.5))
    b.append(path("M92 246 Q300 200 508 246 Q520 266 490 268 Q300 236 110 268 Q80 266 92 246 Z", fill="url(#helmet)",
                  stroke=OUT, sw=5))
    b.append(ellipse(300, 76, 18, 9, "#CFAE6C", stroke=OUT, sw=4))
    b += extras(c, ex)
    b += gesture(c, gest, "#BDA56C", c.skin)
    return svg(W, H, defs, b, NATURAL)


# Picture k of a costume, in the order SpriteManager indexes them.
COSTUME_PICTURES = ["Smile", "Normal", "Wow", "Worried"]


def main():
    written = []
    for e in EXPRESSIONS:
        written.append(write(f"Characters/Agnes_{e}.svg", agnes(e)))
        written.append(write(f"Characters/Albert_{e}.svg", albert(e)))
    for ci in range(len(COSTUMES)):
        for k, e in enumerate(COSTUME_PICTURES):
            written.append(write(f"Characters/Agnes_Costume{ci}_{k}.svg", agnes(e, ci)))
    return written


if __name__ == "__main__":
    for f in main():
        print(f)
