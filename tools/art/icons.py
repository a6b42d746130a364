"""Collectible icons, named by the localisation ID of the collectible they show ("Collect_UK1").

Music: a record with the country's emblem on its label. Costumes: Agnes wearing the dress, in a
card. Food, art and souvenirs: one recognisable object each. All 200 x 200 with the soft floor
shadow of the item icons.
"""

import math
import re

import characters
from svg import OUT, n, path, circle, ellipse, rect, poly, group, lin, rad, star, sparkle, flower, svg, write

S = 200


def shadow(w=70):
    return ellipse(100, 186, w, 8, "#8C6A50", opacity=0.25)


def frame(inner_defs_id, art, outer="#E8A94A", inner="#FFD98A"):
    """A gilt picture frame around art drawn in the 40..160 x 36..164 window."""
    return [rect(26, 22, 148, 156, outer, rx=8, stroke=OUT, sw=4), rect(36, 32, 128, 136, inner, rx=4),
            rect(42, 38, 116, 124, f"url(#{inner_defs_id})", stroke=OUT, sw=3)] + art


# ---------------------------------------------------------------------------------------------- music

def emblem(i):
    x, y = 100, 96
    if i == 0:  # teacup
        return [path("M80 90 L120 90 Q118 116 100 116 Q82 116 80 90 Z", fill="#FFFFFF", stroke=OUT, sw=3),
                path("M119 96 Q130 96 128 104 Q126 110 116 110", stroke=OUT, sw=3),
                ellipse(100, 118, 26, 4, "#FFFFFF", stroke=OUT, sw=3), path("M94 84 Q90 78 95 72 M106 84 Q102 78 107 72", stroke="#FFFFFF", sw=3)]
    if i == 1:  # Eiffel tower
        return [path("M100 66 L108 92 L116 122 L108 122 Q100 108 92 122 L84 122 L92 92 Z", fill="#5B4A6E"),
                path("M90 98 L110 98 M94 84 L106 84", stroke="#5B4A6E", sw=4)]
    if i == 2:  # pyramid and sun
        return [circle(114, 80, 9, "#FFF1B0"), poly([(76, 118), (100, 78), (124, 118)], "#E9B35E", stroke=OUT, sw=3),
                path("M100 78 L94 118", stroke="#C88E3E", sw=3)]
    if i == 3:  # lotus
        return [path("M100 74 Q112 92 100 114 Q88 92 100 74 Z", fill="#FF8FB8", stroke=OUT, sw=3),
                path("M100 114 Q78 110 74 88 Q92 92 100 114 Z", fill="#FFB3CF", stroke=OUT, sw=3),
                path("M100 114 Q122 110 126 88 Q108 92 100 114 Z", fill="#FFB3CF", stroke=OUT, sw=3)]
    if i == 4:  # lantern
        return [ellipse(100, 96, 20, 18, "#E8433E", stroke=OUT, sw=3), rect(92, 74, 16, 6, "#FFC443"), rect(92, 112, 16, 6, "#FFC443"),
                path("M100 118 L100 128", stroke="#FFC443", sw=3), path("M100 78 Q88 96 100 114 M100 78 Q112 96 100 114", stroke="#B8282E", sw=2)]
    if i == 5:  # blossom
        return [flower(100, 96, 30, "#FFB7CB", "#FFD86B", stroke=OUT)]
    return [poly(star(100, 96, 24, 10), "#FFD86B", stroke=OUT, sw=3)]  # Broadway star


LABEL = ["#6FA8DC", "#8FB8F0", "#F4CF86", "#FFB25B", "#F2A0A0", "#FFD6E0", "#7F9CD6"]


def music(i):
    defs = [rad("disc", [(0, "#4B4453"), (1, "#2B2530")])]
    b = [shadow(62), circle(100, 96, 80, "url(#disc)", stroke=OUT, sw=4)]
    for r in (70, 60, 50):
        b.append(circle(100, 96, r, "none", stroke="#5A5262", sw=2))
    b.append(path("M46 60 Q60 38 88 28", stroke="#FFFFFF", sw=5, opacity=0.35))
    b.append(circle(100, 96, 38, LABEL[i], stroke=OUT, sw=3))
    b += emblem(i)
    b.append(circle(100, 96, 3, "#2B2530"))
    b.append(path("M158 22 L158 52 M158 22 L180 16 L180 44", stroke=OUT, sw=4))
    b.append(ellipse(152, 54, 9, 7, "#FFC443", stroke=OUT, sw=3))
    b.append(ellipse(174, 46, 9, 7, "#FFC443", stroke=OUT, sw=3))
    return svg(S, S, defs, b)


