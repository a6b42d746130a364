"""Story pictures: the full-screen scenes (750 x 1334), the book, the whale balloon, the speech
bubbles and the lesson's hand and guides.

Scenes leave the band y 110..300 calm for the title label and the bottom quarter for the
characters and the tap prompt.
"""

import math
import random

from svg import OUT, n, path, circle, ellipse, rect, poly, group, lin, rad, star, sparkle, flower, svg, write

W, H = 750, 1334


# ---------------------------------------------------------------------------------------------- shared pieces

def whale(defs_prefix="w"):
    """The whale balloon in its own 400 x 460 frame: envelope, ropes and basket."""
    p = defs_prefix
    defs = [lin(f"{p}body", [(0, "#9ED4F5"), (1, "#5B9ED6")]), lin(f"{p}basket", [(0, "#D9A066"), (1, "#A8703E")])]
    b = []
    # ropes
    for x0, x1 in ((140, 168), (196, 192), (256, 226), (300, 246)):
        b.append(path(f"M{x0} 250 L{x1} 372", stroke="#8C6A50", sw=4))
    # tail fin
    b.append(path("M330 150 Q356 110 352 70 Q374 88 392 80 Q384 116 350 136 Q366 150 350 170 Z", fill=f"url(#{p}body)",
                  stroke=OUT, sw=5))
    # envelope
    b.append(path("M40 170 C30 80 130 34 220 44 C300 52 350 100 350 160 C350 230 290 270 200 272 C110 274 48 240 40 170 Z",
                  fill=f"url(#{p}body)", stroke=OUT, sw=5))
    b.append(path("M60 200 C90 250 170 268 240 258 C290 250 330 220 340 188 C300 226 120 236 60 200 Z", fill="#FFFFFF",
                  stroke=OUT, sw=4))
    for x in (120, 160, 200, 240, 280):
        b.append(path(f"M{x} {232 + (6 if x in (160, 240) else 0)} L{x + 4} {256 - abs(x - 200) / 10}", stroke="#BFD9EA", sw=4))
    b.append(path("M120 72 Q170 50 226 56", stroke="#FFFFFF", sw=10, opacity=0.55))
    # face
    b.append(circle(110, 150, 13, "#2E2A33"))
    b.append(circle(114, 145, 4.5, "#FFFFFF"))
    b.append(path("M70 186 Q100 206 134 192", stroke=OUT, sw=5))
    b.append(ellipse(146, 176, 16, 9, "#FF9F9F", opacity=0.6))
    # flipper
    b.append(path("M196 200 Q232 236 266 222 Q246 198 212 190 Z", fill="#6FAEE0", stroke=OUT, sw=4))
    # spout
    b.append(path("M150 44 Q140 14 116 10 M150 44 Q160 12 186 8 M150 44 L150 8", stroke="#9ED4F5", sw=6))
    for x, y in ((112, 10), (188, 8), (150, 4)):
        b.append(circle(x, y, 7, "#CFEAFB", stroke="#5B9ED6", sw=3))
    # basket
    b.append(rect(156, 366, 104, 16, "#8C5A3C", rx=6, stroke=OUT, sw=4))
    b.append(path("M164 380 L252 380 L244 446 L172 446 Z", fill=f"url(#{p}basket)", stroke=OUT, sw=4))
    b.append(path("M168 404 L248 404 M170 426 L246 426", stroke="#8C5A3C", sw=3))
    b.append(path("M190 382 L188 444 M212 382 L212 444 M234 382 L236 444", stroke="#8C5A3C", sw=2.5, opacity=0.7))
    return defs, b


def place(items, x, y, s, rot=0):
    return group(items, transform=f"translate({n(x)} {n(y)}) rotate({n(rot)}) scale({n(s)})")


