// Synthesises the game's sound clips as 16-bit mono WAV files into the directory given on the
// command line. Everything is made from oscillators, seeded noise and simple filters, so the
// clips are the same on every build.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
using Samples = std::vector<double>;

Samples Make(double seconds) { return Samples(static_cast<size_t>(seconds * kRate), 0.0); }
double T(size_t i) { return static_cast<double>(i) / kRate; }

class Noise {
public:
    explicit Noise(uint32_t seed) : rng_(seed) {}
    double operator()() { return dist_(rng_); }

private:
    std::mt19937 rng_;
    std::uniform_real_distribution<double> dist_{-1.0, 1.0};
};

// RBJ biquad, band-pass with constant peak gain, or low-pass.
class Biquad {
public:
    static Biquad BandPass(double freq, double q) {
        Biquad f;
        const double w = 2 * kPi * freq / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        f.b0 = alpha / a0;
        f.b1 = 0;
        f.b2 = -alpha / a0;
        f.a1 = -2 * std::cos(w) / a0;
        f.a2 = (1 - alpha) / a0;
        return f;
    }
    static Biquad LowPass(double freq, double q = 0.707) {
        Biquad f;
        f.SetLowPass(freq, q);
        return f;
    }
    void SetLowPass(double freq, double q = 0.707) {
        const double w = 2 * kPi * std::clamp(freq, 20.0, kRate * 0.45) / kRate, alpha = std::sin(w) / (2 * q);
        const double c = std::cos(w), a0 = 1 + alpha;
        b0 = (1 - c) / 2 / a0;
        b1 = (1 - c) / a0;
        b2 = b0;
        a1 = -2 * c / a0;
        a2 = (1 - alpha) / a0;
    }
    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }

private:
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

void Normalize(Samples& s, double peak) {
    double m = 0;
    for (double v : s) m = std::max(m, std::abs(v));
    if (m > 0)
        for (double& v : s) v *= peak / m;
}

// Short fades so one-shots start and end without a click.
void Fade(Samples& s, double in, double out) {
    const size_t ni = static_cast<size_t>(in * kRate), no = static_cast<size_t>(out * kRate);
    for (size_t i = 0; i < ni && i < s.size(); ++i) s[i] *= static_cast<double>(i) / ni;
    for (size_t i = 0; i < no && i < s.size(); ++i) s[s.size() - 1 - i] *= static_cast<double>(i) / no;
}

// For loops made of noise: the clip is made `seconds` plus a little longer, and that overhang is
// faded into its start, so the end runs on into the beginning without a seam.
void CloseLoop(Samples& s, double seconds) {
    const size_t loop = static_cast<size_t>(seconds * kRate), tail = s.size() - loop;
    for (size_t i = 0; i < tail; ++i) {
        const double k = static_cast<double>(i) / tail;
        s[i] = s[i] * k + s[loop + i] * (1 - k);
    }
    s.resize(loop);
}

// The car engine at idle revs; the game raises the pitch with the revs. Every partial is a whole
// number of cycles long, so the clip loops without a seam.
Samples EngineLoop() {
    const double length = 1.0;
    Samples s = Make(length);
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> phase(0, 2 * kPi);
    const double base = 28;  // firing rate in Hz; even, so every partial (base * k / 2) is whole
    for (int k = 1; k <= 36; ++k) {
        const double f = base * k * 0.5, amp = (k % 2 == 0 ? 1.0 : 0.45) / std::pow(k, 0.9);
        const double ph = phase(rng);
        for (size_t i = 0; i < s.size(); ++i) s[i] += amp * std::sin(2 * kPi * f * T(i) + ph);
    }
    // A slow, periodic lope (2 Hz) and saturation for grit.
    for (size_t i = 0; i < s.size(); ++i) {
        const double lope = 0.85 + 0.15 * std::sin(2 * kPi * 2 * T(i));
        s[i] = std::tanh(1.6 * s[i] * lope);
    }
    // Well below the hits: heard from the car itself it is the bed the crashes stand out of.
    Normalize(s, 0.45);
    return s;
}

// Tyres sliding on tarmac: a wavering squeal with its overtones over a hiss of scrubbed rubber.
Samples TyreSqueal() {
    const double length = 1.5, overlap = 0.25;
    Samples s = Make(length + overlap);
    Noise noise(31);
    Biquad hiss = Biquad::BandPass(2600, 1.2), chatter = Biquad::LowPass(9);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        const double judder = chatter(noise());  // slow and irregular: the rubber grabbing and letting go
        const double f = 1050 + 45 * std::sin(2 * kPi * 4.7 * t) + 260 * judder;
        phase += 2 * kPi * f / kRate;
        double v = std::sin(phase) + 0.35 * std::sin(2 * phase) + 0.12 * std::sin(3 * phase);
        v *= 0.75 + 6 * judder;
        v += 0.9 * hiss(noise());
        s[i] = std::tanh(1.4 * v);
    }
    CloseLoop(s, length);
    Normalize(s, 0.6);
    return s;
}