# ---------------------------------------------------------------------------------------------- costumes

CARD = ["#FFE3D6", "#FFD9D4", "#DCE8FF", "#FFF0C4", "#FFDDEB", "#FFE0DA", "#F3E2FF", "#E3F0FF"]


def costume(ci):
    portrait = characters.agnes("Smile", ci)
    inner = re.search(r"<defs>(.*)</defs>(.*)</svg>", portrait, re.S)
    defs, body = inner.group(1), inner.group(2)
    b = [rect(12, 12, 176, 176, CARD[ci], rx=30, stroke=OUT, sw=4),
         rect(22, 22, 156, 60, "#FFFFFF", rx=24, opacity=0.45),
         group([body], transform="translate(29 13) scale(0.2375)")]
    return svg(S, S, [defs], b)


# ---------------------------------------------------------------------------------------------- food, art, souvenirs

def uk1():  # fish and chips in a paper cone
    d = [lin("paper", [(0, "#FFFFFF"), (1, "#E6E9F2")]), lin("fish", [(0, "#FFD27A"), (1, "#E8A63E")])]
    b = [shadow(54)]
    for x, a in ((70, -20), (84, -8), (118, 10), (130, 22), (100, 0)):
        b.append(rect(x - 7, 40, 14, 70, "#FFD86B", rx=4, stroke=OUT, sw=3, transform=f"rotate({a} {x} 100)"))
    b.append(path("M56 70 Q70 34 116 38 Q140 40 150 52 L170 36 L166 62 L176 82 L150 70 Q136 84 104 84 Q64 84 56 70 Z",
                  fill="url(#fish)", stroke=OUT, sw=4, transform="rotate(-14 110 60)"))
    b.append(path("M80 58 Q88 52 96 58 M102 62 Q110 56 118 62 M90 70 Q98 64 106 70", stroke="#C98A3E", sw=3,
                  transform="rotate(-14 110 60)"))
    b.append(path("M44 80 L156 80 L112 178 L88 178 Z", fill="url(#paper)", stroke=OUT, sw=4))
    b.append(path("M60 104 L140 104 M70 128 L130 128 M80 152 L120 152", stroke="#6FA8DC", sw=5))
    b.append(path("M44 80 L156 80", stroke=OUT, sw=4))
    return svg(S, S, d, b)


def uk2():  # The Fighting Temeraire: a pale ship towed into the sunset
    d = [lin("sky", [(0, "#FFE7A8"), (0.55, "#FFB46B"), (0.56, "#8FB8D8"), (1, "#6D96BE")])]
    art = [circle(128, 102, 12, "#FFF6D0"),
           path("M58 122 L104 122 L98 132 L64 132 Z", fill="#F4EEE4", stroke="#B8A898", sw=2),
           path("M68 122 L68 62 M82 122 L82 56 M96 122 L96 66", stroke="#D8CEC2", sw=3),
           path("M70 70 L80 70 M70 86 L94 86 M70 102 L94 102", stroke="#E8E0D6", sw=4),
           path("M108 128 L132 128 L128 136 L110 136 Z", fill="#4A3A36"), rect(116, 114, 6, 14, "#4A3A36"),
           path("M119 112 Q126 100 138 98 Q148 96 152 88", stroke="#6A5A56", sw=4, opacity=0.6),
           path("M42 144 Q70 140 100 144 Q130 148 158 144", stroke="#FFD9A0", sw=3, opacity=0.8)]
    return svg(S, S, d, [shadow(70)] + frame("sky", art))