def book_closed(glow=True):
    """The old book, 360 x 300 frame."""
    defs = [lin("cover", [(0, "#8E5A8E"), (1, "#5E3A66")]), rad("bglow", [(0, "#FFE9A0", 0.75), (1, "#FFE9A0", 0)])]
    b = []
    if glow:
        b.append(ellipse(180, 160, 180, 140, "url(#bglow)"))
    b += [ellipse(180, 262, 150, 18, "#4A3040", opacity=0.3),
          path("M50 70 L290 52 L310 232 L70 256 Z", fill="#F7EBD2", stroke=OUT, sw=5),
          path("M44 60 L290 40 L306 222 L60 244 Z", fill="url(#cover)", stroke=OUT, sw=5),
          path("M60 60 L72 240", stroke="#4A2E52", sw=8),
          path("M100 84 L268 70 L280 200 L112 214 Z", fill="none", stroke="#FFC443", sw=5),
          circle(190, 142, 34, "none", stroke="#FFC443", sw=5),
          path("M158 140 L222 136 M190 108 L192 176 M166 118 Q190 140 214 116 M168 168 Q192 146 214 166", stroke="#FFC443", sw=3),
          poly(star(190, 142, 10, 4), "#FFE9A0"),
          sparkle(300, 40, 16, "#FFE9A0"), sparkle(36, 200, 12, "#FFFFFF")]
    return defs, b


def book_open():
    """The book lying open with a map and glowing pages, 440 x 300 frame."""
    defs = [lin("page", [(0, "#FFF8E6"), (1, "#F2E2BE")]), rad("oglow", [(0, "#FFF2B8", 0.9), (1, "#FFF2B8", 0)]),
            lin("cover", [(0, "#8E5A8E"), (1, "#5E3A66")])]
    b = [ellipse(220, 150, 230, 150, "url(#oglow)"),
         ellipse(220, 270, 200, 18, "#4A3040", opacity=0.3),
         path("M20 80 Q120 56 220 84 Q320 56 420 80 L428 262 Q320 238 220 266 Q120 238 12 262 Z", fill="url(#cover)", stroke=OUT, sw=5),
         path("M30 70 Q124 46 220 76 L220 252 Q124 224 26 246 Z", fill="url(#page)", stroke=OUT, sw=4),
         path("M410 70 Q316 46 220 76 L220 252 Q316 224 414 246 Z", fill="url(#page)", stroke=OUT, sw=4),
         path("M220 76 L220 252", stroke="#D9C49A", sw=4)]
    # a little world map across both pages
    for d, c in (("M56 110 Q80 92 110 100 Q130 120 112 142 Q96 170 74 160 Q52 138 56 110 Z", "#9ED48E"),
                 ("M120 160 Q142 150 160 170 Q166 200 140 214 Q120 200 120 160 Z", "#9ED48E"),
                 ("M240 104 Q280 88 320 100 Q360 96 386 118 Q380 150 340 156 Q300 176 262 150 Q236 130 240 104 Z", "#9ED48E"),
                 ("M300 176 Q330 170 344 190 Q340 218 314 214 Q296 200 300 176 Z", "#9ED48E")):
        b.append(path(d, fill=c, stroke="#6FA86B", sw=3))
    b.append(path("M90 128 Q150 100 200 130 Q250 160 290 126 Q330 100 360 130", stroke="#E8504A", sw=3.5,
                  stroke_dasharray="8 8"))
    for x, y, col in ((90, 128, "#E8504A"), (290, 126, "#2B5CA8"), (360, 130, "#FFC443")):
        b.append(path(f"M{x} {y} l-8 -16 a9 9 0 1 1 16 0 z", fill=col, stroke=OUT, sw=3))
    # tiny buildings rising from the pages
    b += [rect(150, 50, 22, 26, "#FF9C84", stroke=OUT, sw=3), poly([(146, 52), (161, 36), (176, 52)], "#C8503C", stroke=OUT, sw=3),
          rect(262, 34, 18, 40, "#FFD27A", stroke=OUT, sw=3), poly([(258, 36), (271, 14), (284, 36)], "#6FA8DC", stroke=OUT, sw=3),
          sparkle(206, 26, 14, "#FFFFFF"), sparkle(330, 40, 11, "#FFE9A0"), sparkle(110, 50, 10, "#FFE9A0")]
    return defs, b


def stars_field(seed, count, top, bottom, opacity=0.9):
    rnd = random.Random(seed)
    out = []
    for _ in range(count):
        x, y = rnd.uniform(20, W - 20), rnd.uniform(top, bottom)
        if rnd.random() < 0.2:
            out.append(sparkle(x, y, rnd.uniform(6, 10), "#FFF6D0"))
        else:
            out.append(circle(x, y, rnd.uniform(1.5, 3.2), "#FFF6D0", opacity=opacity))
    return out


def cloud(x, y, s, fill="#FFFFFF", opacity=1.0):
    return group([ellipse(0, 0, 70, 30, fill), circle(-34, -12, 30, fill), circle(8, -28, 38, fill), circle(44, -10, 28, fill)],
                 transform=f"translate({n(x)} {n(y)}) scale({n(s)})", opacity=opacity)