// Wind over open ground: noise through a low-pass that opens and closes with slow gusts.
void Wind(Samples& s, uint32_t seed, double low, double high, double gustRate) {
    Noise noise(seed);
    Biquad body = Biquad::LowPass(low), gust = Biquad::LowPass(gustRate);
    for (size_t i = 0; i < s.size(); ++i) {
        const double g = std::clamp(0.5 + 40 * gust(noise()), 0.0, 1.0);
        body.SetLowPass(low + (high - low) * g);
        s[i] += body(noise()) * (0.35 + 0.65 * g);
    }
}

// A loop of a level's air, under the music: wind, and the animals of the place.
Samples Ambience(const std::function<void(Samples&, double)>& fill) {
    const double length = 8;
    Samples s = Make(length + 0.5);
    fill(s, length);
    CloseLoop(s, length);
    Normalize(s, 0.5);
    return s;
}

Samples AmbienceFarmland() {
    return Ambience([](Samples& s, double length) {
        Wind(s, 41, 250, 900, 0.6);
        // Birds: now and then a short run of rising and falling chirps, far off.
        std::mt19937 rng(42);
        std::uniform_real_distribution<double> u(0, 1);
        for (double at = 0.4; at < length; at += 1.1 + 1.6 * u(rng)) {
            const double pitch = 2600 + 1400 * u(rng), gain = 0.12 + 0.1 * u(rng);
            const int chirps = 2 + static_cast<int>(4 * u(rng));
            for (int c = 0; c < chirps; ++c) {
                const double start = at + c * 0.11, dur = 0.07;
                double phase = 0;
                for (size_t i = static_cast<size_t>(start * kRate); i < s.size() && T(i) < start + dur; ++i) {
                    const double k = (T(i) - start) / dur;
                    phase += 2 * kPi * pitch * (1 + 0.35 * std::sin(kPi * k)) / kRate;
                    s[i] += gain * std::sin(phase) * std::sin(kPi * k);
                }
            }
        }
    });
}

Samples AmbienceHighway() {
    // Drier and gustier, over the tarmac and the wrecks.
    return Ambience([](Samples& s, double) { Wind(s, 43, 150, 1400, 0.4); });
}

Samples AmbienceGhostTown() {
    return Ambience([](Samples& s, double) {
        Wind(s, 47, 120, 450, 0.3);
        for (size_t i = 0; i < s.size(); ++i) s[i] *= 0.5;
        // Two crickets, each a trill of short pulses at its own rate and pitch.
        const struct { double pitch, pulse, trill, gain; } crickets[] = {{4300, 28, 0.55, 0.16}, {4750, 32, 0.8, 0.1}};
        for (const auto& c : crickets)
            for (size_t i = 0; i < s.size(); ++i) {
                const double t = T(i);
                const double inTrill = std::fmod(t, c.trill) / c.trill;  // a few pulses, then quiet
                if (inTrill > 0.3) continue;
                const double pulse = std::fmod(t * c.pulse, 1.0);
                if (pulse > 0.55) continue;
                s[i] += c.gain * std::sin(2 * kPi * c.pitch * t) * std::sin(kPi * pulse / 0.55);
            }
    });
}

// A fire: a low roar with sparse cracks and pops of different sizes.
Samples FireLoop() {
    const double length = 3, overlap = 0.3;
    Samples s = Make(length + overlap);
    Noise noise(53);
    Biquad roar = Biquad::LowPass(320), crack = Biquad::BandPass(3200, 0.8);
    std::mt19937 rng(54);
    std::uniform_real_distribution<double> u(0, 1);
    double pop = 0;  // the last crack's level, decaying
    for (size_t i = 0; i < s.size(); ++i) {
        if (u(rng) < 14.0 / kRate) pop = 0.4 + 0.6 * u(rng);
        pop *= 1 - 900.0 / kRate;
        s[i] = 4 * roar(noise()) + pop * crack(noise()) * 3;
    }
    CloseLoop(s, length);
    Normalize(s, 0.6);
    return s;
}