def uk3():  # red telephone box
    d = [lin("red", [(0, "#F0544A"), (1, "#C8322E")])]
    b = [shadow(48), path("M62 44 Q100 16 138 44 L138 54 L62 54 Z", fill="url(#red)", stroke=OUT, sw=4),
         rect(56, 52, 88, 16, "#C8322E", rx=3, stroke=OUT, sw=4), rect(72, 56, 56, 9, "#FFFFFF", rx=2),
         rect(60, 66, 80, 112, "url(#red)", stroke=OUT, sw=4), rect(54, 174, 92, 10, "#B02A28", rx=3, stroke=OUT, sw=4)]
    for row in range(4):
        for col in range(3):
            b.append(rect(70 + col * 20, 76 + row * 18, 16, 14, "#CFE8F6", rx=2))
    b.append(rect(72, 150, 56, 18, "#FFFFFF", rx=2, opacity=0.9))
    b.append(path("M100 22 L100 30", stroke="#FFC443", sw=5))
    return svg(S, S, d, b)


def fr1():  # croissant: a golden crescent of rolled layers
    d = [lin("bake", [(0, "#FFD98A"), (1, "#D98A36")])]
    b = [shadow(70)]
    b.append(path("M24 136 Q20 110 40 100 Q70 70 100 68 Q130 70 160 100 Q180 110 176 136 Q164 150 148 136 "
                  "Q128 118 100 116 Q72 118 52 136 Q36 150 24 136 Z", fill="url(#bake)", stroke=OUT, sw=4))
    for x0, y0, x1, y1 in ((52, 96, 64, 130), (76, 78, 84, 118), (100, 70, 100, 116), (124, 78, 116, 118), (148, 96, 136, 130)):
        b.append(path(f"M{x0} {y0} Q{(x0 + x1) / 2 + (6 if x0 < 100 else -6)} {(y0 + y1) / 2} {x1} {y1}", stroke="#B8702A", sw=4))
    b.append(path("M78 86 Q100 76 122 86", stroke="#FFF0C4", sw=5, opacity=0.8))
    return svg(S, S, d, b)


def fr2():  # Mona Lisa
    d = [lin("bg", [(0, "#8FA070"), (1, "#5C5A3A")])]
    art = [path("M60 162 Q62 122 100 116 Q138 122 140 162 Z", fill="#3E3026"),
           path("M74 80 Q74 48 100 48 Q126 48 126 80 L128 124 Q100 112 72 124 Z", fill="#3A2A20"),
           ellipse(100, 82, 17, 23, "#F2C98E"), path("M93 92 Q100 96 107 92", stroke="#9A6A44", sw=2.5),
           circle(94, 78, 2, "#3A2A20"), circle(106, 78, 2, "#3A2A20"),
           path("M84 148 Q100 140 118 148 Q104 156 84 148 Z", fill="#F2C98E")]
    return svg(S, S, d, [shadow(70)] + frame("bg", art))


def fr3():  # perfume of Grasse
    d = [lin("glass", [(0, "#E9DDFF"), (1, "#A98BE0")])]
    b = [shadow(56), path("M150 60 Q172 50 170 74 Q168 88 150 80", fill="#F29BB5", stroke=OUT, sw=3),
         path("M124 64 Q138 60 150 70", stroke=OUT, sw=3),
         path("M64 96 L136 96 Q150 96 150 112 L150 162 Q150 176 136 176 L64 176 Q50 176 50 162 L50 112 Q50 96 64 96 Z",
              fill="url(#glass)", stroke=OUT, sw=4),
         path("M60 120 L140 120 L140 162 Q140 168 134 168 L66 168 Q60 168 60 162 Z", fill="#8C6CD0", opacity=0.45),
         rect(84, 78, 32, 20, "#FFC443", rx=4, stroke=OUT, sw=4), rect(92, 62, 16, 18, "#F2A93B", rx=3, stroke=OUT, sw=3),
         rect(62, 104, 10, 50, "#FFFFFF", rx=5, opacity=0.5)]
    for i in range(5):
        b.append(ellipse(36 + i * 3, 150 - i * 16, 6, 9, "#A98BE0", stroke=OUT, sw=2))
    b.append(path("M34 176 Q40 130 50 80", stroke="#6FA86B", sw=3))
    return svg(S, S, d, b)