# ---------------------------------------------------------------------------------------------- scenes

def opening1(with_book=True):
    """Grandpa's attic at dusk, the old book waiting on a trunk (without it: the place of the
    opening talk, where the book floats in front)."""
    defs = [lin("wall", [(0, "#7A5A4A"), (1, "#B88A64")]), lin("floor", [(0, "#9A6A48"), (1, "#6E4A34")]),
            lin("dusk", [(0, "#3E3A78"), (0.6, "#B86A9A"), (1, "#FFB48A")]),
            rad("lamp", [(0, "#FFE9A0", 0.55), (1, "#FFE9A0", 0)]), lin("trunk", [(0, "#B8703E"), (1, "#8C4E2A")])]
    b = [rect(0, 0, W, H, "url(#wall)")]
    # planks
    for x in range(0, W, 94):
        b.append(path(f"M{x} 0 L{x} 980", stroke="#6A4A3C", sw=3, opacity=0.35))
    # roof beams
    b.append(path("M0 0 L0 420 L375 60 L750 420 L750 0 Z", fill="#5A3E34"))
    b.append(path("M-20 440 L375 70 L770 440", stroke="#4A3028", sw=40))
    b.append(path("M-20 440 L375 70 L770 440", stroke="#7A5240", sw=24))
    # round window with the dusk sky
    b.append(circle(375, 420, 150, "#5A3E34", stroke=OUT, sw=6))
    b.append(circle(375, 420, 128, "url(#dusk)", stroke=OUT, sw=5))
    b += stars_field(3, 14, 310, 420)
    b.append(circle(430, 360, 26, "#FFF6D0"))
    b.append(circle(442, 352, 22, "#4E4286"))
    b.append(path("M247 470 Q300 440 340 470 Q380 430 420 466 Q460 446 503 470 L503 500 Q375 560 247 500 Z", fill="#3A2E58"))
    b.append(path("M375 292 L375 548 M247 420 L503 420", stroke="#5A3E34", sw=12))
    # shelf with books and a globe
    b.append(rect(40, 600, 230, 18, "#8C5A3C", stroke=OUT, sw=4))
    for i, (c, h) in enumerate((("#E8504A", 86), ("#6FA8DC", 70), ("#FFC443", 92), ("#7FCBA8", 76), ("#B8A6E8", 84))):
        b.append(rect(54 + i * 26, 600 - h, 22, h, c, rx=3, stroke=OUT, sw=3))
    b.append(circle(226, 556, 34, "#8EC9F0", stroke=OUT, sw=4))
    b.append(path("M204 540 Q222 530 232 548 Q244 566 226 576 M236 528 Q250 540 256 552", stroke="#7FCBA8", sw=8))
    b.append(path("M226 590 L226 600 M196 600 L256 600", stroke="#8C5A3C", sw=6))
    # hanging lamp glow
    b.append(path("M600 0 L600 520", stroke="#3E2A24", sw=4))
    b.append(circle(600, 560, 260, "url(#lamp)"))
    b.append(path("M566 520 L634 520 L620 560 L580 560 Z", fill="#FFC443", stroke=OUT, sw=4))
    b.append(ellipse(600, 566, 16, 8, "#FFF6D0"))
    # floor
    b.append(rect(0, 960, W, H - 960, "url(#floor)"))
    for y in (1020, 1110, 1220):
        b.append(path(f"M0 {y} L{W} {y}", stroke="#5A3A28", sw=3, opacity=0.5))
    # trunk and the book
    b.append(rect(190, 880, 370, 190, "url(#trunk)", rx=18, stroke=OUT, sw=6))
    b.append(path("M190 940 L560 940", stroke=OUT, sw=5))
    b.append(rect(200, 944, 350, 14, "#FFC443", opacity=0.6))
    b.append(rect(355, 930, 40, 48, "#FFC443", rx=6, stroke=OUT, sw=4))
    b.append(ellipse(375, 1080, 220, 24, "#3E2A20", opacity=0.35))
    if with_book:
        bd, bb = book_closed()
        defs += bd
        b.append(place(bb, 265, 700, 0.62))
    # dust in the light
    rnd = random.Random(7)
    for _ in range(24):
        b.append(circle(rnd.uniform(420, 740), rnd.uniform(480, 900), rnd.uniform(2, 4), "#FFF6D0", opacity=rnd.uniform(0.3, 0.7)))
    # boxes at the side
    b.append(rect(590, 860, 140, 120, "#D9A066", rx=6, stroke=OUT, sw=5))
    b.append(path("M590 900 L730 900 M660 860 L660 900", stroke="#A8703E", sw=5))
    b.append(rect(24, 900, 130, 90, "#C8905A", rx=6, stroke=OUT, sw=5))
    return svg(W, H, defs, b)


