#include "Pieces.h"

#include "Score.h"

namespace {

using P = std::vector<std::pair<double, int>>;

}  // namespace

namespace pieces {

// A bright little march in D major: celesta and harpsichord over strings, a brushed snare.
Wave London() {
    Score s(100, 4, {62, modes::kMajor});
    const char* a =
        "5q 1'q 7e 6e 5q | 6q 4q 1'h | 2q 5q 4e 3e 2q | 3e 2e 1q 1h |"
        "5q 1'q 7e 6e 5q | 6q 1'q 2'h | 2'q 1'e 7e 6q 5q | 1'h. rq";
    const char* b =
        "3'q. 2'e 1'q 6q | 4q. 5e 6h | 5q. 4e 3q 1q | 2h. rq |"
        "3'q. 2'e 1'q 6q | 4q 6q 1'q 2'q | 2'q 1'q 7q 2'q | 1'w";
    const char* chordsA = "1 4 5 1 1 2 5:7 1";
    const char* chordsB = "6 4 1 5 6 4 5:7 1";
    s.Melody(a, 0, Inst::Celesta, 1, 0.75, 0.1);
    s.Melody(b, 8, Inst::Flute, 1, 0.6, 0.1);
    s.Melody(b, 8, Inst::Glockenspiel, 2, 0.25, -0.3);
    s.Melody(a, 16, Inst::Flute, 1, 0.6, 0.1);
    s.Melody(a, 16, Inst::Celesta, 2, 0.35, -0.2);
    for (double bar : {0.0, 16.0}) {
        auto c = s.Progression(chordsA, bar);
        s.Arpeggio(c, Inst::Harpsichord, 62, {0, 1, 2, 1, 3, 1, 2, 1}, 0.5, 0.36, -0.35);
        s.Pad(c, Inst::Strings, 55, 0.16);
        s.Bass(c, Inst::UprightBass, 38, P{{0, 0}, {2, 1}}, 0.42);
    }
    auto cb = s.Progression(chordsB, 8);
    s.Arpeggio(cb, Inst::Harp, 57, {0, 1, 2, 3, 2, 1}, 0.5, 0.35, -0.3, 3.0);
    s.Pad(cb, Inst::Strings, 55, 0.18);
    s.Bass(cb, Inst::UprightBass, 38, P{{0, 0}, {1, 2}, {2, 1}, {3, 2}}, 0.36);
    s.Drum("x...o...x...o.o.", 16, 0, 24, Inst::Brush, 0.5, 0.2);
    s.Drum("o.o.o.o.o.o.o.o.", 16, 8, 8, Inst::Shaker, 0.2, -0.4);
    s.Drum("x..............................x", 32, 0, 24, Inst::Triangle, 0.12, 0.5);
    return s.RenderLoop(24, 0.6, 0.4, 0.9);
}

// A café musette waltz in A minor: accordion, guitar on two and three, plucked bass on one.
Wave France() {
    Score s(138, 3, {57, modes::kHarmonicMinor});
    const char* a =
        "5q 1'q 3'q | 5'h 3'q | 4'q 3'q 2'q | 2'h 7q | 6q 1'q 4'q | 3'h 1'q | 7q 2'q 1'e 7e | 1'h.";
    const char* b = "3'q 4'q 3'q | 1'q 4'q 6q | 7h 2'q | 1'h 5q | 6q 1'q 3'q | 6'h 4'q | 2'q 7q 5q | 1'h.";
    const char* chordsA = "1 1 4 5 4 1 5 1";
    const char* chordsB = "6 4 5 1 6 4 5 1";
    s.Melody(a, 0, Inst::Accordion, 0, 0.75, 0.15);
    s.Melody(b, 8, Inst::Accordion, 0, 0.75, 0.15);
    s.Melody(a, 16, Inst::Accordion, 0, 0.7, 0.15);
    s.Melody(a, 16, Inst::Glockenspiel, 1, 0.22, -0.4);
    s.Melody(b, 24, Inst::Clarinet, 0, 0.6, -0.1);
    s.Melody(b, 24, Inst::Accordion, -1, 0.35, 0.3);
    for (double bar : {0.0, 8.0, 16.0, 24.0}) {
        auto c = s.Progression(bar == 0.0 || bar == 16.0 ? chordsA : chordsB, bar);
        s.Bass(c, Inst::UprightBass, 40, P{{0, 0}}, 0.5, 0.9);
        s.Strum(c, Inst::Guitar, 55, {1, 2}, 0.2, -0.3, 0.6);
    }
    s.Drum("x.o.o.", 6, 0, 32, Inst::Brush, 0.5, 0.25);
    return s.RenderLoop(32, 0.55, 0.45, 0.8);
}

// Hijaz on D over a drone: oud and ney, darbuka in maqsum (doum tek-tek doum tek).
Wave Egypt() {
    Score s(92, 4, {62, modes::kHijaz});
    const char* a =
        "1e 2e 3e 4e 5q 6e 5e | 5e 4e 3e 2e 3h | 2e 3e 2e 1e 2q. 7,e | 1w |"
        "5e 6e 7e 1'e 7e 6e 5q | 7q 6e 5e 4e 3e 4q | 4e 5e 6e 5e 4e 3e 2q | 1h. rq";
    const char* b =
        "1'q 2'e 1'e 7e 6e 5q | 6e 7e 6e 5e 4h | 7q 1'e 7e 6e 7e 5q | 5h. rq |"
        "2'q 1'e 2'e 1'e 7e 1'q | 6e 7e 1'e 7e 6h | 5e 6e 5e 4e 5e 4e 3q | 1w";
    const char* chordsA = "1 1 2 1 1 7 4 1";
    const char* chordsB = "4 4 7 1 2 2 7 1";
    s.Melody(a, 0, Inst::Oud, 0, 0.85, 0.15);
    s.Melody(b, 8, Inst::Ney, 0, 0.7, 0.1);
    s.Melody(b, 8, Inst::Oud, -1, 0.35, -0.3);
    s.Melody(a, 16, Inst::Ney, 0, 0.65, 0.1);
    s.Melody(a, 16, Inst::Oud, 0, 0.55, -0.2);
    for (double bar : {0.0, 8.0, 16.0}) {
        auto c = s.Progression(bar == 8.0 ? chordsB : chordsA, bar);
        s.Pad(c, Inst::Pad, 50, 0.16);
        s.Bass(c, Inst::SubBass, 38, P{{0, 0}, {1.5, 0}, {2.5, 1}}, 0.8, 0.8);
    }
    s.Drum("x..o..x.o..o.o..", 16, 0, 24, Inst::Doum, 0.7, -0.1);
    s.Drum("...x..x.x.x.x.xo", 16, 0, 24, Inst::Tek, 0.45, 0.25);
    s.Drum("o.o.o.o.o.o.o.o.", 16, 8, 16, Inst::Tambourine, 0.5, 0.45);
    return s.RenderLoop(24, 0.65, 0.5, 1.0);
}

// Khamaj-like mode on C with a tanpura drone: sitar, then bansuri, over a teental theka on tabla.
Wave India() {
    Score s(84, 4, {48, modes::kMixolydian});
    const char* a =
        "1q 2e 3e 5q 3e 2e | 3h ~5h | 6e 5e 4e 3e 2q 3e 2e | 1w |"
        "5q 6e 7e 1'q 7e 6e | 5h ~4q 3q | 2e 3e 4e 3e 2e 1e 7,q | 1w";
    const char* b =
        "5e 5e 6e 1'e 2'q 1'q | 3'h ~2'q 1'q | 7q 6e 5e 6q 4q | 5w |"
        "1'e 7e 6e 5e 4e 3e 2e 3e | 4h ~3h | 2q 4e 3e 2q 7,q | 1w";
    s.Melody(a, 0, Inst::Sitar, 1, 0.85, 0.1);
    s.Melody(b, 8, Inst::Bansuri, 2, 0.6, 0.1);
    s.Melody(b, 8, Inst::Sitar, 1, 0.3, -0.3);
    // Tanpura: Pa Sa' Sa' Sa, over and over.
    for (int bar = 0; bar < 16; ++bar) {
        const double t = bar * s.BarSeconds();
        const double midis[] = {43, 48, 48, 36};
        for (int k = 0; k < 4; ++k) {
            Note n;
            n.inst = Inst::Tanpura;
            n.start = t + k * s.BeatSeconds();
            n.duration = s.BeatSeconds() * 1.6;
            n.midi = midis[k];
            n.velocity = 0.5;
            n.pan = k % 2 == 0 ? -0.35 : 0.35;
            s.Add(n);
        }
    }
    auto c = s.Progression("1 1 4 1 1 7 4 1 5 5 4 1 1 4 5 1", 0);
    s.Pad(c, Inst::Pad, 48, 0.1);
    // Teental: dha dhin dhin dha | dha dhin dhin dha | dha tin tin ta | ta dhin dhin dha.
    s.Drum("x.x.x.x.x.x.x...o.o.x.x.x.x.x.x.", 32, 0, 16, Inst::TablaGe, 0.32, -0.15);
    s.Drum("x.x.x.x.x.x.x.x.x.x.x.x.x.x.x.x.", 32, 0, 16, Inst::TablaNa, 0.3, 0.2, 72);
    s.Drum("..x.x.....x.x.....x.x.....x.x...", 32, 0, 16, Inst::TablaTin, 0.3, 0.2, 72);
    s.Drum("...o.......o.......o.....o.o...o", 32, 0, 16, Inst::TablaNa, 0.25, 0.3, 79);
    return s.RenderLoop(16, 0.6, 0.45, 0.9);
}

// Gong-mode pentatonic on G: guzheng and dizi, then erhu, open-fifth strings, woodblock.
Wave China() {
    Score s(80, 4, {55, modes::kMajor});
    const char* a =
        "3q 5e 6e 5q 3e 2e | 1q 2e 3e 2h | 3q 5e 6e 1'q 6e 5e | 6h 5h |"
        "1'q 6e 1'e 5q 3e 5e | 2q 3e 5e 2h | 3e 2e 1e 6,e 1q 2e 3e | 1w";
    const char* b =
        "6q 1'e 2'e 3'q 2'e 1'e | 1'q 6e 5e 6h | 5q 6e 1'e 2'q 1'e 6e | 5h 2'h |"
        "3'q 2'e 1'e 6q 5e 6e | 1'q 2'e 1'e 6q 5q | 5q 6e 5e 2q 3q | 1w";
    s.Melody(a, 0, Inst::Guzheng, 1, 0.85, 0.15);
    s.Melody(b, 8, Inst::Erhu, 1, 0.7, 0.1);
    s.Melody(b, 8, Inst::Dizi, 2, 0.3, -0.3);
    auto ca = s.Progression("1 1 6 6 4 5 1 1", 0);
    auto cb = s.Progression("6 4 1 5 6 4 5 1", 8);
    for (const auto* c : {&ca, &cb}) {
        s.Arpeggio(*c, Inst::Guzheng, 55, {0, 2, 3, 2, 1, 2, 3, 5}, 0.5, 0.28, -0.35, 2.5);
        s.Pad(*c, Inst::Strings, 50, 0.13);
        s.Bass(*c, Inst::SubBass, 43, P{{0, 0}, {2.5, 1}}, 0.5, 1.2);
    }
    s.Drum("x.......o.......x.......o...o...", 32, 0, 16, Inst::Woodblock, 0.35, 0.4, 84);
    s.Drum("x...............................", 32, 0, 16, Inst::FrameDrum, 0.35, -0.1);
    s.Drum("x", 1, 7.5, 1, Inst::Gong, 0.6, 0.0, 45);
    s.Drum("x", 1, 15.5, 1, Inst::Gong, 0.6, 0.0, 45);
    return s.RenderLoop(16, 0.7, 0.4, 1.0);
}

// Miyako-bushi colours in E Phrygian: shakuhachi with bends, koto, soft taiko, open fifths.
Wave Japan() {
    Score s(72, 4, {52, modes::kPhrygian});
    const char* a =
        "5h 6q 5e 4e | ~5w | 4q 5e 6e 1'q 6q | 5h. 4q |"
        "2q 4e 5e 6q 5e 4e | 5h 4e 2e 1q | 2q. 4e 2q 1q | 1w";
    const char* b =
        "1'q 2'e 1'e 6q 5q | ~6h 5h | 5q 6e 5e 4q 2q | 1h. rq |"
        "6,q 1q 2q 4q | 5h 6q 5q | 4q 2e 1e 2q 6,q | 1w";
    s.Melody(a, 0, Inst::Shakuhachi, 1, 0.75, 0.1);
    s.Melody(b, 8, Inst::Koto, 1, 0.85, 0.15);
    s.Melody(b, 8, Inst::Shakuhachi, 0, 0.3, -0.25);
    for (double bar = 0; bar < 16; ++bar) {
        // Open fifths on the tonic and the fourth; the second (F-C) before each phrase ends.
        const int b8 = static_cast<int>(bar) % 8;
        const int root = (b8 == 2 || b8 == 3) ? 3 : (b8 == 4 || b8 == 6) ? 1 : 0;
        for (int k : {0, 4, 7}) {
            Note n;
            n.inst = Inst::Pad;
            n.start = bar * s.BarSeconds();
            n.duration = s.BarSeconds() * 0.98;
            n.midi = s.GetMode().Midi(root + k) - 12 + (k == 7 ? 0 : 0);
            n.velocity = 0.11;
            s.Add(n);
        }
        // Koto answers: a falling figure in the mode every bar.
        const int figure[] = {7, 5, 4, 3, 4, 0};
        for (int k = 0; k < 6; ++k) {
            Note n;
            n.inst = Inst::Koto;
            n.start = bar * s.BarSeconds() + (2.0 + k * 0.33) * s.BeatSeconds();
            n.duration = s.BeatSeconds();
            n.midi = s.GetMode().Midi(root + figure[k]);
            n.velocity = bar >= 8 ? 0.18 : 0.3;
            n.pan = -0.35;
            s.Add(n);
        }
    }
    s.Drum("x.......o.......x...o...o.......", 32, 0, 16, Inst::Taiko, 0.35, -0.05);
    s.Drum("........x...............x.x.....", 32, 0, 16, Inst::Woodblock, 0.2, 0.35, 76);
    return s.RenderLoop(16, 0.75, 0.35, 1.1);
}

// Americana in G: harmonica tune, banjo rolls, boom-chick guitar, upright bass, brushes.
Wave Usa() {
    Score s(116, 4, {55, modes::kMajor});
    const char* a =
        "5,q 1q 2q 3q | 4q. 3e 4q 6q | 5h 3q 1q | 2h. 5,q |"
        "1q 2q 3q 5q | 6q. 5e 4q 6q | 5q 3q 2q 7,q | 1h. rq";
    const char* b =
        "1'q. 7e 6q 4q | 6h 4q 6q | 5q. 4e 3q 1q | 3h 5h |"
        "2q 3q 4q 6q | 6h 4q 2q | 5q 6q 5q 3q | 2h. rq";
    s.Melody(a, 0, Inst::Harmonica, 1, 0.7, 0.1);
    s.Melody(b, 8, Inst::Harmonica, 1, 0.7, 0.1);
    s.Melody(a, 16, Inst::Banjo, 1, 0.8, 0.2);
    s.Melody(a, 16, Inst::Harmonica, 0, 0.35, -0.2);
    for (double bar : {0.0, 8.0, 16.0}) {
        auto c = s.Progression(bar == 8.0 ? "4 4 1 1 2 2 5 5:7" : "1 4 1 5 1 4 5 1", bar);
        if (bar != 16.0) s.Arpeggio(c, Inst::Banjo, 62, {0, 1, 4, 0, 2, 4, 1, 3}, 0.5, 0.3, -0.4);
        s.Strum(c, Inst::Guitar, 52, {1, 3}, 0.28, 0.3, 0.4);
        s.Bass(c, Inst::UprightBass, 40, P{{0, 0}, {2, 1}}, 0.5);
    }
    s.Drum("x.......x.......", 16, 0, 24, Inst::Kick, 0.35);
    s.Drum("....x.......x...", 16, 0, 24, Inst::Brush, 0.75, 0.15);
    s.Drum("o.oxo.oxo.oxo.ox", 16, 0, 24, Inst::Shaker, 0.45, -0.4);
    return s.RenderLoop(24, 0.45, 0.5, 0.7);
}

// The world map's theme in C major: marimba and EP, pizzicato, warm pad, light kit.
Wave Lobby() {
    Score s(104, 4, {60, modes::kMajor});
    const char* a =
        "3e 5e 1'q 7e 5e 3q | 6e 1'e 3'q 2'e 1'e 6q | 4e 6e 1'q 6e 4e 2q | 5h 7q 2'q |"
        "3'q 2'e 1'e 5q 1'q | 6q 1'e 3'e 2'q 1'q | 2'q 1'e 7e 6q 2'q | 5q 6e 7e 1'q 2'q";
    const char* b =
        "1'q. 6e 4q 1'q | 2'q. 7e 5q 2'q | 3'q 2'e 1'e 7q 5q | 6h. 1'q |"
        "4'q 3'e 2'e 1'q 6q | 2'q 1'e 7e 5q 2'q | 3'q 5'q 3'e 2'e 1'q | 1'h. rq";
    s.Melody(a, 0, Inst::Marimba, 1, 0.85, 0.1);
    s.Melody(a, 0, Inst::EPiano, 0, 0.25, -0.2);
    s.Melody(b, 8, Inst::Vibes, 1, 1.0, 0.1);
    s.Melody(b, 8, Inst::Flute, 1, 0.35, -0.2);
    s.Melody(a, 16, Inst::Flute, 1, 0.6, 0.15);
    s.Melody(a, 16, Inst::Marimba, 2, 0.35, -0.25);
    for (double bar : {0.0, 8.0, 16.0}) {
        auto c = s.Progression(bar == 8.0 ? "4 5 3 6 4 5 1 1" : "1 6 4 5 1 6 2 5:7", bar);
        s.Strum(c, Inst::EPiano, 55, {0, 1.5, 3}, 0.21, -0.3, 0.8);
        s.Pad(c, Inst::Pad, 52, 0.12);
        s.Bass(c, Inst::SubBass, 36, P{{0, 0}, {1.5, 0}, {2, 1}, {3.5, 2}}, 0.6, 0.45);
        s.Arpeggio(c, Inst::Pizzicato, 67, {0, 2, 1, 2}, 1.0, 0.25, 0.35);
    }
    s.Drum("x.....x...x.....", 16, 0, 24, Inst::Kick, 0.4);
    s.Drum("....x.......x...", 16, 0, 24, Inst::Snare, 0.5, 0.1);
    s.Drum("o.x.o.x.o.x.o.x.", 16, 0, 24, Inst::HiHat, 0.7, -0.3);
    return s.RenderLoop(24, 0.55, 0.45, 0.8);
}

// The journey begins, F major in three: harp arpeggios, strings, flute then horn, soft timpani.
Wave CutScene1() {
    Score s(84, 3, {53, modes::kMajor});
    const char* a = "5h 1'q | 7h 5q | 6q 1'q 3'q | 1'h 6q | 5h 1'q | 2'h 3'q | 4'q 3'q 2'q | 2'h.";
    const char* b = "3'q. 2'e 1'q | 7h 3'q | 4'q. 3'e 2'q | 1'h. | 2'q 4'q 6'q | 5'h 2'q | 3'q 2'q 7q | 1'h.";
    const char* chordsA = "1 5 6 4 1 5 4 5";
    const char* chordsB = "6 3 4 1 2 5 1 1";
    s.Melody(a, 0, Inst::Flute, 1, 0.7, 0.1);
    s.Melody(b, 8, Inst::Horn, 0, 0.65, -0.1);
    s.Melody(b, 8, Inst::Flute, 1, 0.3, 0.3);
    s.Melody(a, 16, Inst::Strings, 1, 0.6, 0.1);
    s.Melody(a, 16, Inst::Glockenspiel, 2, 0.2, -0.3);
    for (double bar : {0.0, 8.0, 16.0}) {
        auto c = s.Progression(bar == 8.0 ? chordsB : chordsA, bar);
        s.Arpeggio(c, Inst::Harp, 53, {0, 1, 2, 3, 4, 2}, 0.5, 0.28, -0.25, 3.0);
        s.Pad(c, Inst::Strings, 48, 0.14);
        s.Bass(c, Inst::Pizzicato, 36, P{{0, 0}}, 0.6, 1.5);
    }
    s.Drum("x.....", 6, 7, 1, Inst::Timpani, 0.3, 0.0, 41);
    s.Drum("x.....", 6, 15, 1, Inst::Timpani, 0.3, 0.0, 48);
    s.Drum("x.....", 6, 23, 1, Inst::Timpani, 0.3, 0.0, 48);
    return s.RenderLoop(24, 0.7, 0.35, 1.0);
}

// The desert: D harmonic minor, slow, ney over a drone, a heartbeat frame drum, wind.
Wave CutScene2() {
    Score s(66, 4, {50, modes::kHarmonicMinor});
    const char* a =
        "5h. 6q | 5h 4e 3e 2q | 3w | 4q 3q 1q 3q | 4h. 5q | 6h 5h | 7h. 6q | 5w |"
        "1'h 7e 6e 5q | 6h 4q 3q | 2h 7,h | 1w";
    s.Melody(a, 0, Inst::Ney, 1, 0.75, 0.1);
    s.Melody("rw rw rw rw rw rw rw rw 5'h. 6'q | 5'h 4'e 3'e 2'q | 3'w | 1'w", 0, Inst::Oud, 0, 0.7, -0.3);
    auto c = s.Progression("1 1 6 6 4 4 5 5 1 6 5 1", 0);
    s.Pad(c, Inst::Pad, 50, 0.2);
    s.Pad(c, Inst::Strings, 45, 0.2);
    s.Bass(c, Inst::SubBass, 38, P{{0, 0}}, 0.5, 3.8);
    s.Drum("x..o............", 16, 0, 12, Inst::FrameDrum, 0.4, -0.05);
    s.Drum("........o.......", 16, 0, 12, Inst::Tek, 0.15, 0.4);
    s.Drum("x...............", 16, 3, 1, Inst::Gong, 0.6, 0.0, 38);
    s.Drum("x...............", 16, 7, 1, Inst::Gong, 0.6, 0.0, 45);
    return s.RenderLoop(12, 0.85, 0.3, 1.3);
}

// The journey's end: B-flat major, horn over strings and harp, glockenspiel, timpani swells.
Wave CutScene3() {
    Score s(76, 4, {58, modes::kMajor});
    const char* a = "3h 2q 1q | 7,h 2q 5q | 6h 5q 3q | 3h 2h | 4q 5q 6q 1'q | 5h 3h | 4q 3q 2q 6,q | 2w";
    const char* b =
        "5q 6q 1'h | 2'q. 1'e 7h | 3q 5q 7h | 1'h 6h | 2'q 1'q 6q 4q | 5q 6q 7q 2'q | 1'h 3'h | 1'w";
    s.Melody(a, 0, Inst::Horn, 0, 0.7, 0.0);
    s.Melody(b, 8, Inst::Strings, 1, 0.65, 0.05);
    s.Melody(b, 8, Inst::Horn, 0, 0.45, -0.15);
    s.Melody(b, 8, Inst::Glockenspiel, 2, 0.18, 0.35);
    auto ca = s.Progression("1 5 6 3 4 1 2 5", 0);
    auto cb = s.Progression("4 5 3 6 2 5 1 1", 8);
    for (const auto* c : {&ca, &cb}) {
        s.Arpeggio(*c, Inst::Harp, 58, {0, 1, 2, 3, 2, 1, 0, 1}, 0.5, 0.3, -0.3, 3.0);
        s.Pad(*c, Inst::Strings, 50, 0.16);
        s.Bass(*c, Inst::SubBass, 34, P{{0, 0}, {2, 1}}, 0.55, 1.8);
    }
    s.Drum("x...............", 16, 7, 1, Inst::Timpani, 0.35, 0.0, 41);
    s.Drum("x.......x.x.x.xx", 16, 15, 1, Inst::Timpani, 0.25, 0.0, 46);
    return s.RenderLoop(16, 0.75, 0.35, 1.0);
}

// Quiz time: A Dorian, a clock ticking on every beat, pizzicato ostinato, marimba questions.
Wave Quiz() {
    Score s(120, 4, {57, modes::kDorian});
    const char* a =
        "5e 1'e 3'e 1'e 5q rq | 6e 1'e 4'e 1'e 6q rq | 5e 1'e 3'e 5'e 3'q 1'q | 2'e 1'e 7e 6e 4q rq |"
        "7e 2'e 4'e 2'e 7q rq | 3'e 1'e 5e 1'e 3'q rq | 4'q 3'e 2'e 1'q 6q | 5q 7q 2'q rq";
    const char* b =
        "3'q 5'e 3'e 1'q 5q | 2'q 4'e 2'e 7q 5q | 1'e 2'e 1'e 6e 4q 6q | 5h 1'h |"
        "3'e 3'e 4'e 5'e 3'q 1'q | 2'e 2'e 1'e 7e 5q 7q | 7q 5q 2'q 7q | 1'h rh";
    s.Melody(a, 0, Inst::Marimba, 1, 0.85, 0.1);
    s.Melody(b, 8, Inst::Vibes, 1, 0.75, 0.1);
    s.Melody(b, 8, Inst::Pizzicato, 1, 0.35, -0.3);
    s.Melody(a, 16, Inst::Celesta, 1, 0.7, 0.1);
    s.Melody(a, 16, Inst::Marimba, 0, 0.4, -0.2);
    for (double bar : {0.0, 8.0, 16.0}) {
        auto c = s.Progression(bar == 8.0 ? "3 7 4 1 3 7 5 1" : "1 4 1 4 7 3 4 5", bar);
        s.Arpeggio(c, Inst::Pizzicato, 57, {0, 1, 2, 1, 0, 1, 2, 3}, 0.5, 0.24, -0.3);
        s.Pad(c, Inst::Pad, 52, 0.1);
        s.Bass(c, Inst::SubBass, 33, P{{0, 0}, {1, 0}, {2, 1}, {3, 0}}, 0.55, 0.4);
    }
    s.Drum("x...o...x...o...", 16, 0, 24, Inst::Woodblock, 0.55, 0.35, 88);
    s.Drum("x.......x.......", 16, 0, 24, Inst::Kick, 0.3);
    s.Drum("..o...o...o...o.", 16, 8, 8, Inst::Shaker, 0.6, -0.4);
    return s.RenderLoop(24, 0.5, 0.5, 0.7);
}

}  // namespace pieces