def eg1():  # koshari
    d = [lin("bowl", [(0, "#6FB8E0"), (1, "#3E82B8")])]
    b = [shadow(70), path("M40 100 Q100 76 160 100 Q150 70 100 64 Q50 70 40 100 Z", fill="#F7E7C4", stroke=OUT, sw=4)]
    for x, y in ((66, 86), (84, 78), (104, 76), (124, 80), (140, 88), (92, 88), (116, 90)):
        b.append(ellipse(x, y, 6, 4, "#B07A42"))
    b.append(path("M64 90 Q100 60 138 90 Q100 84 64 90 Z", fill="#E0503E", stroke=OUT, sw=3))
    for x, y in ((80, 74), (98, 70), (116, 72), (108, 80)):
        b.append(path(f"M{x} {y} q6 -6 12 0", stroke="#8C5A2A", sw=3))
    b.append(path("M32 100 L168 100 Q162 160 100 166 Q38 160 32 100 Z", fill="url(#bowl)", stroke=OUT, sw=4))
    b.append(path("M50 118 Q100 128 150 118", stroke="#FFC443", sw=5))
    return svg(S, S, d, b)


def eg2():  # mask of Tutankhamun
    d = [lin("gold", [(0, "#FFE38A"), (1, "#E8A93A")])]
    b = [shadow(60), path("M40 176 L48 70 Q56 22 100 20 Q144 22 152 70 L160 176 Z", fill="url(#gold)", stroke=OUT, sw=4)]
    for i, x in enumerate((52, 64, 136, 148)):
        b.append(path(f"M{x} 60 L{x + (-4 if x < 100 else 4)} 174", stroke="#2B5CA8", sw=7))
    b.append(path("M70 58 Q100 44 130 58 L128 124 Q100 150 72 124 Z", fill="url(#gold)", stroke=OUT, sw=4))
    b.append(path("M70 48 Q100 36 130 48", stroke="#2B5CA8", sw=8))
    for x in (86, 114):
        b.append(path(f"M{x - 10} 86 Q{x} 78 {x + 10} 86 Q{x} 92 {x - 10} 86 Z", fill="#FFFFFF", stroke="#1E2A4A", sw=3))
        b.append(circle(x, 86, 3.5, "#1E2A4A"))
        b.append(path(f"M{x - 12} 76 L{x + 12} 74", stroke="#1E2A4A", sw=4))
    b.append(path("M100 90 L96 106 L104 106", stroke="#B07A2A", sw=3))
    b.append(path("M90 116 Q100 120 110 116", stroke="#B07A2A", sw=3))
    b.append(rect(92, 138, 16, 32, "#2B5CA8", rx=5, stroke=OUT, sw=3))
    b.append(path("M94 20 L100 8 L106 20", fill="#3FB6A8", stroke=OUT, sw=3))
    return svg(S, S, d, b)


def eg3():  # papyrus scroll
    d = [lin("pap", [(0, "#FFF0C8"), (1, "#EFD79A")])]
    b = [shadow(70), rect(40, 42, 120, 124, "url(#pap)", stroke=OUT, sw=4),
         rect(28, 30, 144, 20, "#D9B36A", rx=10, stroke=OUT, sw=4), rect(28, 158, 144, 20, "#D9B36A", rx=10, stroke=OUT, sw=4),
         # eye of Horus, an ankh, a bird
         path("M56 78 Q72 64 88 78 Q72 88 56 78 Z", fill="none", stroke="#2B5CA8", sw=4), circle(72, 78, 4, "#2B5CA8"),
         path("M66 86 L62 100 M78 86 Q84 96 92 94", stroke="#2B5CA8", sw=3),
         ellipse(126, 70, 7, 9, "none", stroke="#C8403C", sw=4), path("M126 79 L126 106 M114 86 L138 86", stroke="#C8403C", sw=4),
         path("M60 132 Q70 116 84 124 L96 124 L84 132 L90 144 L76 138 Z", fill="#3E8F6A"),
         path("M108 118 L108 148 M120 118 L120 148 M132 118 L132 148 M104 132 L136 132", stroke="#8C6A50", sw=3)]
    return svg(S, S, d, b)