def opening2():
    """The book lies open; light pours from its pages and little buildings rise."""
    defs = [rad("bg", [(0, "#8A5A7A"), (1, "#2E2236")], cx=0.5, cy=0.55, r=0.75),
            rad("burst", [(0, "#FFF6D0", 0.95), (0.5, "#FFE9A0", 0.35), (1, "#FFE9A0", 0)])]
    b = [rect(0, 0, W, H, "url(#bg)")]
    cx, cy = 375, 760
    for i in range(16):
        a = math.radians(i * 22.5 + 6)
        a2 = a + math.radians(7)
        b.append(poly([(cx, cy), (cx + 900 * math.cos(a), cy + 900 * math.sin(a)), (cx + 900 * math.cos(a2), cy + 900 * math.sin(a2))],
                      "#FFE9A0", opacity=0.12))
    b.append(circle(cx, cy, 420, "url(#burst)"))
    b += stars_field(11, 40, 60, 1300, opacity=0.7)
    bd, bb = book_open()
    defs += bd
    b.append(place(bb, 45, 600, 1.5))
    # little buildings and pins floating up out of the book
    for x, y, s, c, r in ((170, 470, 1.0, "#FF9C84", "#C8503C"), (540, 430, 1.2, "#7FCBA8", "#3E8F6A"), (380, 340, 0.9, "#FFD27A", "#E8A63E"),
                          (250, 330, 0.7, "#B8A6E8", "#7E6BC9"), (530, 318, 0.6, "#8EC9F0", "#4E8AC0")):
        b.append(group([rect(-30, -30, 60, 60, c, stroke=OUT, sw=4), poly([(-40, -28), (0, -66), (40, -28)], r, stroke=OUT, sw=4),
                        rect(-10, 4, 20, 26, "#FFF6D0", stroke=OUT, sw=3), rect(-22, -18, 14, 14, "#FFF6D0"), rect(8, -18, 14, 14, "#FFF6D0")],
                       transform=f"translate({x} {y}) scale({s})"))
    for x, y, r in ((110, 640, 20), (650, 600, 24), (300, 560, 14), (620, 400, 12), (90, 360, 14), (450, 520, 16)):
        b.append(sparkle(x, y, r, "#FFF6D0"))
    b.append(rect(0, 1150, W, 184, "#2E2236", opacity=0.55))
    return svg(W, H, defs, b)


def opening3():
    """Night over the London rooftops: the whale balloon waits outside the attic window."""
    defs = [lin("night", [(0, "#1E2456"), (0.7, "#5A4E8E"), (1, "#C88AA8")]), rad("moon", [(0, "#FFF6D0", 0.6), (1, "#FFF6D0", 0)])]
    b = [rect(0, 0, W, H, "url(#night)")]
    b += stars_field(5, 60, 40, 800)
    b.append(circle(590, 330, 160, "url(#moon)"))
    b.append(circle(590, 330, 70, "#FFF6D0"))
    b.append(circle(566, 310, 12, "#F2E6B8"))
    b.append(circle(612, 356, 8, "#F2E6B8"))
    # Big Ben and rooftops
    b.append(rect(110, 560, 60, 420, "#3A3468"))
    b.append(poly([(104, 566), (140, 470), (176, 566)], "#3A3468"))
    b.append(path("M140 470 L140 430", stroke="#3A3468", sw=6))
    b.append(circle(140, 610, 22, "#FFE9A0", stroke="#3A3468", sw=5))
    b.append(path("M140 610 L140 596 M140 610 L150 614", stroke="#3A3468", sw=3))
    roof = [(0, 860), (60, 860), (60, 800), (180, 760), (300, 800), (300, 840), (380, 840), (380, 780), (460, 740), (540, 780),
            (540, 820), (640, 820), (640, 770), (750, 740), (750, 1334), (0, 1334)]
    b.append(poly(roof, "#2A2650"))
    for x, y in ((90, 790), (250, 770), (420, 750), (690, 740)):
        b.append(rect(x, y - 40, 26, 50, "#2A2650"))
        b.append(rect(x - 4, y - 46, 34, 10, "#3A3468"))
    for x, y in ((120, 900), (200, 900), (430, 880), (600, 880), (500, 960), (160, 980)):
        b.append(rect(x, y, 26, 34, "#FFD98A", opacity=0.85))
    # the balloon
    wd, wb = whale()
    defs += wd
    b.append(place(wb, 240, 300, 1.15, rot=-4))
    # attic window frame in front
    b.append(path("M0 1000 L750 1000 L750 1334 L0 1334 Z", fill="#5A3E34"))
    b.append(path("M0 1000 L750 1000", stroke="#3E2A24", sw=16))
    b.append(path("M0 1060 L230 1060 L230 1334 M750 1060 L520 1060 L520 1334", stroke="#7A5240", sw=20))
    b.append(flower(640, 1010, 30, "#FF9C84", "#FFD86B", stroke=OUT))
    b.append(rect(600, 1016, 80, 44, "#C8703A", rx=6, stroke=OUT, sw=4))
    return svg(W, H, defs, b)