// A street lamp going down: the hollow pole rings as it hits the ground, under the fizz and
// crackle of the bulb shorting out.
Samples LampFall() {
    Samples s = Make(1.4);
    Noise noise(61);
    Biquad fizz = Biquad::BandPass(5200, 1.5), thud = Biquad::LowPass(180);
    const double ring[5] = {310, 757, 1187, 1833, 2629};  // a tube's partials are not harmonic
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        double v = 0;
        for (int k = 0; k < 5; ++k)
            v += std::sin(2 * kPi * ring[k] * t) * std::exp(-t * (3.5 + 2.2 * k)) / (1 + 0.5 * k);
        v *= 0.5;
        v += 2.5 * thud(noise()) * std::exp(-t * 14);
        // The fizz stutters, off and on a little faster each time, as the light does.
        if (t < 0.5 && std::sin(t * t * 160) > 0) v += 0.6 * fizz(noise()) * (1 - t / 0.5);
        s[i] = v;
    }
    Fade(s, 0.001, 0.2);
    Normalize(s, 0.85);
    return s;
}

// A car hitting something: a low thump, a burst of crunch and a short metallic ring.
Samples Impact() {
    Samples s = Make(0.6);
    Noise noise(11);
    Biquad crunch = Biquad::LowPass(2500);
    double phase = 0;
    const double ring[3] = {420, 1130, 1790};
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        const double f = 40 + 90 * std::exp(-t * 18);
        phase += 2 * kPi * f / kRate;
        double v = 1.0 * std::sin(phase) * std::exp(-t * 9);
        v += 0.8 * crunch(noise()) * std::exp(-t * 28);
        for (int k = 0; k < 3; ++k) v += 0.12 * std::sin(2 * kPi * ring[k] * t) * std::exp(-t * (10 + 4 * k));
        s[i] = v;
    }
    Fade(s, 0.001, 0.05);
    Normalize(s, 0.9);
    return s;
}

// A voice: a buzzing source through two vowel formants, with the pitch given over time.
Samples Voice(double seconds, uint32_t seed, const std::function<double(double)>& pitch,
              const std::function<double(double)>& envelope, double f1, double f2) {
    Samples s = Make(seconds);
    Noise noise(seed);
    Biquad form1 = Biquad::BandPass(f1, 4), form2 = Biquad::BandPass(f2, 6), breath = Biquad::BandPass(f2 * 1.4, 2);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        const double f = pitch(t) * (1 + 0.03 * std::sin(2 * kPi * 5.5 * t) + 0.02 * noise());
        phase += f / kRate;
        phase -= std::floor(phase);
        const double saw = 2 * phase - 1;
        const double v = 1.0 * form1(saw) + 0.6 * form2(saw) + 0.25 * breath(noise());
        s[i] = std::tanh(2.5 * v) * envelope(t);
    }
    Fade(s, 0.01, 0.08);
    Normalize(s, 0.85);
    return s;
}

Samples ZombieGroan() {
    return Voice(
        1.5, 21, [](double t) { return 95 - 18 * t; },
        [](double t) { return std::sin(kPi * std::min(t / 1.5, 1.0)) * (0.7 + 0.3 * std::sin(2 * kPi * 3 * t)); }, 520,
        1050);
}

Samples ZombieDeath() {
    return Voice(
        1.3, 23, [](double t) { return 130 * std::exp(-t * 0.9); },
        [](double t) { return std::min(t / 0.05, 1.0) * std::exp(-t * 1.6); }, 600, 1200);
}

// A blow landing on a zombie: a wet thud and a short grunt.
Samples ZombieHit() {
    Samples grunt = Voice(
        0.35, 31, [](double t) { return 150 - 60 * t; }, [](double t) { return std::exp(-t * 9); }, 700, 1300);
    Noise noise(33);
    Biquad thud = Biquad::LowPass(600, 1.2);
    for (size_t i = 0; i < grunt.size(); ++i) {
        const double t = T(i);
        grunt[i] = 0.6 * grunt[i] + 1.2 * thud(noise()) * std::exp(-t * 30) +
                   0.5 * std::sin(2 * kPi * 70 * t) * std::exp(-t * 20);
    }
    Fade(grunt, 0.001, 0.04);
    Normalize(grunt, 0.9);
    return grunt;
}