def in1():  # biryani in a copper pot
    d = [lin("pot", [(0, "#E8955A"), (1, "#B05E2E")]), lin("rice", [(0, "#FFF4D6"), (1, "#FFD27A")])]
    b = [shadow(66), path("M52 96 Q100 26 148 96 Z", fill="url(#rice)", stroke=OUT, sw=4)]
    for x, y, c in ((84, 72, "#FFFFFF"), (104, 60, "#FFB24A"), (120, 76, "#FFFFFF"), (96, 84, "#FFB24A"), (72, 86, "#FFB24A")):
        b.append(ellipse(x, y, 5, 2.5, c, transform=f"rotate(30 {x} {y})"))
    b.append(ellipse(112, 84, 12, 9, "#FFFFFF", stroke=OUT, sw=3))
    b.append(circle(114, 84, 5, "#FFC443"))
    b.append(path("M80 58 Q70 40 86 36 Q88 50 80 58 Z", fill="#5EAE5A", stroke=OUT, sw=3))
    b.append(path("M40 96 L160 96 Q164 158 126 170 L74 170 Q36 158 40 96 Z", fill="url(#pot)", stroke=OUT, sw=4))
    b.append(rect(34, 90, 132, 14, "#C8703A", rx=7, stroke=OUT, sw=4))
    b.append(path("M50 122 Q100 134 150 122", stroke="#FFD27A", sw=4, opacity=0.7))
    return svg(S, S, d, b)


def in2():  # Madhubani painting: a patterned fish among flowers
    d = [lin("bg", [(0, "#FFF1C8"), (1, "#FFE09A")])]
    art = [path("M44 40 L156 40 M44 160 L156 160", stroke="#E8433E", sw=6),
           path("M58 100 Q92 62 130 96 L150 80 L146 100 L150 122 L130 104 Q92 140 58 100 Z", fill="#2BA0A0", stroke=OUT, sw=3),
           path("M80 86 L80 114 M94 80 L94 120 M108 84 L108 116", stroke="#FFD86B", sw=4),
           circle(68, 96, 4, "#FFFFFF"), circle(68, 96, 2, OUT),
           flower(62, 60, 18, "#E8433E", "#FFD86B"), flower(138, 140, 18, "#F08A2A", "#FFD86B"), flower(64, 142, 14, "#E05CA0", "#FFD86B")]
    return svg(S, S, d, [shadow(70)] + frame("bg", art, outer="#C8403C", inner="#F08A2A"))


def in3():  # pashmina shawl draped over a wooden rail, fringed ends
    d = [lin("wool", [(0, "#E07AB0"), (1, "#A8427E")])]
    b = [shadow(70)]
    for x in list(range(48, 92, 8)) + list(range(112, 156, 8)):
        b.append(path(f"M{x} 164 L{x} 180", stroke="#FFC443", sw=3))
    b.append(path("M44 52 L96 52 L92 164 L44 164 Z", fill="url(#wool)", stroke=OUT, sw=4))
    b.append(path("M104 52 L156 52 L156 164 L108 164 Z", fill="#C2579A", stroke=OUT, sw=4))
    b.append(path("M44 52 Q100 80 156 52 L156 62 Q100 92 44 62 Z", fill="#D96AA6", stroke=OUT, sw=4))
    for x0 in (44, 104):
        b.append(path(f"M{x0 + 4} 150 L{x0 + 48} 150", stroke="#FFC443", sw=5))
    for x, y in ((70, 116), (130, 110)):
        b.append(path(f"M{x} {y + 12} Q{x - 16} {y + 8} {x - 10} {y - 8} Q{x + 4} {y - 18} {x + 10} {y - 6} Q{x + 12} {y + 10} {x} {y + 12} Z",
                      fill="#FFD86B", stroke=OUT, sw=3))
        b.append(circle(x - 2, y - 2, 4, "#E8433E"))
    b.append(rect(26, 40, 148, 14, "#B07A42", rx=7, stroke=OUT, sw=4))
    return svg(S, S, d, b)


def cn1():  # Peking duck on a plate
    d = [lin("duck", [(0, "#E8823E"), (1, "#A04A1E")])]
    b = [shadow(74), ellipse(100, 150, 84, 24, "#FFFFFF", stroke=OUT, sw=4), ellipse(100, 148, 66, 15, "#E8F1F8"),
         path("M44 136 Q40 88 90 80 Q130 76 150 98 Q164 100 168 90 Q172 110 156 118 Q150 142 100 146 Q60 146 44 136 Z",
              fill="url(#duck)", stroke=OUT, sw=4),
         path("M70 100 Q96 88 126 96", stroke="#FFC48A", sw=5, opacity=0.7),
         path("M58 128 Q92 136 130 126", stroke="#8A3A16", sw=3, opacity=0.6)]
    b.append(path("M30 140 Q44 150 40 160", stroke="#5EAE5A", sw=5))
    b.append(path("M150 150 Q166 146 174 136", stroke="#5EAE5A", sw=5))
    return svg(S, S, d, b)