def desert():
    """Sand dunes near Giza under the noon sun; a fallen balloon lies on a dune."""
    defs = [lin("sky", [(0, "#8ED0F0"), (0.6, "#FFE3B0"), (1, "#FFD08A")]), rad("sun", [(0, "#FFF6D0"), (0.35, "#FFE38A", 0.9), (1, "#FFE38A", 0)]),
            lin("dune1", [(0, "#F7C878"), (1, "#E8A858")]), lin("dune2", [(0, "#F2B466"), (1, "#D9904A")]),
            lin("dune3", [(0, "#E8A05A"), (1, "#C8803E")]), lin("pyr", [(0, "#F2C27A", 0), (0.001, "#F2C27A"), (1, "#D9A05A")], x2=1, y2=0)]
    b = [rect(0, 0, W, H, "url(#sky)"), circle(560, 260, 220, "url(#sun)"), circle(560, 260, 64, "#FFF8DC")]
    b += [cloud(150, 220, 0.9, opacity=0.8), cloud(640, 460, 0.6, opacity=0.7)]
    # pyramids
    for x, base, hgt in ((200, 300, 260), (420, 220, 190), (560, 140, 120)):
        top = 720 - hgt
        b.append(poly([(x - base / 2, 720), (x, top), (x + base / 2, 720)], "#F2C27A", stroke="#C88E4E", sw=4))
        b.append(poly([(x, top), (x + base / 2, 720), (x + base / 8, 720)], "#D9A05A"))
    # dunes
    b.append(path("M0 700 Q200 640 400 700 Q560 750 750 680 L750 1334 L0 1334 Z", fill="url(#dune1)"))
    b.append(path("M0 860 Q240 780 470 860 Q620 910 750 850 L750 1334 L0 1334 Z", fill="url(#dune2)"))
    b.append(path("M0 1050 Q300 960 540 1040 Q660 1080 750 1030 L750 1334 L0 1334 Z", fill="url(#dune3)"))
    for y in (760, 900, 1100):
        b.append(path(f"M60 {y} Q160 {y - 20} 260 {y} M420 {y + 30} Q520 {y + 10} 620 {y + 30}", stroke="#FFE3A8", sw=4, opacity=0.6))
    # oasis palms
    for x, y, s in ((650, 720, 1.0), (700, 740, 0.8)):
        b.append(group([path("M0 0 Q6 -60 -4 -120", stroke="#8C5A3C", sw=10),
                        path("M-4 -120 Q-50 -130 -76 -96 M-4 -120 Q40 -140 70 -104 M-4 -120 Q-30 -160 -60 -160 M-4 -120 Q30 -170 56 -156",
                             stroke="#5EAE5A", sw=14)], transform=f"translate({x} {y}) scale({s})"))
    # camel
    b.append(group([path("M0 0 Q10 -40 40 -44 Q60 -70 80 -44 Q100 -70 120 -44 Q140 -40 150 -60 Q160 -80 176 -70 Q180 -56 166 -50"
                         " Q156 -10 140 0 Z", fill="#B07A42"),
                    path("M20 -4 L16 40 M44 -4 L46 40 M110 -4 L106 40 M134 -4 L138 40", stroke="#B07A42", sw=8)],
                   transform="translate(60 770) scale(0.8)"))
    # the fallen balloon draped on the dune, basket on its side
    b.append(path("M300 1000 Q330 920 420 930 Q520 920 560 980 Q600 1010 620 1000 Q600 1040 520 1040 Q420 1050 330 1040 Q290 1030 300 1000 Z",
                  fill="#7FB8E4", stroke=OUT, sw=5))
    b.append(path("M340 1000 Q420 970 520 990", stroke="#FFFFFF", sw=8, opacity=0.6))
    b.append(path("M360 940 Q400 960 392 1000 M470 930 Q480 970 460 1010", stroke="#5B9ED6", sw=4))
    b.append(circle(560, 970, 7, "#2E2A33"))
    b.append(path("M240 1040 L330 1000 M250 1066 L330 1020", stroke="#8C6A50", sw=4))
    b.append(group([path("M0 0 L88 0 L80 66 L8 66 Z", fill="#C8905A", stroke=OUT, sw=4), path("M4 22 L84 22 M6 44 L82 44", stroke="#8C5A3C", sw=3)],
                   transform="translate(150 1030) rotate(-70 44 33)"))
    # heat shimmer
    for y in (600, 640):
        b.append(path(f"M80 {y} q30 -10 60 0 t60 0 t60 0 M460 {y + 10} q30 -10 60 0 t60 0", stroke="#FFFFFF", sw=3, opacity=0.4))
    return svg(W, H, defs, b)


