// Recipes of the game's sounds: bright bell sparkles for finished items, brass fanfares for a
// finished room, pops for taps and binned rubbish, small foley-like effects for the cleaning
// tools, plus the looping background tune.
//
// Levels, as played (a mono file on both speakers, read by a BS.1770 meter: loudness.h). Every
// volume and gain of the game is 1, so the levels are made here. The tune sits at about -25 LUFS
// integrated, within 2 LU of the -24 home consoles aim for, and every effect's loudest moment 4 LU
// and more over it, also through the 300 Hz high-pass a tablet's speaker amounts to, so a
// finished item is heard over the music. The tune is levelled by gain alone and keeps its
// dynamics, so its peaks stand about 14.5 dB over its RMS. The mixer adds whatever plays at once
// and clips past full scale, and the game starts up to five effects within a moment of each other
// over the music (a room finished and photographed at once), so the effects' peaks are held under
// ceilings that leave a decibel of true-peak headroom for that pile-up with the tune's peak on top.
#include "sounds.h"

#include <cmath>

#include "synth.h"

namespace gen {

namespace {

using Samples = std::vector<float>;

// Notes of an arpeggio played as bells, `step` seconds apart.
void arpeggio(Mix& m, double t0, const std::vector<double>& notes, double step, double ring,
              double amp, double brightness = 1.0) {
    for (size_t i = 0; i < notes.size(); ++i)
        bell(m, t0 + step * double(i), midiHz(notes[i]), ring, amp, brightness);
}

// A haze of tiny high bells that makes a sparkle glitter.
void shimmer(Mix& m, double t0, double dur, double baseNote, int count, double amp) {
    static const int steps[] = {0, 4, 7, 12, 16, 19, 24, 14};
    for (int i = 0; i < count; ++i) {
        double t = t0 + dur * double(i) / count;
        bell(m, t, midiHz(baseNote + steps[(i * 5) % 8]), 0.35, amp * (1.0 - 0.5 * i / count), 0.6);
    }
}

// Targets as synthesised: the MP3 round trip reads about half a LU quieter, so the files come out
// near -20.9 (effects) and -25.2 LUFS (tune).
constexpr double kEffectLufs = -20.4, kMusicLufs = -24.8;
// Peak ceilings (linear). Most effects can be one of five at once: -17.6 dBFS each. A pop is over
// in a tenth of a second and needs a higher peak to be as loud over 400 ms; it meets fewer others.
// The spray, the knocks and the squeak only ever meet two item sparkles. The tune plays under
// every pile-up at its own peak of about -13.4 dBTP.
constexpr double kEffectCeiling = 0.132, kPopCeiling = 0.194, kAloneCeiling = 0.264;

Samples finished(Mix& m, double ceiling = kEffectCeiling) {
    m.level(Mix::Measure::MaxMomentary, kEffectLufs, ceiling);
    return m.samples();
}

// A held chord under the last note of a fanfare, and a little glitter over it.
void fanfareEnd(Mix& m, double t0, const std::vector<double>& chord, double held, double amp) {
    for (double n : chord) brass(m, t0, midiHz(n), held, amp);
    shimmer(m, t0 + 0.1, held * 0.6, chord.back() + 12, 6, amp * 0.5);
}

Samples sparkle() {  // item done: quick rising major arpeggio
    Mix m(0.95);
    arpeggio(m, 0, {84, 88, 91, 96}, 0.055, 0.7, 0.5);
    shimmer(m, 0.2, 0.35, 96, 5, 0.18);
    return finished(m);
}

Samples sparkle68() {  // falling pentatonic twinkle
    Mix m(0.9);
    arpeggio(m, 0, {103, 100, 98, 95, 91}, 0.06, 0.6, 0.45);
    return finished(m);
}

Samples sparkle72() {  // up and back down in A major
    Mix m(1.0);
    arpeggio(m, 0, {81, 85, 88, 93, 88, 93}, 0.07, 0.6, 0.45, 0.8);
    return finished(m);
}

Samples sparkle77() {  // harp-like whole-tone glissando
    Mix m(1.1);
    std::vector<double> notes;
    for (int i = 0; i < 9; ++i) notes.push_back(79 + 2 * i);
    arpeggio(m, 0, notes, 0.035, 0.65, 0.35, 0.7);
    bell(m, 0.34, midiHz(98), 0.7, 0.4);
    return finished(m);
}

Samples sparkle86() {  // the title's boing and twinkle
    Mix m(0.95);
    glide(m, 0, 330, 990, 0.22, 0.35, 1);
    bell(m, 0.18, midiHz(91), 0.7, 0.45);
    bell(m, 0.28, midiHz(96), 0.65, 0.4);
    return finished(m);
}

Samples sparkle93() {  // room finished: ta-ta-ta-taaa up a C major chord
    Mix m(1.6);
    brass(m, 0.00, midiHz(67), 0.13, 0.5);
    brass(m, 0.14, midiHz(72), 0.13, 0.5);
    brass(m, 0.28, midiHz(76), 0.13, 0.5);
    brass(m, 0.42, midiHz(79), 1.1, 0.55);
    fanfareEnd(m, 0.42, {64, 67, 72}, 1.1, 0.15);
    return finished(m);
}

Samples sparkle73() {  // room finished: three quick calls on one note, then up a fourth
    Mix m(1.6);
    for (int i = 0; i < 3; ++i) brass(m, 0.11 * i, midiHz(74), 0.09, 0.5);
    brass(m, 0.34, midiHz(79), 1.15, 0.55);
    fanfareEnd(m, 0.34, {67, 71, 74}, 1.15, 0.15);
    bell(m, 0.36, midiHz(98), 0.7, 0.2);
    return finished(m);
}

Samples sparkle95() {  // room finished: a rising call that blooms into a chord, sparkles climbing
    Mix m(1.7);
    brass(m, 0.00, midiHz(72), 0.16, 0.5);
    brass(m, 0.18, midiHz(76), 0.16, 0.5);
    brass(m, 0.36, midiHz(84), 1.2, 0.55);
    fanfareEnd(m, 0.36, {69, 72, 77}, 1.2, 0.14);
    arpeggio(m, 0.5, {96, 100, 103, 108}, 0.09, 0.6, 0.18, 0.6);
    return finished(m);
}

Samples tapItem() {  // a soft pop
    Mix m(0.2);
    glide(m, 0, 720, 320, 0.14, 0.6, 0);
    noise(m, 0, 0.012, 0.25, 6000, 1500);
    return finished(m, kPopCeiling);
}

Samples buttonUp() {  // two bright rising blips
    Mix m(0.28);
    glide(m, 0, 1320, 1400, 0.09, 0.45, 1);
    glide(m, 0.095, 1980, 2100, 0.16, 0.45, 1);
    return finished(m);
}

Samples camera() {  // mechanical shutter: click, whirr, clack
    Mix m(0.6);
    noise(m, 0, 0.025, 0.5, 7000, 1200, 0.002, 3);
    knock(m, 0.0, 1400, 0.3);
    noise(m, 0.03, 0.4, 0.3, 6000, 1500, 0.01, 4);
    glide(m, 0.03, 520, 840, 0.39, 0.5, 1);
    noise(m, 0.42, 0.03, 0.5, 6000, 900, 0.002, 5);
    knock(m, 0.42, 900, 0.35);
    return finished(m);
}

Samples perfume() {  // two quick puffs of a spray
    Mix m(0.75);
    // A breath of silence first: hiss that starts at once leaves coding noise in the first
    // samples of the MP3.
    noise(m, 0.015, 0.3, 0.9, 11000, 3000, 0.03, 7);
    noise(m, 0.355, 0.38, 0.9, 11000, 3000, 0.03, 8);
    return finished(m, kAloneCeiling);
}

Samples putInDustbin() {  // plop: a round pop as the rubbish drops into the bin
    // Its fall in pitch stays over 300 Hz, with an octave over it, where a tablet's speaker
    // plays it; the knock of the bin's bottom is the low part.
    Mix m(0.3);
    glide(m, 0, 760, 360, 0.17, 0.7, 0);
    glide(m, 0, 1520, 640, 0.12, 0.25, 0);
    glide(m, 0, 1300, 700, 0.035, 0.25, 0);
    knock(m, 0.01, 160, 0.15);
    return finished(m, kPopCeiling);
}

Samples rockPiecesPut() {  // an ornament clunks into place, with a ting
    Mix m(0.6);
    knock(m, 0, 200, 0.9, 20);
    knock(m, 0, 400, 0.35, 24);
    noise(m, 0, 0.08, 0.3, 2500, 300, 0.001, 11);
    bell(m, 0.05, midiHz(96), 0.8, 0.6, 0.5);
    return finished(m);
}

Samples treeTap() {  // knock knock on wood
    Mix m(0.42);
    knock(m, 0, 420, 0.9, 26);
    knock(m, 0.15, 470, 0.8, 26);
    return finished(m, kAloneCeiling);
}

Samples soapRub() {  // squeaky rubbing with a few bubbles
    Mix m(1.2);
    for (int stroke = 0; stroke < 4; ++stroke) {
        const double t = stroke * 0.28;
        squeak(m, t + 0.01, 1750 + 180 * (stroke % 2), 0.2, 0.45);
        noise(m, t, 0.24, 0.08, 4500, 900, 0.03, uint32_t(20 + stroke));
    }
    for (int b = 0; b < 4; ++b) glide(m, 0.22 + b * 0.28, 1000 + 150 * b, 1700 + 150 * b, 0.04, 0.12, 0);
    return finished(m, kAloneCeiling);
}

// The background tune: 12 bars in C major at 96 bpm (30 s), marimba melody over soft chords and
// bass, played as a loop. It is rendered as one pass of that loop: the notes still ringing at the
// end sound again under its start, so the loop point is as seamless as any other moment. The
// file starts a quarter of a beat before the first downbeat, so the loop point lies between two
// notes. Its level is set by gain alone, with nothing limited: every note keeps its attack and
// the held chords stay steady under the melody.
Samples backgroundTune() {
    const double beat = 60.0 / 96.0, bar = 4 * beat, lead = beat / 4;
    const int bars = 12;
    Mix m(bars * bar + 3);
    struct Note {
        double beat, midi, len;
    };
    const std::vector<std::vector<Note>> melody = {
        {{0, 76, 1}, {1, 79, 1}, {2, 84, 1.5}, {3.5, 83, 0.5}},
        {{0, 81, 1}, {1, 79, 1}, {2, 76, 2}},
        {{0, 77, 1}, {1, 81, 1}, {2, 84, 1}, {3, 81, 1}},
        {{0, 79, 1.5}, {1.5, 77, 0.5}, {2, 76, 1}, {3, 74, 1}},
        {{0, 76, 1}, {1, 79, 1}, {2, 84, 1}, {3, 88, 1}},
        {{0, 86, 1}, {1, 84, 1}, {2, 81, 2}},
        {{0, 77, 1}, {1, 81, 1}, {2, 86, 1}, {3, 84, 1}},
        {{0, 83, 2}, {2, 79, 1}, {3, 81, 0.5}, {3.5, 83, 0.5}},
        {{0, 84, 1}, {1, 81, 1}, {2, 77, 1}, {3, 81, 1}},
        {{0, 83, 1}, {1, 86, 1}, {2, 79, 2}},
        {{0, 84, 2.5}, {2.5, 79, 0.5}, {3, 76, 1}},
        {{0, 72, 2}, {2, 76, 1}, {3, 74, 1}},
    };
    // Chord roots and triads (MIDI) per bar.
    const std::vector<std::vector<double>> chords = {
        {60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {60, 64, 67}, {57, 60, 64},
        {50, 53, 57}, {55, 59, 62}, {53, 57, 60}, {55, 59, 62}, {60, 64, 67}, {55, 59, 62}};
    for (int b = 0; b < bars; ++b) {
        const double t0 = lead + b * bar;
        // The melody's top notes are played a little softer, as they sound louder.
        for (const Note& n : melody[size_t(b)])
            pluck(m, t0 + n.beat * beat, midiHz(n.midi), std::min(n.len * beat + 0.3, 2.0),
                  0.32 * std::pow(10.0, -0.3 * std::max(0.0, n.midi - 79) / 20));
        const auto& c = chords[size_t(b)];
        // Soft chords and bass, so each melody note rises well over them; the bass's second note,
        // a fourth under its root, stays under the chords.
        for (double note : c) pad(m, t0, midiHz(note), bar, 0.04);
        pluck(m, t0, midiHz(c[0] - 12), 1.1, 0.15);
        pluck(m, t0 + 2 * beat, midiHz(c[0] - 12 - 5), 1.0, 0.12);
        for (int k = 0; k < 4; ++k)
            noise(m, t0 + (k + 0.5) * beat, 0.06, 0.05, 9000, 4000, 0.004, uint32_t(100 + b * 4 + k));
    }
    m.wrap(size_t(bars * bar * kRate));
    m.scaleTo(Mix::Measure::Integrated, kMusicLufs);
    return m.samples();
}

}  // namespace

std::vector<SoundDef> allSounds() {
    return {
        {"sparkle.mp3", sparkle},
        {"Sparkle68.mp3", sparkle68},
        {"Sparkle72.mp3", sparkle72},
        {"Sparkle77.mp3", sparkle77},
        {"Sparkle86.mp3", sparkle86},
        {"Sparkle93.mp3", sparkle93},
        {"Sparkle73.mp3", sparkle73},
        {"Sparkle95.mp3", sparkle95},
        {"TapButton63.mp3", tapItem},
        {"buttonup.mp3", buttonUp},
        {"camera.mp3", camera},
        {"perfume.mp3", perfume},
        {"put in dust bin.mp3", putInDustbin},
        {"rock pieces put.mp3", rockPiecesPut},
        {"tree tap.mp3", treeTap},
        {"soap rub.mp3", soapRub},
        {"SparklehomeBackground.mp3", backgroundTune, 128, 48, true},
    };
}

}  // namespace gen