def cn2():  # terracotta warrior
    d = [lin("clay", [(0, "#D9A074"), (1, "#A8704A")])]
    b = [shadow(60), path("M50 178 Q52 126 100 120 Q148 126 150 178 Z", fill="url(#clay)", stroke=OUT, sw=4)]
    for y in (140, 154, 168):
        b.append(path(f"M60 {y} Q100 {y - 6} 140 {y}", stroke="#8C5A3A", sw=3))
    for x in (76, 92, 108, 124):
        b.append(path(f"M{x} 134 L{x} 176", stroke="#8C5A3A", sw=2, opacity=0.6))
    b.append(rect(88, 104, 24, 22, "#C48A62", stroke=OUT, sw=4))
    b.append(ellipse(100, 80, 30, 36, "#D9A074", stroke=OUT, sw=4))
    b.append(path("M70 66 Q100 40 130 66 L130 58 Q100 32 70 58 Z", fill="#8C5A3A", stroke=OUT, sw=3))
    b.append(ellipse(114, 40, 12, 10, "#8C5A3A", stroke=OUT, sw=3))
    b.append(path("M86 80 L94 80 M106 80 L114 80", stroke=OUT, sw=4))
    b.append(path("M88 98 Q100 92 112 98", stroke="#6E4330", sw=4))
    return svg(S, S, d, b)


def cn3():  # open silk fan with blossoms and a tassel
    d = [lin("silk", [(0, "#FFE3E8"), (1, "#F7B6C4")])]
    b = [shadow(66)]
    b.append(path("M100 150 L24 90 A96 96 0 0 1 176 90 Z", fill="url(#silk)", stroke=OUT, sw=4))
    for a in range(-50, 51, 10):
        r = math.radians(a - 90)
        b.append(path(f"M100 150 L{n(100 + 92 * math.cos(r))} {n(150 + 92 * math.sin(r))}", stroke="#E8A0B0", sw=2))
    b.append(path("M100 150 L54 114 A58 58 0 0 1 146 114 Z", fill="#FFFFFF", opacity=0.35))
    b.append(path("M60 96 Q86 66 120 72", stroke="#6E4330", sw=4))
    b += [flower(78, 80, 16, "#E8433E", "#FFD86B"), flower(116, 70, 13, "#FF8FA8", "#FFD86B"), flower(136, 92, 11, "#E8433E", "#FFD86B")]
    b.append(circle(100, 150, 8, "#C8403C", stroke=OUT, sw=3))
    b.append(path("M100 158 L106 180", stroke="#E8433E", sw=5))
    return svg(S, S, d, b)


def jp1():  # sushi on a wooden board
    d = [lin("salmon", [(0, "#FFA07A"), (1, "#F0704E")]), lin("tuna", [(0, "#F0606A"), (1, "#C8303E")])]
    b = [shadow(76), rect(20, 130, 160, 26, "#D9A066", rx=6, stroke=OUT, sw=4), rect(34, 154, 16, 16, "#B07A42", stroke=OUT, sw=3),
         rect(150, 154, 16, 16, "#B07A42", stroke=OUT, sw=3)]
    for x, g in ((64, "salmon"), (124, "tuna")):
        b.append(ellipse(x, 116, 30, 16, "#FFFFFF", stroke=OUT, sw=4))
        b.append(path(f"M{x - 36} 112 Q{x - 30} 86 {x} 88 Q{x + 32} 86 {x + 36} 108 Q{x} 114 {x - 36} 112 Z", fill=f"url(#{g})", stroke=OUT, sw=4))
        b.append(path(f"M{x - 20} 98 Q{x - 12} 104 {x - 4} 96 M{x + 4} 96 Q{x + 12} 104 {x + 20} 96", stroke="#FFFFFF", sw=3, opacity=0.7))
    b.append(circle(156, 60, 18, "#2E3A2E", stroke=OUT, sw=4))
    b.append(circle(156, 60, 12, "#FFFFFF"))
    b.append(circle(156, 60, 6, "#F0704E"))
    return svg(S, S, d, b)


