// How the tune breathes, measured on its samples (a decoded file or a window's capture): the
// crest factor, how far each note's attack rises over what sounds before it, how steady the held
// chords are within a bar, how high its spectrum reaches, and how its loop point joins. Also the
// high-pass a tablet's small speaker amounts to.
#pragma once
#include <cstddef>
#include <vector>

namespace assets_test {

// The tune's own time grid: 12 bars of four beats at 96 bpm. Its first downbeat comes a quarter
// of a beat after the start of the file, so the loop point lies between two notes.
constexpr double kBeatSeconds = 60.0 / 96.0, kBarSeconds = 4 * kBeatSeconds;
constexpr double kFirstDownbeatSeconds = kBeatSeconds / 4;

// What a 2-pole Butterworth high-pass at `hz` leaves (ffmpeg's "highpass=f=HZ").
std::vector<float> highPass(const std::vector<float>& s, double hz);
// Sample peak over the RMS of the whole sound, in dB.
double crestDb(const std::vector<float>& s);
// The median, over the sound's note onsets, of how much louder the 20 ms from an onset are than
// the 20 ms before it, in dB. An onset is a rise of 3 dB or more, the largest within 50 ms;
// onsets more than 40 dB under the loudest moment are left out.
double medianOnsetJumpDb(const std::vector<float>& s);
// The largest swing (max - min, dB) of the chords' level within a bar: the power between 150
// and 420 Hz (where the held chords sound, above the bass and under the melody) in 93 ms frames
// every 25 ms, from 0.5 s to 1.6 s into each whole bar that starts at `firstBar` + k `bar`
// samples.
double chordSwingDb(const std::vector<float>& s, size_t firstBar, size_t bar);
// The highest frequency at which the sound's long-term spectrum is within 70 dB of its
// strongest band (1/48 of an octave wide), in Hz: an encoder's low-pass shows as a cliff.
double bandwidthHz(const std::vector<float>& s);

// How one pass of a loop joins the next, in the stream s around sample `join` (the first sample
// of the next pass).
struct LoopJoin {
    double longestSilenceSeconds = 0;  // longest run under -60 dBFS within 100 ms of the join
    // Energy above 8 kHz in the 2 ms across the join over the loudest such 2 ms elsewhere within
    // 40 ms of it, in dB: a step or a gap at the join is a click far above the music around it.
    double clickDb = 0;
};
LoopJoin loopJoin(const std::vector<float>& s, size_t join);
// The join of a loop file with itself: its end followed by its start.
LoopJoin loopJoinOfFile(const std::vector<float>& s);

}  // namespace assets_test