// A blast: a sharp crack, then rumbling noise whose brightness falls away.
Samples Explosion() {
    Samples s = Make(2.2);
    Noise noise(41);
    Biquad body, rumble = Biquad::LowPass(120, 0.9);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        body.SetLowPass(200 + 5000 * std::exp(-t * 5));
        const double n = noise();
        double v = 1.2 * body(n) * std::exp(-t * 2.2);
        v += 1.5 * rumble(n) * std::exp(-t * 1.2);
        v += 0.7 * n * std::exp(-t * 60);  // the crack
        v += 0.5 * std::sin(2 * kPi * (38 + 10 * std::exp(-t * 3)) * t) * std::exp(-t * 2);
        s[i] = std::tanh(1.5 * v);
    }
    Fade(s, 0.0005, 0.3);
    Normalize(s, 0.95);
    return s;
}

// Coins collected: two bright notes, B5 then E6.
Samples Coin() {
    Samples s = Make(0.45);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        const bool second = t >= 0.07;
        const double f = second ? 1318.5 : 987.8, local = second ? t - 0.07 : t;
        const double tone = std::sin(2 * kPi * f * t) + 0.3 * std::sin(2 * kPi * 2 * f * t);
        s[i] = tone * std::exp(-local * (second ? 7 : 30));
    }
    Fade(s, 0.002, 0.05);
    Normalize(s, 0.7);
    return s;
}

// A UI button press: a short, soft tick.
Samples UIClick() {
    Samples s = Make(0.07);
    Noise noise(51);
    Biquad tick = Biquad::BandPass(3000, 1.5);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        s[i] = (0.8 * std::sin(2 * kPi * 1800 * t) + 0.5 * tick(noise())) * std::exp(-t * 90);
    }
    Fade(s, 0.0005, 0.01);
    Normalize(s, 0.6);
    return s;
}

// The UI's selection moving: a short, soft, high tick, under the click.
Samples UIMove() {
    Samples s = Make(0.045);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        s[i] = (std::sin(2 * kPi * 2600 * t) + 0.3 * std::sin(2 * kPi * 5200 * t)) * std::exp(-t * 120);
    }
    Fade(s, 0.0005, 0.008);
    Normalize(s, 0.35);
    return s;
}

// A weapon worn out: a metal part snapping off, then a falling two-note alert.
Samples WeaponWorn() {
    Samples s = Make(0.62);
    Noise noise(81);
    Biquad snap = Biquad::BandPass(2600, 2.0);
    const double ring[3] = {610, 1570, 2330};
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        double v = 0.9 * snap(noise()) * std::exp(-t * 45);
        for (int k = 0; k < 3; ++k) v += 0.25 * std::sin(2 * kPi * ring[k] * t) * std::exp(-t * (14 + 6 * k));
        for (const auto& [at, f, len] : {std::tuple{0.2, 880.0, 0.11}, std::tuple{0.34, 587.3, 0.2}}) {
            const double local = t - at;
            if (local < 0 || local > len) continue;
            const double env = std::min(1.0, local / 0.006) * std::min(1.0, (len - local) / 0.03);
            v += 0.5 * env * (std::sin(2 * kPi * f * t) + 0.3 * std::sin(2 * kPi * 3 * f * t));
        }
        s[i] = v;
    }
    Fade(s, 0.001, 0.03);
    Normalize(s, 0.7);
    return s;
}

// A zombie run down: a heavy body thump under a rattle of cracks.
Samples Crunch() {
    Samples s = Make(0.5);
    Noise noise(61);
    Biquad crack = Biquad::BandPass(1900, 2.5), thud = Biquad::LowPass(380, 1.1);
    const double cracks[5] = {0.0, 0.035, 0.06, 0.11, 0.16};
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = T(i), n = noise();
        double burst = 0;
        for (double c : cracks)
            if (t >= c) burst += std::exp(-(t - c) * 70);
        double v = 1.4 * crack(n) * burst + 1.6 * thud(n) * std::exp(-t * 14);
        v += 0.6 * std::sin(2 * kPi * (55 + 40 * std::exp(-t * 25)) * t) * std::exp(-t * 11);
        s[i] = std::tanh(1.4 * v);
    }
    Fade(s, 0.0005, 0.06);
    Normalize(s, 0.95);
    return s;
}

// A music loop: bass, a chord pad, an arpeggio and drums over a four-chord progression, a whole
// number of bars long. Every note ends inside its bar, so the loop has no seam.
struct Mood {
    double bpm;
    double root;    // Hz of the key's root
    int chords[4];  // semitones above the root of each bar's chord
    bool minor;
    double drums;       // 0 = none, 1 = full kit
    double brightness;  // low-pass of the pad and arpeggio in Hz
    uint32_t seed;
};