def jp2():  # The Great Wave
    d = [lin("bg", [(0, "#FFF4DC"), (1, "#F2E0B8")])]
    art = [poly([(100, 146), (116, 122), (132, 146)], "#4A6A9A"), poly([(110, 130), (116, 122), (122, 130)], "#FFFFFF"),
           path("M42 160 L42 128 Q50 70 100 60 Q134 56 148 80 Q126 70 112 84 Q126 84 130 96 Q108 92 96 108 Q84 130 90 160 Z",
                fill="#2B5C9A", stroke=OUT, sw=3),
           path("M100 62 Q130 58 148 80 Q136 76 128 80 Q138 86 132 92 Q124 84 114 88", fill="#FFFFFF", stroke=OUT, sw=2),
           path("M56 140 Q60 104 90 90", stroke="#8FB8E0", sw=5),
           path("M90 160 Q120 140 158 150 L158 160 Z", fill="#4A7AB8"),
           circle(140, 118, 4, "#FFFFFF"), circle(150, 108, 3, "#FFFFFF"), circle(132, 108, 3, "#FFFFFF")]
    return svg(S, S, d, [shadow(70)] + frame("bg", art, outer="#8C6A50", inner="#C8A478"))


def jp3():  # maneki-neko
    b = [shadow(56), path("M50 178 Q44 110 100 104 Q156 110 150 178 Z", fill="#FFFFFF", stroke=OUT, sw=4),
         path("M136 120 Q162 96 150 66", stroke=OUT, sw=30), path("M136 120 Q162 96 150 66", stroke="#FFFFFF", sw=22),
         circle(150, 60, 16, "#FFFFFF", stroke=OUT, sw=4), path("M144 54 L144 62 M152 52 L152 62", stroke="#F29BB5", sw=3),
         ellipse(100, 78, 46, 40, "#FFFFFF", stroke=OUT, sw=4),
         path("M60 62 L62 30 L86 46 Z", fill="#FFFFFF", stroke=OUT, sw=4), path("M140 62 L138 30 L114 46 Z", fill="#FFFFFF", stroke=OUT, sw=4),
         path("M66 54 L67 40 L78 48 Z", fill="#F29BB5"), path("M134 54 L133 40 L122 48 Z", fill="#F29BB5"),
         path("M80 76 Q86 70 92 76 M108 76 Q114 70 120 76", stroke=OUT, sw=4),
         path("M96 88 Q100 94 104 88", stroke=OUT, sw=3), ellipse(100, 86, 4, 3, "#F29BB5"),
         ellipse(72, 88, 8, 5, "#FF9F9F", opacity=0.6), ellipse(128, 88, 8, 5, "#FF9F9F", opacity=0.6),
         path("M64 112 Q100 124 136 112", stroke="#E8433E", sw=8), circle(100, 124, 10, "#FFC443", stroke=OUT, sw=3),
         ellipse(84, 156, 18, 24, "#FFC443", stroke=OUT, sw=4), path("M76 150 L92 150 M76 160 L92 160", stroke="#C88E2E", sw=3),
         circle(60, 150, 7, "#FFB347"), circle(142, 150, 6, "#3E3A44")]
    return svg(S, S, [], b)


def us1():  # apple pie with a lattice top
    d = [lin("crust", [(0, "#FFD98A"), (1, "#D99A48")])]
    b = [shadow(76), ellipse(100, 128, 80, 38, "#D98A3E", stroke=OUT, sw=4), ellipse(100, 120, 76, 32, "url(#crust)", stroke=OUT, sw=4),
         ellipse(100, 120, 62, 24, "#B8402E")]
    for x in (62, 84, 106, 128):
        b.append(path(f"M{x} 100 L{x + 12} 142", stroke="#FFD98A", sw=8))
    for y in (108, 122, 134):
        b.append(path(f"M44 {y} L156 {y}", stroke="#F2C070", sw=7, opacity=0.95))
    b.append(ellipse(100, 120, 76, 32, "none", stroke=OUT, sw=4))
    b.append(circle(160, 72, 20, "#E8433E", stroke=OUT, sw=4))
    b.append(path("M160 52 Q162 44 168 40", stroke=OUT, sw=4))
    b.append(path("M164 48 Q176 40 180 48 Q170 54 164 48 Z", fill="#5EAE5A", stroke=OUT, sw=2.5))
    b.append(path("M150 66 Q154 60 160 62", stroke="#FFFFFF", sw=4, opacity=0.6))
    return svg(S, S, d, b)


