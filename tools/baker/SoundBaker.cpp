/*
 * Synthesizes four short sounds and writes each as a 22050 Hz WAV file. A sound is first built
 * whole as a buffer of float samples, either by mixing decaying notes into silence or by computing
 * one sample after another, and only then clamped, scaled and serialized. No folder is created
 * here, so the target must already exist.
 */
#include "SoundBaker.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace Baker
{

namespace
{

constexpr int Rate = 22050;
constexpr double TwoPi = 6.283185307179586;

// Least significant byte first, as WAV wants: 22050 (0x5622) in 4 bytes becomes 22 56 00 00.
void Put(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool WriteWav(const std::string& path, const std::vector<float>& samples)
{
    std::string out = "RIFF";
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    Put(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    Put(out, 1, 2); // PCM
    Put(out, 1, 2); // mono
    Put(out, Rate, 4);
    Put(out, Rate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out += "data";
    Put(out, dataBytes, 4);
    for (const float s : samples)
    {
        const float clamped = s > 1.0f ? 1.0f : (s < -1.0f ? -1.0f : s);
        // Full scale is 32000, just under the 16-bit limit; -1.0 becomes -32000, written as 00 83.
        Put(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32000.0f))), 2);
    }
    std::ofstream file(path, std::ios::binary);
    file << out;
    // Closing flushes, so a failed write shows in the stream state tested next.
    file.close();
    if (!file)
        std::fprintf(stderr, "Cannot write '%s'\n", path.c_str());
    return static_cast<bool>(file);
}

// A soft bell-like note added into the buffer: two partials with an exponential decay.
void Note(std::vector<float>& out, double start, double frequency, double length, float volume)
{
    const auto from = static_cast<std::size_t>(start * Rate);
    const auto count = static_cast<std::size_t>(length * Rate);
    for (std::size_t i = 0; i < count && from + i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / Rate;
        // A 10 ms ramp from zero avoids a click; the decay reaches exp(-3.5), about 3 %, at the
        // note's end whatever its length.
        const double attack = t < 0.01 ? t / 0.01 : 1.0;
        const double envelope = attack * std::exp(-3.5 * t / length);
        const double tone = std::sin(TwoPi * frequency * t) + 0.3 * std::sin(TwoPi * 2 * frequency * t);
        out[from + i] += static_cast<float>(volume * envelope * tone);
    }
}

std::vector<float> Theme()
{
    // Eight bars of a slow arpeggio in A minor – F – C – G, 0.25 s a note.
    std::vector<float> out(static_cast<std::size_t>(8.0 * Rate), 0.0f);
    const double chords[4][3] = {
        {220.0, 261.63, 329.63}, {174.61, 220.0, 261.63}, {261.63, 329.63, 392.0}, {196.0, 246.94, 293.66}};
    for (int bar = 0; bar < 8; ++bar)
    {
        const double* chord = chords[bar % 4];
        Note(out, bar * 1.0, chord[0] / 2, 1.0, 0.18f);
        // Step 3 takes the root an octave up: 220, 261.63, 329.63, 440. Notes of 0.6 s ring over
        // the following ones, and Note cuts them at the buffer's end.
        for (int step = 0; step < 4; ++step)
            Note(out, bar * 1.0 + step * 0.25, chord[step % 3] * (step == 3 ? 2 : 1), 0.6, 0.16f);
    }
    return out;
}

std::vector<float> Rotate()
{
    // A short rising swoosh: a sine sweep with a little noise under a smooth envelope.
    std::vector<float> out(static_cast<std::size_t>(0.18 * Rate));
    double phase = 0;
    std::uint32_t seed = 12345;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / out.size();
        // Summed, because the pitch moves from 300 to 800 Hz: the current frequency times the
        // elapsed time would distort the sweep.
        phase += TwoPi * (300.0 + 500.0 * t) / Rate;
        seed = seed * 1664525u + 1013904223u;
        // The top 23 bits scaled to [-1, 1); the fixed seed repeats the same noise on each run.
        const double noise = (static_cast<double>(seed >> 9) / (1u << 23)) * 2.0 - 1.0;
        out[i] = static_cast<float>(std::sin(TwoPi * 0.5 * t) * (0.35 * std::sin(phase) + 0.08 * noise));
    }
    return out;
}

std::vector<float> Collect()
{
    std::vector<float> out(static_cast<std::size_t>(0.4 * Rate), 0.0f);
    Note(out, 0.0, 880.0, 0.25, 0.35f);
    Note(out, 0.08, 1318.5, 0.3, 0.35f);
    return out;
}

std::vector<float> Lost()
{
    // A falling tone.
    std::vector<float> out(static_cast<std::size_t>(0.35 * Rate));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const double t = static_cast<double>(i) / out.size();
        phase += TwoPi * (330.0 - 200.0 * t) / Rate;
        out[i] = static_cast<float>(0.4 * (1.0 - t) * std::sin(phase));
    }
    return out;
}

} // namespace

bool SoundBaker::Bake(const std::string& folder)
{
    // The first failure stops the rest from being written.
    return WriteWav(folder + "/theme.wav", Theme()) && WriteWav(folder + "/rotate.wav", Rotate()) &&
           WriteWav(folder + "/collect.wav", Collect()) && WriteWav(folder + "/lost.wav", Lost());
}

} // namespace Baker
