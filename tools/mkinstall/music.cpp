// Background music: ten pieces synthesised with wavetables and a little FM,
// written as 16-bit mono PCM at 22050 Hz. Every piece has an A and a B part,
// played in turn to at least a minute and a half; the piece is rendered as a
// ring, so that its end runs straight into its start when it loops, and all
// of them are brought to one loudness.
#include "mk.h"

#include <QFile>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>

namespace mk {

namespace {

// Every conversion between seconds and samples uses this rate, and writeWav defaults to the same
// value.
constexpr int SR = 22050;
// Resolution of each wavetable. The tables hold kTable + 1 entries, so linear interpolation at
// index kTable - 1 can still read its right neighbour.
constexpr int kTable = 2048;
constexpr double kMinSeconds = 90;    // shortest piece
constexpr double kTargetRmsDb = -20;  // loudness of every piece (dBFS)
constexpr double kCeilingDb = -3.4;   // no sample goes above this (dBFS)

// Indices into the voice() table and the inst field of a Note. The order must match the twelve
// entries built there.
enum Inst { Piano, Pad, Bell, Bass, Flute, Pluck, Tick, Drum, Brass, Harp, Tremolo, Clarinet };

// Sound recipe for one instrument, used by renderNote. The fields cover a harmonic spectrum or FM
// pair, attack, decay or sustain, release in seconds, vibrato depth and rate, and a detuned voice
// count. They also cover a falling pitch onset, low-passed noise mixed into the tone, an overall
// gain and a tremolo rate in Hz.
struct Voice {
    std::vector<double> harm; // harmonic amplitudes
    double att = 0.01, tau = 0, sus = 1, rel = 0.15; // tau 0: sustained, else exponential decay
    double vib = 0, vibRate = 5.5;
    int voices = 1;
    double detune = 0;
    double fmRatio = 0, fmIndex = 0, fmTau = 0.5;
    double pitchDrop = 0;
    double noise = 0;
    double gain = 1;
    double trem = 0;
};

// Builds the twelve instrument recipes once, on first use, and returns them by enum index.
const Voice &voice(int i)
{
    static const std::vector<Voice> v = [] {
        std::vector<Voice> t(12);
        // Aggregate order is harm, att, tau, sus, rel, vib, vibRate, voices, detune, fmRatio,
        // fmIndex, fmTau, pitchDrop, noise, gain, trem. Members left out keep their defaults, so
        // Piano gets a 4 ms attack, a 0.9 s decay and a 0.12 s release.
        t[Piano] = {{1, 0.55, 0.3, 0.18, 0.1, 0.06, 0.04}, 0.004, 0.9, 1, 0.12};
        t[Pad] = {{1, 0.55, 0.38, 0.26, 0.18, 0.12, 0.08, 0.05}, 0.35, 0, 0.8, 0.5, 0.004, 5.0, 2, 0.004};
        t[Bell] = {{1}, 0.002, 1.3, 1, 0.3, 0, 0, 1, 0, 3.0, 2.0, 0.45};
        t[Bass] = {{1, 0.45, 0.16, 0.06}, 0.01, 1.6, 1, 0.1};
        t[Flute] = {{1, 0.22, 0.08, 0.03}, 0.06, 0, 0.9, 0.15, 0.006, 5.2, 1, 0, 0, 0, 0.5, 0, 0.02};
        t[Pluck] = {{1, 0.5, 0.32, 0.2, 0.12, 0.08}, 0.003, 0.28, 1, 0.06};
        t[Tick] = {{1, 0.3}, 0.001, 0.035, 1, 0.01, 0, 0, 1, 0, 0, 0, 0.5, 0, 0.35};
        t[Drum] = {{1, 0.2}, 0.003, 0.45, 1, 0.1, 0, 0, 1, 0, 0, 0, 0.5, 0.6, 0.05};
        t[Brass] = {{1, 0.8, 0.62, 0.5, 0.38, 0.28, 0.2, 0.14, 0.1}, 0.05, 0, 0.85, 0.18, 0.004, 5.5, 2, 0.002};
        t[Harp] = {{1, 0.42, 0.2, 0.1, 0.05}, 0.003, 1.1, 1, 0.2};
        t[Tremolo] = {{1, 0.5, 0.33, 0.25, 0.18, 0.12, 0.08}, 0.2, 0, 0.8, 0.3, 0.003, 5, 2, 0.004};
        // trem is the last member and is set apart. Any nonzero value makes renderNote swing the
        // amplitude between 0.5 and 1.0 at this rate.
        t[Tremolo].trem = 11;
        t[Clarinet] = {{1, 0.05, 0.45, 0.04, 0.25, 0.03, 0.12}, 0.03, 0, 0.85, 0.1, 0.004, 5.0};
        return t;
    }();
    return v[size_t(i)];
}

// One period of an instrument's harmonic sum, limited to its first maxH partials and normalised to
// a peak of 1. Results are cached per (instrument, maxH), so each pitch range is built only once.
const std::vector<float> &table(int inst, int maxH)
{
    static std::map<std::pair<int, int>, std::vector<float>> cache;
    auto key = std::make_pair(inst, maxH);
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    std::vector<float> t(kTable + 1);
    const auto &h = voice(inst).harm;
    double peak = 0;
    for (int i = 0; i <= kTable; ++i) {
        double s = 0;
        // Partials past maxH are left out. For a C7 at about 2093 Hz renderNote passes maxH = 4,
        // so a piano note keeps only 4 of its 7 harmonics.
        for (size_t k = 0; k < h.size() && int(k) < maxH; ++k)
            s += h[k] * std::sin(2 * M_PI * double(k + 1) * i / kTable);
        t[size_t(i)] = float(s);
        peak = std::max(peak, std::abs(s));
    }
    // The 1e-9 floor keeps an all-zero spectrum from dividing by zero.
    for (auto &x : t)
        x = float(x / std::max(peak, 1e-9));
    // The returned reference stays valid after later insertions, because std::map never moves its
    // nodes.
    return cache.emplace(key, std::move(t)).first->second;
}

// beat and dur are in beats of the song. midi is the MIDI note number (69 = A4), inst is an Inst
// index and vel is the linear amplitude.
struct Note {
    double beat, dur;
    int midi;
    int inst;
    double vel;
};

// A part lasts bars * perBar beats. synthTrack drops notes that start at or after that beat. It
// also takes the beat length and reverb of the A part for both parts.
struct Song {
    double bpm = 100;
    int perBar = 4;
    int bars = 8;
    std::vector<Note> notes;
    double reverb = 0.25;
    double beatSec() const { return 60.0 / bpm; }
};

// Converts a name such as "A4", "C#5" or "Bb3" to a MIDI number, 12 * (octave + 1) plus the pitch
// class. So A4 gives 60 + 9 = 69, and Bb3 gives 48 + 11 - 1 = 58.
int pitch(const QString &s)
{
    static const int base[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    int i = 0;
    // Only the letters A to G index this table, in upper or lower case.
    int n = base[s[0].toUpper().unicode() - 'A'];
    ++i;
    while (i < s.size() && (s[i] == '#' || s[i] == 'b')) {
        n += s[i] == '#' ? 1 : -1;
        ++i;
    }
    // Accidentals may repeat, each one moving the note a semitone. A name with no octave digits
    // gets octave 0 from toInt.
    const int oct = s.mid(i).toInt();
    return 12 * (oct + 1) + n;
}

// "E5/1 D5/0.5 r/1 ..." starting at a beat; returns the beat after the last note
double mel(Song &s, int inst, double beat, const char *text, double vel, double legato = 0.95)
{
    // Each token is note/duration in beats, with the duration defaulting to 1. "r" is a rest that
    // only moves the beat on. legato shortens the sounding length, never the step, so 0.7 leaves a
    // gap of 30 % after each note.
    for (const QString &tok : QString::fromLatin1(text).split(' ', Qt::SkipEmptyParts)) {
        const QStringList pd = tok.split('/');
        const double d = pd.value(1, "1").toDouble();
        if (pd[0] != "r")
            s.notes.push_back({beat, d * legato, pitch(pd[0]), inst, vel});
        beat += d;
    }
    return beat;
}

// Returns MIDI-like tones root + interval, with the root pitch class in 0..11. "Am7" gives root 9
// and intervals {0, 3, 7, 10}, which yields {9, 12, 16, 19}.
std::vector<int> chord(const QString &name)
{
    int i = 1;
    if (name.size() > 1 && (name[1] == '#' || name[1] == 'b'))
        i = 2;
    // Appending an octave lets pitch() parse the root. Only the pitch class is kept.
    const int root = pitch(name.left(i) + "3") % 12;
    const QString q = name.mid(i);
    std::vector<int> iv = {0, 4, 7};
    // "maj" is excluded so that "Cmaj7" stays major while "Cm" and "Cm7" become minor.
    if (q.startsWith("m") && !q.startsWith("maj"))
        iv = {0, 3, 7};
    if (q == "dim")
        iv = {0, 3, 6};
    if (q == "sus4")
        iv = {0, 5, 7};
    // maj7 is tested first, because "maj7" also ends with "7".
    if (q.endsWith("maj7"))
        iv.push_back(11);
    else if (q.endsWith("7"))
        iv.push_back(10);
    std::vector<int> out;
    for (int x : iv)
        out.push_back(root + x);
    return out;
}

// How accompany lays a chord out in time. Each pattern is explained at its case below.
enum Pattern { Waltz, Arp8, PadHold, Pulse8, March, Walk, Block, Arp16Harp };

// One chord per bar (or two, written "Am7,D"), laid out by a pattern.
void accompany(Song &s, const char *prog, Pattern pat, int inst, double vel, int octave = 4)
{
    // Bars are separated by spaces, and a bar may hold comma-separated chords that share it
    // equally. A part of "-" stays silent but still takes its share.
    const QStringList bars = QString::fromLatin1(prog).split(' ', Qt::SkipEmptyParts);
    for (int b = 0; b < bars.size(); ++b) {
        const QStringList parts = bars[b].split(',');
        // In 4/4, "Em7,A" gives partLen 2, so each chord gets two beats.
        const double partLen = double(s.perBar) / parts.size();
        for (int k = 0; k < parts.size(); ++k) {
            if (parts[k] == "-")
                continue;
            const std::vector<int> ch = chord(parts[k]);
            const double t0 = b * s.perBar + k * partLen;
            // Chord tone idx at octave oct. An index past the chord's size wraps to the start one
            // octave higher. For Am {9, 12, 16}, at(0, 4) = 69 (A4) and at(3, 3) = 9 + 48 + 12 =
            // 69 as well.
            auto at = [&](int idx, int oct) { return ch[size_t(idx) % ch.size()] + 12 * (oct + 1) + 12 * (idx / int(ch.size())); };
            switch (pat) {
            // Bass root two octaves down on the downbeat, then up to three chord tones on each
            // remaining beat of the bar. This measures from t0 across the whole bar, not the part.
            case Waltz:
                s.notes.push_back({t0, 0.9, at(0, octave - 2), Bass, vel * 1.1});
                for (int beat = 1; beat < s.perBar; ++beat)
                    for (size_t n = 0; n < std::min<size_t>(3, ch.size()); ++n)
                        s.notes.push_back({t0 + beat, 0.6, at(int(n), octave), inst, vel * 0.55});
                break;
            // Eighth notes up and down the chord, two per beat of the part. Indices 3 and 4 wrap
            // to root and third an octave up, and offbeats play at 75 %.
            case Arp8: {
                static const int order[] = {0, 1, 2, 3, 4, 3, 2, 1};
                for (int e = 0; e < int(partLen * 2); ++e)
                    s.notes.push_back({t0 + e * 0.5, 0.9, at(order[e % 8], octave - 1), inst, vel * (e % 2 ? 0.75 : 1.0)});
                break;
            }
            // Triplet arpeggio (three notes per beat) climbing through indices up to 6, over two
            // octaves. Each beat's first note is accented.
            case Arp16Harp: {
                static const int order[] = {0, 1, 2, 3, 4, 5, 6, 5, 4, 3, 2, 1};
                for (int e = 0; e < int(partLen * 3); ++e)
                    s.notes.push_back({t0 + e / 3.0, 1.2, at(order[e % 12], octave - 1), inst, vel * (e % 3 ? 0.7 : 1.0)});
                break;
            }
            // All chord tones held for almost the whole part. Velocity is divided by the square
            // root of the tone count, so a triad plays each tone at vel / 1.73 and thicker chords
            // do not grow louder.
            case PadHold:
                for (size_t n = 0; n < ch.size(); ++n)
                    s.notes.push_back({t0, partLen * 0.98, at(int(n), octave - 1), inst, vel / std::sqrt(double(ch.size()))});
                break;
            // Root eighths two octaves down. Accents run 1.0 on every beat 0 mod 2, 0.7 on the
            // other beats and 0.5 on the offbeats.
            case Pulse8:
                for (int e = 0; e < int(partLen * 2); ++e)
                    s.notes.push_back({t0 + e * 0.5, 0.4, at(0, octave - 2), inst, vel * (e % 4 == 0 ? 1.0 : (e % 2 ? 0.5 : 0.7))});
                break;
            // Even beats are a bass note, the root on beat 0 and chord index 2 after it. Odd beats
            // are a short chord.
            case March:
                for (int beat = 0; beat < int(partLen); ++beat) {
                    if (beat % 2 == 0)
                        s.notes.push_back({t0 + beat, 0.9, at(beat == 0 ? 0 : 2, octave - 2), Bass, vel * 1.1});
                    else
                        for (size_t n = 0; n < std::min<size_t>(3, ch.size()); ++n)
                            s.notes.push_back({t0 + beat, 0.45, at(int(n), octave), inst, vel * 0.5});
                }
                break;
            // One bass note per beat, walking root, third, fifth and octave. chord() always
            // returns at least three tones, so ch[2] exists.
            case Walk: {
                const int root = at(0, octave - 2);
                const int steps[] = {0, ch[1] - ch[0], ch[2] - ch[0], 12};
                for (int beat = 0; beat < int(partLen); ++beat)
                    s.notes.push_back({t0 + beat, 0.45, root + steps[beat % 4], inst, vel * (beat == 0 ? 1.0 : 0.8)});
                break;
            }
            // Chord struck once at the start of the part and held 1.6 beats.
            case Block:
                for (size_t n = 0; n < ch.size(); ++n)
                    s.notes.push_back({t0, 1.6, at(int(n), octave), inst, vel * 0.6});
                break;
            }
        }
    }
}

// Short Tick notes every `step` beats, alternating pitches hi and lo, from `from` up to but not
// including `to`.
void ticks(Song &s, double from, double to, double step, double vel, int hi = 84, int lo = 79)
{
    int i = 0;
    // The epsilon stops rounding in the accumulated beat from adding a tick exactly at `to`.
    // ticks(0, 32, 1) gives 32 ticks.
    for (double b = from; b < to - 1e-6; b += step, ++i)
        s.notes.push_back({b, 0.05, i % 2 ? lo : hi, Tick, vel});
}

// The first part of piece n. Pieces 1 to 9 have their own cases, and every other n gets the
// default theme.
Song composeA(int n)
{
    Song s;
    switch (n) {
    // 3/4 time with 16 bars, so this part is 48 beats long.
    case 1: // title: gentle, mysterious waltz
        s.bpm = 100;
        s.perBar = 3;
        s.bars = 16;
        mel(s, Bell, 0,
            "E5/2 A5/1 C6/2 B5/1 A5/1.5 F5/0.5 D5/1 F5/3 D5/2 G5/1 B5/2 A5/1 G5/1.5 E5/0.5 C5/1 B4/2 G#4/1 "
            "A4/2 C5/1 E5/2 A5/1 A5/1.5 G5/0.5 F5/1 C5/3 D5/1 F5/1 A5/1 G#5/2 B5/1 A5/3",
            0.5);
        // Beat 24 is bar 9 in 3/4. The flute there doubles the second half of the bell tune
        // softly.
        mel(s, Flute, 24, "A4/2 C5/1 E5/2 A5/1 A5/1.5 G5/0.5 F5/1 C5/3 D5/1 F5/1 A5/1 G#5/2 B5/1 A5/3", 0.16);
        accompany(s, "Am Am Dm Dm G G C E7 Am Am F F Dm E7 Am Am", Waltz, Harp, 0.28);
        // The pad holds plain triads where the harp's progression has E7.
        accompany(s, "Am Am Dm Dm G G C E Am Am F F Dm E Am Am", PadHold, Pad, 0.12);
        break;
    case 2: // ending A: bittersweet and slow
        s.bpm = 64;
        s.bars = 7;
        mel(s, Flute, 0, "F#5/1.5 E5/0.5 D5/1 A4/1 B4/2 D5/1 F#5/1 G5/2 F#5/1 E5/1 D5/1 Bb4/1 D5/2 C#5/1.5 D5/0.5 E5/2 "
                         "G5/1 F#5/1 E5/1 C#5/1 D5/4",
            0.34);
        accompany(s, "D Bm G Gm F#m Em7,A D", Arp8, Piano, 0.26);
        accompany(s, "D Bm G Gm F#m Em7,A D", PadHold, Pad, 0.16);
        break;
    case 3: // ending B: bright and triumphant
        s.bpm = 116;
        s.bars = 12;
        mel(s, Brass, 0,
            "C5/1 E5/1 G5/1.5 E5/0.5 F5/1 A5/1 C6/2 B5/1 A5/0.5 G5/0.5 D5/1 G5/1 E5/3 r/1 A5/1 G5/0.5 E5/0.5 C5/1 E5/1 "
            "F5/1 A5/1 F5/1 C5/1 D5/1 F#5/1 A5/1 C6/1 B5/2 G5/2 C6/1 G5/1 E5/1 G5/1 A5/1 C6/1 A5/1 F5/1 G5/1 F5/1 D5/1 B4/1 C5/4",
            0.3, 0.9);
        accompany(s, "C F G C Am F D7 G C F G7 C", March, Pluck, 0.34);
        accompany(s, "C F G C Am F D7 G C F G7 C", PadHold, Pad, 0.14);
        // A low drum every second bar, on beats 0, 8, ..., 40.
        for (int b = 0; b < 12; b += 2)
            s.notes.push_back({double(b * 4), 0.5, 43, Drum, 0.5});
        // Eighth-note ticks on beats 0 .. 46.5, all inside the 48-beat part.
        ticks(s, 0, 47, 0.5, 0.06, 90, 86);
        break;
    case 4: // investigation map: light, walking pace
        s.bpm = 108;
        s.bars = 12;
        mel(s, Clarinet, 0,
            "A4/0.5 C5/0.5 F5/1 E5/0.5 F5/0.5 G5/1 A5/1 F5/0.5 D5/0.5 F5/2 G5/0.5 A5/0.5 Bb5/1 A5/0.5 G5/0.5 D5/1 "
            "E5/1 G5/1 C5/2 F5/0.5 G5/0.5 A5/1 C6/1 A5/1 E5/1.5 C5/0.5 E5/1 A5/1 D5/1 F5/0.5 Bb5/0.5 A5/1 F5/1 G5/3 r/1 "
            "A5/0.5 F5/0.5 D5/1 F5/1 A5/1 Bb5/1 A5/0.5 G5/0.5 F5/1 D5/1 E5/1 G5/1 Bb5/1 E5/1 F5/3 r/1",
            0.3, 0.7);
        accompany(s, "F Dm Gm C7 F Am Bb C Dm Bb C7 F", Walk, Pluck, 0.42);
        accompany(s, "F Dm Gm C7 F Am Bb C Dm Bb C7 F", March, Harp, 0.2);
        ticks(s, 0.5, 48, 1, 0.07);
        break;
    case 5: // everyday story: warm
        s.bpm = 88;
        s.bars = 10;
        mel(s, Flute, 0,
            "B4/1 D5/1 G5/1.5 F#5/0.5 E5/2 G5/1 B5/1 A5/1.5 G5/0.5 E5/1 C5/1 D5/3 r/1 B4/1 D5/1 G5/1 B5/1 A5/1 F#5/1 D5/2 "
            "E5/1 G5/1 C6/1 B5/1 A5/1 E5/1 F#5/1 A5/1 G5/4",
            0.28);
        accompany(s, "G Em C D G Bm C Am7,D G G", Arp8, Piano, 0.28);
        accompany(s, "G Em C D G Bm C Am7,D G G", PadHold, Pad, 0.12);
        accompany(s, "G Em C D G Bm C Am7,D G G", Block, Bass, 0.3, 3);
        break;
    case 6: // tension: low pulses
        s.bpm = 84;
        s.bars = 9;
        accompany(s, "Dm Dm Bb A Dm Gm Bb A7 Dm", Pulse8, Drum, 0.55);
        accompany(s, "Dm Dm Bb A Dm Gm Bb A7 Dm", PadHold, Tremolo, 0.14, 4);
        mel(s, Pad, 4, "D4/2 E4/1 F4/1 E4/3 r/1 D4/2 C#4/2 r/4 A3/2 Bb3/1 C4/1 Bb3/3 r/1 A3/4", 0.3);
        // Pitches 86 + b % 3 give 86, 87, 87, 86 and 88 for these five beats.
        for (int b : {3, 7, 13, 21, 29})
            s.notes.push_back({double(b), 2, 86 + (b % 3), Bell, 0.12});
        break;
    case 7: // deduction: calm minor with a ticking clock
        s.bpm = 72;
        s.bars = 8;
        ticks(s, 0, 32, 1, 0.14);
        accompany(s, "Em Cmaj7 Am7 B7 Em Cmaj7 Am B7", Arp8, Piano, 0.2);
        accompany(s, "Em Cmaj7 Am7 B7 Em Cmaj7 Am B7", PadHold, Pad, 0.1);
        mel(s, Bell, 0, "B4/2 G4/1 E4/1 E5/2 D5/1 B4/1 C5/1 E5/1 A5/2 F#5/2 D#5/2 E5/1 G5/1 B5/2 G5/1 E5/1 C5/2 A4/1 C5/1 E5/2 D#5/3 r/1",
            0.2);
        break;
    case 8: // drama: sad and slow
        s.bpm = 60;
        s.bars = 6;
        mel(s, Pad, 0, "G5/2 Eb5/1 C5/1 C6/2 Bb5/1 Ab5/1 Ab5/1.5 G5/0.5 F5/2 D5/2 B4/2 C5/1 Eb5/1 G5/1 Ab5/1 F5/2 D5/1 B4/1", 0.42, 1.0);
        accompany(s, "Cm Ab Fm G Cm,Ab Fm,G", Arp8, Piano, 0.24);
        accompany(s, "Cm Ab Fm G Cm,Ab Fm,G", PadHold, Pad, 0.12, 3);
        break;
    case 9: // riddle: suspense
        s.bpm = 96;
        s.bars = 10;
        // The ostinato changes every two bars: bars 0 and 1 use the first line, 2 and 3 the
        // second, and so on. Legato 0.6 makes it detached.
        for (int b = 0; b < 10; ++b) {
            static const char *ost[] = {"A3/0.5 C4/0.5 E4/0.5 D#4/0.5 E4/0.5 C4/0.5 A3/0.5 B3/0.5",
                                        "F3/0.5 A3/0.5 C4/0.5 B3/0.5 C4/0.5 A3/0.5 F3/0.5 G#3/0.5"};
            mel(s, Pluck, b * 4, ost[(b / 2) % 2], 0.4, 0.6);
        }
        accompany(s, "Am Am F F Dm Dm E E Am E", PadHold, Tremolo, 0.16, 4);
        mel(s, Flute, 8, "E5/2 F5/1 E5/1 D#5/4", 0.2);
        mel(s, Flute, 24, "C5/2 D5/1 E5/1 G#5/4", 0.2);
        for (int b = 0; b < 10; b += 2)
            s.notes.push_back({double(b * 4), 2, 93, Bell, 0.1});
        // Sixteenth-note ticks at very low velocity over the whole 40 beats.
        ticks(s, 0, 40, 0.25, 0.03, 100, 96);
        break;
    // The default case also serves any piece number without its own case.
    default: // 25: event picture theme, emotional and sweeping
        s.bpm = 76;
        s.bars = 8;
        mel(s, Pad, 0, "F#5/1 A5/1 D6/2 C#6/1 B5/1 A5/2 B5/1 D6/1 F#6/1.5 E6/0.5 C#6/3 A5/1 B5/1 D6/1 G6/2 F#6/1 E6/1 D6/2 "
                       "E6/1 G6/1 B5/1 D6/1 C#6/2 A5/2",
            0.36, 1.0);
        mel(s, Flute, 16, "B5/1 D6/1 G6/2 F#6/1 E6/1 D6/2 E6/1 G6/1 B5/1 D6/1 C#6/2 A5/2", 0.16);
        accompany(s, "D A Bm F#m G D Em A", Arp16Harp, Harp, 0.22);
        accompany(s, "D A Bm F#m G D Em A", PadHold, Pad, 0.12, 3);
        accompany(s, "D A Bm F#m G D Em A", Block, Bass, 0.3, 3);
        s.notes.push_back({0, 2, 38, Drum, 0.5});
        s.notes.push_back({16, 2, 38, Drum, 0.5});
        break;
    }
    return s;
}

// The second part of each piece: a contrasting key or harmony over the same
// instruments and tempo.
Song composeB(int n)
{
    // The B part must keep the A part's bpm, because synthTrack times both with a.beatSec().
    // perBar must match too, because accompany reads it here while lenB does as well.
    Song s;
    switch (n) {
    case 1:
        s.bpm = 100;
        s.perBar = 3;
        s.bars = 16;
        mel(s, Flute, 0,
            "A5/2 C6/1 A5/1.5 G5/0.5 F5/1 E5/2 G5/1 C5/3 D5/2 F5/1 A5/2 F5/1 E5/1 G#5/1 B5/1 B5/1.5 A5/0.5 G#5/1 "
            "A5/2 F5/1 B5/2 D6/1 C6/1.5 B5/0.5 G5/1 E5/3 F5/1 A5/1 D6/1 C6/1.5 A5/0.5 F5/1 E5/1 G#5/1 D6/1 B5/3",
            0.22);
        mel(s, Bell, 24, "E5/3 G5/3 C5/3 E5/3", 0.16);
        accompany(s, "F F C C Dm Dm E E F G C Am Dm Dm E7 E7", Waltz, Harp, 0.28);
        accompany(s, "F F C C Dm Dm E E F G C Am Dm Dm E7 E7", PadHold, Pad, 0.12);
        break;
    case 2:
        s.bpm = 64;
        s.bars = 8;
        mel(s, Flute, 0, "B4/1 D5/1 F#5/2 G5/1.5 F#5/0.5 E5/2 F#5/1 E5/1 D5/2 E5/1 C#5/1 A4/2 D5/1 F#5/1 B5/2 "
                         "A5/1 G5/1 E5/2 D5/1 E5/1 G5/1 E5/1 D5/4",
            0.32);
        accompany(s, "Bm G D A Bm Em G,A D", Arp8, Piano, 0.24);
        accompany(s, "Bm G D A Bm Em G,A D", PadHold, Pad, 0.16);
        break;
    case 3:
        s.bpm = 116;
        s.bars = 12;
        mel(s, Brass, 0,
            "E5/1 A5/1 C6/1.5 B5/0.5 A5/2 F5/2 G5/1 E5/1 C5/1 E5/1 D5/3 r/1 E5/1 A5/1 C6/1 E6/1 D6/1.5 C6/0.5 A5/2 "
            "B5/1 G5/1 D5/1 G5/1 F5/2 D5/2 C5/1 F5/1 A5/1 C6/1 B5/1 D6/1 B5/1 G5/1 G5/1 E5/1 A5/1 C6/1 F#5/1 A5/1 G5/2",
            0.28, 0.9);
        accompany(s, "Am F C G Am F G G7 F G Em,Am D7,G", March, Pluck, 0.34);
        accompany(s, "Am F C G Am F G G7 F G Em,Am D7,G", PadHold, Pad, 0.14);
        // Drums every fourth bar (beats 0, 16, 32), half as often as in the A part.
        for (int b = 0; b < 12; b += 4)
            s.notes.push_back({double(b * 4), 0.5, 43, Drum, 0.45});
        ticks(s, 0, 48, 1, 0.06, 90, 86);
        break;
    case 4:
        s.bpm = 108;
        s.bars = 12;
        mel(s, Clarinet, 0,
            "D5/1 F5/1 Bb5/2 A5/0.5 G5/0.5 F5/1 D5/2 C5/1 F5/1 A5/1 C6/1 A5/3 r/1 Bb5/1 A5/0.5 G5/0.5 D5/2 "
            "E5/1 G5/1 C6/2 A5/1 F5/1 C5/2 D5/1 F5/1 A5/2 Bb5/1 A5/1 G5/1 F5/1 E5/1 G5/1 Bb5/2 A5/1 C6/1 A5/1 F5/1 "
            "G5/1 Bb5/1 E5/2",
            0.28, 0.7);
        accompany(s, "Bb Bb F F Gm C F Dm Bb C Am,Dm Gm,C7", Walk, Pluck, 0.42);
        accompany(s, "Bb Bb F F Gm C F Dm Bb C Am,Dm Gm,C7", PadHold, Pad, 0.1);
        ticks(s, 0.5, 48, 1, 0.07);
        break;
    case 5:
        s.bpm = 88;
        s.bars = 10;
        mel(s, Flute, 0,
            "E5/1 G5/1 C6/2 A5/1.5 F#5/0.5 D5/2 F#5/1 B5/1 A5/1 F#5/1 G5/3 r/1 E5/1 G5/1 A5/1 C6/1 B5/1 A5/1 F#5/2 "
            "G5/1 B5/1 E5/2 C5/1 E5/1 A5/2 F#5/2 A5/2 C6/1 B5/1 A5/2",
            0.26);
        accompany(s, "C D Bm Em C D G,Em Am7 D7 D7", Arp8, Piano, 0.28);
        accompany(s, "C D Bm Em C D G,Em Am7 D7 D7", PadHold, Pad, 0.12);
        accompany(s, "C D Bm Em C D G,Em Am7 D7 D7", Block, Bass, 0.3, 3);
        break;
    case 6:
        s.bpm = 84;
        s.bars = 8;
        accompany(s, "Gm Gm Eb Eb Dm Dm A7 A7", Pulse8, Drum, 0.5);
        accompany(s, "Gm Gm Eb Eb Dm Dm A7 A7", PadHold, Tremolo, 0.14, 4);
        mel(s, Pad, 0, "G3/2 A3/1 Bb3/1 A3/3 r/1 Bb3/2 C4/1 D4/1 Eb4/3 r/1 D4/2 F4/2 A4/3 r/1 G4/2 E4/2 C#4/4", 0.28);
        // Pitches 81 + b % 4 give 83, 82, 82 and 83.
        for (int b : {2, 9, 17, 26})
            s.notes.push_back({double(b), 2, 81 + (b % 4), Bell, 0.1});
        break;
    case 7:
        s.bpm = 72;
        s.bars = 8;
        ticks(s, 0, 32, 1, 0.14);
        accompany(s, "Am D G C Am B7 Em,C B7", Arp8, Piano, 0.2);
        accompany(s, "Am D G C Am B7 Em,C B7", PadHold, Pad, 0.1);
        mel(s, Bell, 0, "A4/2 C5/1 E5/1 F#5/2 D5/1 A4/1 B4/1 D5/1 G5/2 E5/3 r/1 C5/1 E5/1 A5/2 F#5/2 D#5/2 E5/2 G5/2 F#5/3 r/1",
            0.2);
        break;
    case 8:
        s.bpm = 60;
        s.bars = 6;
        mel(s, Pad, 0, "G5/2 Bb5/1 Eb6/1 D6/2 Bb5/2 C6/1.5 Bb5/0.5 G5/2 Ab5/2 Eb5/2 F5/1 Ab5/1 G5/1 B4/1 C5/2 D5/2", 0.4, 1.0);
        accompany(s, "Eb Bb Cm Ab Fm,G Cm,G", Arp8, Piano, 0.24);
        accompany(s, "Eb Bb Cm Ab Fm,G Cm,G", PadHold, Pad, 0.12, 3);
        break;
    case 9:
        s.bpm = 96;
        s.bars = 10;
        for (int b = 0; b < 10; ++b) {
            static const char *ost[] = {"D4/0.5 F4/0.5 A4/0.5 G#4/0.5 A4/0.5 F4/0.5 D4/0.5 E4/0.5",
                                        "Bb3/0.5 D4/0.5 F4/0.5 E4/0.5 F4/0.5 D4/0.5 Bb3/0.5 C#4/0.5"};
            mel(s, Pluck, b * 4, ost[(b / 2) % 2], 0.4, 0.6);
        }
        accompany(s, "Dm Dm Bb Bb Gm Gm A A Dm A", PadHold, Tremolo, 0.16, 4);
        mel(s, Flute, 4, "A5/2 Bb5/1 A5/1 G#5/4", 0.2);
        mel(s, Flute, 20, "F5/2 G5/1 A5/1 C#6/4", 0.2);
        // Bells on the odd bars here (beats 4, 12, ...), where the A part has them on the even
        // bars.
        for (int b = 1; b < 10; b += 2)
            s.notes.push_back({double(b * 4), 2, 91, Bell, 0.1});
        ticks(s, 0, 40, 0.25, 0.03, 100, 96);
        break;
    default:
        s.bpm = 76;
        s.bars = 8;
        mel(s, Pad, 0, "B5/1 D6/1 G6/2 E6/1 C#6/1 A5/2 C#6/1 F#6/1 E6/1 C#6/1 D6/3 B5/1 G5/1 B5/1 E6/2 C#6/1 E6/1 A6/2 "
                       "F#6/1 D6/1 B5/2 D6/1 C#6/1 A5/2",
            0.34, 1.0);
        mel(s, Flute, 16, "E5/2 G5/2 A5/2 C#6/2 D6/2 B5/2 A5/4", 0.14);
        accompany(s, "G A F#m Bm Em A D,Bm G,A", Arp16Harp, Harp, 0.22);
        accompany(s, "G A F#m Bm Em A D,Bm G,A", PadHold, Pad, 0.12, 3);
        accompany(s, "G A F#m Bm Em A D,Bm G,A", Block, Bass, 0.3, 3);
        break;
    }
    return s;
}

// sine by table lookup; x in cycles
inline double fsin(double x)
{
    // Same kTable + 1 layout as the wavetables, so the interpolation below may read t[k + 1].
    static const std::vector<float> t = [] {
        std::vector<float> v(kTable + 1);
        for (int i = 0; i <= kTable; ++i)
            v[size_t(i)] = float(std::sin(2 * M_PI * i / kTable));
        return v;
    }();
    // Only the fractional part of x is used, so any phase, negative or large, maps into one
    // period.
    const double ph = (x - std::floor(x)) * kTable;
    const int k = int(ph);
    return t[size_t(k)] + (t[size_t(k) + 1] - t[size_t(k)]) * (ph - k);
}

// Adds one note, with all its voices, into buf starting at its beat. noiseSeed is advanced in
// place, so noise depends on every note rendered before in the same track.
void renderNote(std::vector<float> &buf, const Note &n, double beatSec, quint32 &noiseSeed)
{
    const Voice &v = voice(n.inst);
    // Equal temperament around A4: MIDI 69 gives 440 Hz and 81 gives 880 Hz.
    const double f0 = 440.0 * std::pow(2.0, (n.midi - 69) / 12.0);
    // At 100 bpm (0.6 s per beat), beat 10 starts at sample 10 * 0.6 * 22050 = 132300.
    const int start = int(n.beat * beatSec * SR);
    const double held = n.dur * beatSec;
    // The note is given its held length plus the release. It may stop earlier once a decay has
    // died away.
    const int count = int((held + v.rel) * SR);
    // Keeps the partials under about 10 kHz, below the 11025 Hz Nyquist limit. A4 gets 22
    // partials, more than any spectrum has, and notes above 10 kHz still get the fundamental.
    const int maxH = std::max(1, int(10000.0 / f0));
    const std::vector<float> &tab = table(n.inst, maxH);
    // Attack and release take at least one sample, so the divisions in the envelope are safe.
    const int attN = std::max(1, int(v.att * SR)), heldN = int(held * SR), relN = std::max(1, int(v.rel * SR));
    // per-sample factors of the exponential parts
    const double kDecay = v.tau > 0 ? std::exp(-1.0 / (v.tau * SR)) : 1.0;
    // Sustained voices swell from the attack's full level down to sus with a 0.2 s time constant.
    const double kSwell = std::exp(-1.0 / (0.2 * SR));
    const double kFm = v.fmTau > 0 ? std::exp(-1.0 / (v.fmTau * SR)) : 1.0;
    // A falling onset pitch decays with a 60 ms time constant. The drum starts at 1.6 times its
    // frequency.
    const double kDrop = std::exp(-1.0 / (0.06 * SR));
    // High notes get less FM, so they stay dull. A bell at 1400 Hz uses half of fmIndex.
    const double fmIdx0 = v.fmIndex * std::min(1.0, 700.0 / f0);
    // Vibrato starts after a quarter second and deepens over the half second after that.
    const int vibStart = int(0.25 * SR);
    for (int vc = 0; vc < v.voices; ++vc) {
        // With several voices, voice 0 is tuned down by detune and every other voice up by it. A
        // single voice stays exact.
        const double det = v.voices > 1 ? (vc == 0 ? -v.detune : v.detune) : 0;
        // A phase offset per voice keeps detuned voices from starting in phase.
        double phase = vc * 0.37, mphase = 0, vph = 0, tph = 0;
        double decay = 1, swell = 1, fmEnv = 1, drop = 1;
        // Voices split the note's level, so detuning does not make a note louder.
        const double amp = n.vel * v.gain / v.voices;
        float lp = 0;
        for (int i = 0; i < count; ++i) {
            const int idx = start + i;
            // Samples past the end of buf are cut off. synthTrack leaves an 8 s tail to catch long
            // releases.
            if (size_t(idx) >= buf.size())
                break;
            double env;
            // Linear rise from 0 to 1 over attN samples.
            if (i < attN) {
                env = double(i) / attN;
            } else {
                // Decaying voices fall exponentially with tau. Sustained ones move from 1 toward
                // sus.
                env = v.tau > 0 ? decay : v.sus + (1 - v.sus) * swell;
                decay *= kDecay;
                swell *= kSwell;
                // A decay that has died away ends the note early. Sustained voices never fall this
                // low before the release.
                if (env < 1e-4)
                    break;
            }
            // Release ramps linearly to zero over relN samples after the held length, multiplying
            // whatever the envelope already is.
            if (i > heldN)
                env *= std::max(0.0, 1.0 - double(i - heldN) / relN);
            double f = f0 * (1 + det);
            // The vibrato depth is a fraction of the frequency. Flute 0.006 is about ±0.6 %.
            if (v.vib > 0 && i > vibStart) {
                vph += v.vibRate / SR;
                f *= 1 + v.vib * fsin(vph) * std::min(1.0, double(i - vibStart) / (SR / 2));
            }
            if (v.pitchDrop > 0) {
                f *= 1 + v.pitchDrop * drop;
                drop *= kDrop;
            }
            double s;
            // FM voices ignore the wavetable. The modulator runs at fmRatio times the carrier, and
            // its index, converted from radians to cycles, dies away with fmTau.
            if (v.fmRatio > 0) {
                mphase += f * v.fmRatio / SR;
                s = fsin(phase + fmIdx0 * fmEnv * fsin(mphase) / (2 * M_PI));
                fmEnv *= kFm;
            } else {
                // Wavetable lookup with linear interpolation, the same as fsin.
                const double ph = (phase - std::floor(phase)) * kTable;
                const int k = int(ph);
                s = tab[size_t(k)] + (tab[size_t(k) + 1] - tab[size_t(k)]) * (ph - k);
            }
            if (v.noise > 0) {
                // Linear congruential noise, with the top 23 bits centred to -1..1. A one-pole
                // low-pass softens it before it is blended into the tone by `noise`, with extra
                // weight.
                noiseSeed = noiseSeed * 1664525u + 1013904223u;
                const float w = float(int(noiseSeed >> 9) - (1 << 22)) / float(1 << 22);
                lp += 0.35f * (w - lp);
                s = s * (1 - v.noise) + lp * v.noise * 2.5;
            }
            // Tremolo swings the level between 0.5 and 1.0 at trem cycles per second.
            if (v.trem > 0) {
                tph += v.trem / SR;
                s *= 0.75 + 0.25 * fsin(tph);
            }
            phase += f / SR;
            buf[size_t(idx)] += float(s * env * amp);
        }
    }
}

// Mono reverb in place. The input, scaled by a quarter, feeds four parallel feedback delays, each
// with a one-pole damping in its loop, and their sum passes two all-pass stages in series.
void reverb(std::vector<float> &buf, double wet)
{
    const int combLen[] = {778, 808, 745, 711};
    const int apLen[] = {278, 112};
    std::vector<std::vector<float>> comb(4), ap(2);
    int ci[4] = {0, 0, 0, 0}, ai[2] = {0, 0};
    float store[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
        comb[size_t(i)].assign(size_t(combLen[i]), 0);
    for (int i = 0; i < 2; ++i)
        ap[size_t(i)].assign(size_t(apLen[i]), 0);
    for (float &x : buf) {
        // The quarter scale keeps four summed delay lines near the input's level.
        const float in = x * 0.25f;
        float out = 0;
        // Each delay returns its old sample and stores the input plus damped feedback at 0.82. The
        // ring indices wrap at each line's length.
        for (int c = 0; c < 4; ++c) {
            float &d = comb[size_t(c)][size_t(ci[c])];
            const float y = d;
            store[c] = y * 0.8f + store[c] * 0.2f;
            d = in + store[c] * 0.82f;
            ci[c] = (ci[c] + 1) % combLen[c];
            out += y;
        }
        // All-pass stages with gain 0.5 smear the echoes without colouring the level.
        for (int a = 0; a < 2; ++a) {
            float &d = ap[size_t(a)][size_t(ai[a])];
            const float y = d - out * 0.5f;
            d = out + y * 0.5f;
            ai[a] = (ai[a] + 1) % apLen[a];
            out = y;
        }
        // The dry signal is lowered by half the wet amount. With wet 0.25 that is 0.875 dry plus
        // 0.25 reverb.
        x = float(x * (1 - wet * 0.5) + out * wet);
    }
}

// Runs `f` over the signal as if it were a ring: the last `pre` samples go
// through first to bring the filter's state to where the loop's end leaves it.
template<typename F>
void ringFilter(std::vector<float> &buf, size_t pre, F f)
{
    // The copy back skips the first pre samples, so f must leave the length of ext unchanged. pre
    // is capped at the buffer's size.
    pre = std::min(pre, buf.size());
    std::vector<float> ext(buf.end() - qsizetype(pre), buf.end());
    ext.insert(ext.end(), buf.begin(), buf.end());
    f(ext);
    // Because the tail passed through first, the filter's state at the start equals its state at
    // the loop's end, so a loop plays without a seam.
    std::copy(ext.begin() + qsizetype(pre), ext.end(), buf.begin());
}

// A soft knee above `knee` that never quite reaches `ceil`.
inline double softLimit(double x, double knee, double ceil)
{
    // Odd and continuous at the knee, with slope 1 there. Large inputs approach ceil from below
    // through tanh.
    const double a = std::abs(x);
    if (a <= knee)
        return x;
    const double y = knee + (ceil - knee) * std::tanh((a - knee) / (ceil - knee));
    return x < 0 ? -y : y;
}

} // namespace

// Builds piece n into 16-bit samples. It renders notes, folds the tail onto the start, applies
// reverb and a low-pass as a ring, removes DC, then sets the loudness with limiting. The same n
// always gives the same samples.
std::vector<qint16> synthTrack(int n)
{
    // A B A B ... until the piece lasts long enough; it always ends after a B
    // part, which leads back to the A part at the start.
    const Song a = composeA(n), b = composeB(n);
    // One beat length serves both parts.
    const double beatSec = a.beatSec();
    // Lengths in beats. In piece 2 the A part is 7 * 4 = 28 beats and the B part 8 * 4 = 32.
    const double lenA = a.bars * a.perBar, lenB = b.bars * b.perBar;
    double total = 0;
    std::vector<std::pair<const Song *, double>> order; // part and its first beat
    // Whole A-B pairs are added until 90 s are reached. Piece 2 at 0.9375 s per beat takes 56.25 s
    // per pair, so two pairs make 112.5 s. Piece 1 takes 57.6 s per pair, also two.
    while (total * beatSec < kMinSeconds) {
        order.push_back({&a, total});
        order.push_back({&b, total + lenA});
        total += lenA + lenB;
    }
    // N is the loop's length in samples, with the end landing on the start.
    const size_t N = size_t(std::llround(total * beatSec * SR));
    // Up to 8 s of sound that rings past the end is kept so it can be folded back.
    const size_t tail = size_t(SR * 8);
    std::vector<float> buf(N + tail, 0.0f);
    // A fixed seed per piece keeps the noise, and so the whole track, reproducible.
    quint32 seed = quint32(n * 7919 + 1);
    for (const auto &[part, first] : order) {
        const double len = part == &a ? lenA : lenB;
        for (Note note : part->notes) {
            // Notes past the part's length would overlap the next part, so they are left out.
            if (note.beat >= len - 1e-9)
                continue;
            note.beat += first;
            renderNote(buf, note, beatSec, seed);
        }
    }
    // what rings on past the end sounds over the start
    for (size_t i = 0; i < tail; ++i)
        buf[i % N] += buf[N + i];
    // After the fold, the tail's sound is already at the start, and the buffer is cut to exactly
    // one loop.
    buf.resize(N);
    // Four seconds of warm-up let the reverb's delay lines hold what the loop's end leaves in
    // them.
    ringFilter(buf, size_t(SR * 4), [&](std::vector<float> &x) { reverb(x, a.reverb); });
    // a gentle master low-pass takes the edge off the highest partials
    ringFilter(buf, SR / 10, [](std::vector<float> &x) {
        float y = 0;
        // One-pole low-pass at 6500 Hz. k is about 0.84 at 22050 Hz, and a tenth of a second is
        // enough warm-up.
        const float k = float(1 - std::exp(-2 * M_PI * 6500.0 / SR));
        for (float &v : x)
            v = y += k * (v - y);
    });
    // The average is removed so the loop carries no DC offset, which would also distort the RMS
    // below.
    double mean = 0;
    for (float x : buf)
        mean += x;
    mean /= double(N);
    for (float &x : buf)
        x = float(x - mean);

    // one loudness for every piece; the rare peaks above the knee are rounded off
    const double target = std::pow(10.0, kTargetRmsDb / 20.0) * 32767;
    // The knee sits at half scale and the ceiling at about 22150. No output sample goes above that
    // ceiling, so it always fits a qint16.
    const double knee = 0.5 * 32767, ceil = std::pow(10.0, kCeilingDb / 20.0) * 32767;
    double sq = 0;
    for (float x : buf)
        sq += double(x) * x;
    // First guess from the unlimited signal's RMS, with a floor against silence.
    double gain = target / std::sqrt(std::max(sq / double(N), 1e-12));
    std::vector<qint16> out(N);
    // Limiting lowers the RMS, so each pass re-measures the limited, rounded output and corrects
    // the gain. The samples from the fourth pass are returned.
    for (int pass = 0; pass < 4; ++pass) {
        sq = 0;
        for (size_t i = 0; i < N; ++i) {
            const double y = softLimit(buf[i] * gain, knee, ceil);
            out[i] = qint16(std::lround(y));
            sq += y * y;
        }
        // The gain is scaled by the remaining ratio. If a pass lands 5 % quiet, the next gain is 5
        // % higher.
        gain *= target / std::sqrt(sq / double(N));
    }
    return out;
}

// Writes a 44-byte RIFF/WAVE header for 16-bit mono PCM, followed by the samples, all
// little-endian.
bool writeWav(const QString &path, const std::vector<qint16> &samples, int rate)
{
    QByteArray b;
    // Least significant byte first, as RIFF requires.
    auto u32 = [&](quint32 v) { b.append(char(v)).append(char(v >> 8)).append(char(v >> 16)).append(char(v >> 24)); };
    auto u16 = [&](quint16 v) { b.append(char(v)).append(char(v >> 8)); };
    const quint32 dataBytes = quint32(samples.size() * 2);
    b.append("RIFF");
    // The RIFF size counts everything after its own 8 bytes: 36 header bytes plus the data.
    u32(36 + dataBytes);
    b.append("WAVE");
    b.append("fmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(quint32(rate));
    // Bytes per second is rate times 2, because each mono 16-bit frame is 2 bytes, the block align
    // below.
    u32(quint32(rate * 2));
    u16(2);
    u16(16);
    b.append("data");
    u32(dataBytes);
    // Reserving the data size up front avoids regrowing the array during the sample loop.
    b.reserve(b.size() + qsizetype(dataBytes));
    for (qint16 s : samples)
        u16(quint16(s));
    QFile f(path);
    // An existing file is truncated. false is returned if it cannot be opened.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A short write also counts as failure.
    return f.write(b) == b.size();
}

} // namespace mk