def us2():  # American Gothic: farmhouse window, two figures, pitchfork
    d = [lin("bg", [(0, "#BFD8F0"), (1, "#E8EEE0")])]
    art = [rect(78, 44, 44, 40, "#FFFFFF", stroke="#8C8C8C", sw=2), path("M88 80 L88 60 Q100 46 112 60 L112 80 Z", fill="#C8D8E8", stroke="#8C8C8C", sw=2),
           path("M48 162 Q50 118 74 114 Q96 118 98 162 Z", fill="#5A4A3E"), ellipse(73, 98, 12, 15, "#F2C98E"),
           path("M62 92 Q73 78 84 92 Q82 84 73 82 Q64 84 62 92 Z", fill="#8C6A50"), path("M68 120 L78 120 L73 134 Z", fill="#FFFFFF"),
           path("M102 162 Q104 114 128 110 Q152 114 154 162 Z", fill="#2E2A33"), ellipse(128, 94, 12, 16, "#F2C98E"),
           path("M116 90 Q128 76 140 90", stroke="#E8E0D0", sw=3), circle(123, 95, 3.5, "none", stroke="#555", sw=1.5), circle(133, 95, 3.5, "none", stroke="#555", sw=1.5),
           path("M146 162 L146 96", stroke="#6E5A4A", sw=3), path("M138 96 L138 84 M146 96 L146 82 M154 96 L154 84 M138 96 L154 96", stroke="#6E5A4A", sw=2.5)]
    return svg(S, S, d, [shadow(70)] + frame("bg", art))


def us3():  # snow globe with the Statue of Liberty
    d = [rad("glass", [(0, "#E8F6FF", 0.5), (1, "#9FCFF0", 0.85)], cx=0.4, cy=0.35, r=0.7)]
    b = [shadow(60), circle(100, 86, 64, "url(#glass)", stroke=OUT, sw=4),
         ellipse(100, 130, 52, 14, "#FFFFFF"),
         path("M90 130 L94 92 L106 92 L110 130 Z", fill="#5FB8A0", stroke=OUT, sw=3), circle(100, 84, 9, "#5FB8A0", stroke=OUT, sw=3),
         path("M92 78 L88 70 M100 75 L100 66 M108 78 L112 70", stroke="#5FB8A0", sw=3),
         path("M106 92 L116 62", stroke="#5FB8A0", sw=5), path("M112 62 Q116 50 120 62 Z", fill="#FFC443", stroke=OUT, sw=2.5),
         path("M48 138 L152 138 L144 174 L56 174 Z", fill="#B07A42", stroke=OUT, sw=4), rect(58, 150, 84, 8, "#FFC443", rx=3),
         path("M66 50 Q80 36 98 32", stroke="#FFFFFF", sw=6, opacity=0.7)]
    for x, y in ((70, 80), (130, 70), (80, 110), (124, 104), (96, 50), (140, 90)):
        b.append(circle(x, y, 3.5, "#FFFFFF"))
    return svg(S, S, d, b)


TREASURES = {"UK": [uk1, uk2, uk3], "France": [fr1, fr2, fr3], "Egypt": [eg1, eg2, eg3], "India": [in1, in2, in3],
             "China": [cn1, cn2, cn3], "Japan": [jp1, jp2, jp3], "USA": [us1, us2, us3]}


def main():
    out = []
    for i in range(7):
        out.append(write(f"Collection/Collect_Music{i + 1}.svg", music(i)))
    for ci in range(8):
        out.append(write(f"Collection/Collect_Costume{ci + 1}.svg", costume(ci)))
    for word, fns in TREASURES.items():
        for k, fn in enumerate(fns):
            out.append(write(f"Collection/Collect_{word}{k + 1}.svg", fn()))
    return out


if __name__ == "__main__":
    for f in main():
        print(f)