Samples Music(const Mood& m) {
    const double beat = 60.0 / m.bpm, bar = 4 * beat;
    const int bars = 8;
    Samples s = Make(bars * bar);
    Noise noise(m.seed);
    Biquad padTone = Biquad::LowPass(m.brightness), hat = Biquad::BandPass(7000, 1.2),
           snare = Biquad::BandPass(1800, 0.8);
    auto note = [&](double semis) { return m.root * std::pow(2.0, semis / 12.0); };
    const int third = m.minor ? 3 : 4;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        const int b = static_cast<int>(t / bar) % bars;
        const double inBar = std::fmod(t, bar), inBeat = std::fmod(t, beat), inEighth = std::fmod(t, beat / 2);
        const int chord = m.chords[b % 4];
        const double barEnv = std::min(inBar / 0.05, 1.0) * std::min((bar - inBar) / 0.08, 1.0);
        // Bass on every beat, an octave jump on the off-beats of the second half.
        const int beatIndex = static_cast<int>(inBar / beat);
        const double bassF = note(chord - 12 + (beatIndex >= 2 && inBeat > beat / 2 ? 12 : 0));
        double v = 0.55 * std::sin(2 * kPi * bassF * t) * std::exp(-inBeat * 3.5) * barEnv;
        double pad = 0;
        for (int k : {0, third, 7}) {
            const double f = note(chord + k);
            pad += std::sin(2 * kPi * f * t) + 0.3 * std::sin(2 * kPi * 2.003 * f * t);
        }
        v += 0.12 * padTone(pad) * barEnv;
        // Arpeggio in eighths through the chord.
        const int step = static_cast<int>(inBar / (beat / 2));
        const int arp[4] = {0, third, 7, 12};
        const double af = note(chord + 12 + arp[step % 4]);
        const double saw = 2 * std::fmod(af * t, 1.0) - 1;
        v += 0.13 * saw * std::exp(-inEighth * 9) * std::min((bar - inBar) / 0.02, 1.0);
        if (m.drums > 0) {
            const double n = noise();
            // Kick on beats 1 and 3, snare on 2 and 4, hats on the eighths.
            if (beatIndex % 2 == 0)
                v += m.drums * 0.9 * std::sin(2 * kPi * (50 + 90 * std::exp(-inBeat * 30)) * inBeat) *
                     std::exp(-inBeat * 9);
            else
                v += m.drums * 0.45 * snare(n) * std::exp(-inBeat * 18);
            v += m.drums * 0.12 * hat(n) * std::exp(-inEighth * 40);
        }
        s[i] = std::tanh(1.2 * v);
    }
    Normalize(s, 0.7);
    return s;
}

Samples MusicGarage() { return Music({96, 110.0, {0, 5, 3, 7}, false, 0.4, 1800, 71}); }
Samples MusicFarmland() { return Music({128, 146.8, {0, 8, 3, 10}, true, 1.0, 2600, 72}); }
Samples MusicHighway() { return Music({140, 164.8, {0, 10, 8, 7}, true, 1.0, 3400, 73}); }
Samples MusicGhostTown() { return Music({108, 123.5, {0, 1, 8, 7}, true, 0.7, 1300, 74}); }

bool WriteWav(const std::string& path, const Samples& s) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&](uint16_t v) {
        out.put(static_cast<char>(v & 0xff));
        out.put(static_cast<char>(v >> 8));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (double v : s) u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767))));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_DIRECTORY\n");
        return 2;
    }
    const std::string dir = argv[1];
    const struct {
        const char* name;
        Samples (*make)();
    } clips[] = {{"engine_loop", EngineLoop},
                 {"impact", Impact},
                 {"zombie_groan", ZombieGroan},
                 {"zombie_hit", ZombieHit},
                 {"zombie_death", ZombieDeath},
                 {"explosion", Explosion},
                 {"coin", Coin},
                 {"ui_click", UIClick},
                 {"ui_move", UIMove},
                 {"weapon_worn", WeaponWorn},
                 {"crunch", Crunch},
                 {"tyre_squeal", TyreSqueal},
                 {"fire_loop", FireLoop},
                 {"lamp_fall", LampFall},
                 {"ambience_farmland", AmbienceFarmland},
                 {"ambience_highway", AmbienceHighway},
                 {"ambience_ghosttown", AmbienceGhostTown},
                 {"music_garage", MusicGarage},
                 {"music_farmland", MusicFarmland},
                 {"music_highway", MusicHighway},
                 {"music_ghosttown", MusicGhostTown}};
    for (const auto& c : clips) {
        const std::string path = dir + "/" + c.name + ".wav";
        if (!WriteWav(path, c.make())) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