def ending():
    """London at sunset, fireworks over the palace: the journey's end."""
    defs = [lin("sky", [(0, "#4A3E86"), (0.45, "#C86A9A"), (0.8, "#FFB07A"), (1, "#FFD89A")]),
            lin("palace", [(0, "#F2E0C8"), (1, "#D9BFA0")]), lin("park", [(0, "#7FBF7A"), (1, "#4E9A5E")])]
    b = [rect(0, 0, W, H, "url(#sky)")]
    b += stars_field(9, 24, 30, 360, opacity=0.7)
    # fireworks
    for x, y, r, c in ((160, 300, 90, "#FFD86B"), (560, 240, 110, "#FF8FB8"), (400, 420, 70, "#8EE0F0"), (640, 470, 56, "#FFD86B")):
        for i in range(14):
            a = math.radians(i * 360 / 14)
            b.append(path(f"M{n(x + r * 0.35 * math.cos(a))} {n(y + r * 0.35 * math.sin(a))} L{n(x + r * math.cos(a))} {n(y + r * math.sin(a))}",
                          stroke=c, sw=5))
            b.append(circle(x + r * 1.08 * math.cos(a), y + r * 1.08 * math.sin(a), 5, c))
        b.append(circle(x, y, 8, "#FFFFFF"))
    # balloon far away
    wd, wb = whale()
    defs += wd
    b.append(place(wb, 60, 520, 0.42, rot=-6))
    # Buckingham Palace
    b.append(rect(90, 760, 570, 200, "url(#palace)", stroke="#B89A7A", sw=4))
    b.append(rect(80, 744, 590, 22, "#E8D2B4", stroke="#B89A7A", sw=4))
    b.append(rect(290, 700, 170, 60, "url(#palace)", stroke="#B89A7A", sw=4))
    b.append(poly([(280, 704), (375, 656), (470, 704)], "#E8D2B4", stroke="#B89A7A", sw=4))
    b.append(path("M375 656 L375 590", stroke="#8C6A50", sw=5))
    b.append(path("M375 592 L420 602 L375 616 Z", fill="#E8504A"))
    for col in range(13):
        for row in range(3):
            b.append(rect(108 + col * 42, 786 + row * 56, 20, 34, "#FFD98A" if (col + row) % 3 else "#FFF0C0", rx=3))
    for x in range(300, 460, 32):
        b.append(rect(x, 900, 14, 60, "#E8D2B4", stroke="#B89A7A", sw=2))
    # park, the Victoria memorial and trees
    b.append(path("M0 940 Q375 900 750 940 L750 1334 L0 1334 Z", fill="url(#park)"))
    b.append(rect(350, 880, 50, 90, "#F2E0C8", stroke="#B89A7A", sw=4))
    b.append(circle(375, 866, 18, "#FFC443", stroke="#C88E2E", sw=4))
    for x, y, s in ((40, 980, 1.2), (700, 990, 1.3), (130, 1060, 0.9), (620, 1070, 1.0)):
        b.append(group([rect(-8, 0, 16, 60, "#8C5A3C"), circle(0, -20, 46, "#5EAE5A"), circle(-26, 0, 30, "#4E9A5E"), circle(26, 2, 30, "#4E9A5E")],
                       transform=f"translate({x} {y}) scale({s})"))
    b.append(path("M220 1334 Q330 1100 375 980 Q420 1100 530 1334 Z", fill="#F2D8A8", opacity=0.8))
    return svg(W, H, defs, b)


