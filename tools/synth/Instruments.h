#pragma once
// The synthesiser's instruments. Each renders one note into a Wave: plucked strings by
// Karplus-Strong (harp, guitar, koto, guzheng, oud, sitar, banjo), mallets, bells and keys by
// two-operator FM, winds by additive partials with breath and vibrato, bowed and reed voices from
// soft band-limited waves through a filter, and drums from tuned sines and shaped noise.

#include <cstdint>

#include "Wave.h"

enum class Inst {
    Harp,
    Guitar,
    Koto,
    Guzheng,
    Oud,
    Sitar,
    Banjo,
    Harpsichord,
    Pizzicato,
    UprightBass,
    Tanpura,
    Celesta,
    Glockenspiel,
    EPiano,
    Marimba,
    Vibes,
    Bell,
    Flute,
    Ney,
    Shakuhachi,
    Dizi,
    Bansuri,
    Clarinet,
    Accordion,
    Harmonica,
    Horn,
    Brass,
    Erhu,
    Strings,
    Pad,
    SubBass,
    Kick,
    Brush,
    Snare,
    HiHat,
    Shaker,
    Tambourine,
    Doum,
    Tek,
    TablaNa,
    TablaTin,
    TablaGe,
    Woodblock,
    Taiko,
    FrameDrum,
    Gong,
    Triangle,
    Timpani,
    Clap,
};

struct Note {
    Inst inst = Inst::Harp;
    double start = 0.0;     // seconds
    double duration = 0.5;  // seconds the key is held
    double midi = 60.0;
    double velocity = 0.8;  // 0..1
    double pan = 0.0;
    double glideFrom = 0.0;  // semitones away from the pitch at the start, sliding in over glideTime
    double glideTime = 0.0;
    uint32_t seed = 1;
};

// Adds the note into `out` (which grows if the note rings past its end).
void RenderNote(Wave& out, const Note& note);