def balloon_flight():
    """Open sky above the clouds, the curve of the world below: the balloon flies across it."""
    defs = [lin("sky", [(0, "#6FB8F0"), (0.7, "#BFE6FF"), (1, "#FFF0D6")]), lin("earth", [(0, "#7FCBA8"), (1, "#4E9A7E")]),
            lin("sea", [(0, "#8EC9F0"), (1, "#5B9ED6")])]
    b = [rect(0, 0, W, H, "url(#sky)")]
    b += [cloud(120, 200, 1.1, opacity=0.9), cloud(620, 330, 0.8, opacity=0.85), cloud(380, 520, 0.6, opacity=0.7)]
    # the globe's rim
    b.append(circle(375, 2300, 1300, "url(#sea)", stroke="#FFFFFF", sw=8))
    b.append(path("M-40 1120 Q100 1040 240 1060 Q320 1100 300 1160 Q260 1240 120 1260 Q0 1280 -40 1200 Z", fill="url(#earth)"))
    b.append(path("M420 1060 Q520 1010 640 1030 Q780 1060 790 1160 L790 1300 Q700 1240 600 1250 Q480 1200 440 1140 Z", fill="url(#earth)"))
    # birds and a dotted flight path
    for x, y, s in ((200, 420, 1.0), (240, 450, 0.7), (560, 640, 0.9)):
        b.append(path(f"M{x - 16 * s} {y} Q{x - 8 * s} {y - 10 * s} {x} {y} Q{x + 8 * s} {y - 10 * s} {x + 16 * s} {y}", stroke="#4A5A7A", sw=4))
    b.append(path("M-20 900 Q200 760 380 820 Q560 880 780 700", stroke="#FFFFFF", sw=6, stroke_dasharray="4 22", opacity=0.9))
    b += [cloud(90, 960, 1.3), cloud(330, 1010, 1.1), cloud(640, 940, 1.4), cloud(500, 1080, 0.9, opacity=0.9)]
    for x, y, r in ((600, 180, 14), (80, 640, 10), (700, 760, 12)):
        b.append(sparkle(x, y, r, "#FFFFFF"))
    return svg(W, H, defs, b)


# ---------------------------------------------------------------------------------------------- bubbles, hand, guides

def bubble(tail_right, tint):
    """A speech bubble 660 x 300: body 0..250, tail pointing down to the speaker."""
    defs = [lin("bub", [(0, "#FFFFFF"), (1, tint)])]
    tx = 520 if tail_right else 140
    d = 1 if tail_right else -1
    b = [rect(10, 18, 640, 228, "#8C6A50", rx=60, opacity=0.18),
         rect(8, 8, 644, 228, "url(#bub)", rx=60, stroke=OUT, sw=6),
         path(f"M{tx - 40} 230 L{tx + d * 50} 292 L{tx + 40} 230", fill=tint, stroke=OUT, sw=6),
         rect(tx - 46, 214, 92, 16, tint),
         rect(60, 26, 300, 22, "#FFFFFF", rx=11, opacity=0.8)]
    return svg(660, 300, defs, b)


def hand_parts():
    """A hand pointing up with the index finger, the other fingers folded and the thumb across."""
    skin = "#FFE1CC"
    return [ellipse(118, 248, 70, 9, "#5B3A33", opacity=0.2),
            rect(66, 196, 104, 48, "#7FCBA8", rx=14, stroke=OUT, sw=6),
            path("M66 214 L170 214", stroke="#4E9E7E", sw=5),
            rect(58, 112, 122, 96, skin, rx=40, stroke=OUT, sw=6),
            rect(150, 120, 30, 50, skin, rx=15, stroke=OUT, sw=6),
            rect(124, 108, 32, 56, skin, rx=16, stroke=OUT, sw=6),
            rect(98, 100, 32, 62, skin, rx=16, stroke=OUT, sw=6),
            rect(62, 18, 40, 134, skin, rx=20, stroke=OUT, sw=6),
            path("M60 158 Q96 142 128 160 Q136 176 116 182 Q86 184 62 176", fill=skin, stroke=OUT, sw=6),
            ellipse(82, 38, 9, 7, "#FFFFFF", opacity=0.7),
            path("M70 34 Q82 28 94 34", stroke="#F2B79A", sw=4)]


def hand():
    """The demonstrating hand: a pointing hand seen from above, with a cuff, 220 x 260."""
    return svg(220, 260, [], hand_parts())


def hand_point():
    """The pointing hand for a button, finger towards the lower left, 220 x 220."""
    return svg(220, 220, [], [group(hand_parts()[1:], transform="translate(110 110) rotate(-140) scale(0.82) translate(-118 -130)")])


def guide_building():
    """The marker over a building on the board: a glowing ring and a bouncing arrow, 200 x 240."""
    defs = [rad("gl", [(0, "#FFE9A0", 0), (0.6, "#FFE9A0", 0), (0.8, "#FFE38A", 0.8), (1, "#FFE38A", 0)])]
    b = [ellipse(100, 190, 96, 46, "url(#gl)"), ellipse(100, 190, 80, 36, "none", stroke="#FFC443", sw=8),
         ellipse(100, 190, 80, 36, "none", stroke="#FFFFFF", sw=3, opacity=0.8),
         path("M70 20 L130 20 L130 84 L164 84 L100 150 L36 84 L70 84 Z", fill="#FF7A66", stroke=OUT, sw=6),
         path("M84 32 L84 90", stroke="#FFFFFF", sw=8, opacity=0.6)]
    return svg(200, 240, defs, b)


def guide_touch():
    """The tap prompt: a fingertip touching with ripples, 200 x 200."""
    defs = [rad("rip", [(0, "#FFFFFF", 0.7), (1, "#FFFFFF", 0)])]
    b = [circle(90, 80, 70, "url(#rip)"), circle(90, 80, 46, "none", stroke="#FFFFFF", sw=6, opacity=0.8),
         circle(90, 80, 70, "none", stroke="#FFFFFF", sw=4, opacity=0.45),
         group(hand_parts()[1:], transform="translate(34 40) scale(0.6)")]
    return svg(200, 200, defs, b)


def highlight():
    """A soft glow ring placed behind a button the lesson points at, 240 x 240."""
    defs = [rad("hl", [(0, "#FFF6D0", 0), (0.55, "#FFF6D0", 0.1), (0.75, "#FFE38A", 0.9), (1, "#FFE38A", 0)])]
    b = [circle(120, 120, 118, "url(#hl)"), circle(120, 120, 84, "none", stroke="#FFFFFF", sw=6, opacity=0.9)]
    for i in range(8):
        a = math.radians(i * 45)
        b.append(sparkle(120 + 108 * math.cos(a), 120 + 108 * math.sin(a), 9, "#FFFFFF"))
    return svg(240, 240, defs, b)


def main():
    out = []
    out.append(write("Story/CutScene_Opening1.svg", opening1()))
    out.append(write("Story/Talk_Attic.svg", opening1(with_book=False)))
    out.append(write("Story/CutScene_Opening2.svg", opening2()))
    out.append(write("Story/CutScene_Opening3.svg", opening3()))
    out.append(write("Story/CutScene_Desert.svg", desert()))
    out.append(write("Story/CutScene_Ending.svg", ending()))
    out.append(write("Story/CutScene_BalloonFlight.svg", balloon_flight()))
    d, b = whale()
    out.append(write("Story/WhaleBalloon.svg", svg(400, 460, d, b)))
    d, b = book_closed()
    out.append(write("Story/Book_Closed.svg", svg(360, 300, d, b)))
    d, b = book_open()
    out.append(write("Story/Book_Open.svg", svg(440, 300, d, b)))
    out.append(write("Story/Bubble_Agnes.svg", bubble(False, "#FFF1DE")))
    out.append(write("Story/Bubble_Albert.svg", bubble(True, "#E4F4EA")))
    out.append(write("Tutorial/Hand.svg", hand()))
    out.append(write("Tutorial/Hand_Point.svg", hand_point()))
    out.append(write("Tutorial/Guide_Building.svg", guide_building()))
    out.append(write("Tutorial/Guide_Touch.svg", guide_touch()))
    out.append(write("Tutorial/Highlight.svg", highlight()))
    return out


if __name__ == "__main__":
    for f in main():
        print(f)
