#pragma once

#include <cstdint>

namespace Engine
{

// The float constant the easing curves use.
constexpr float Pi = 3.141593f;

// 1, -1 or 0; NaN is reported and gives 0.
float Sign(float t);
// Halves away from zero.
int Round(float x);
// Bounds first, value last.
float Clamp(float lo, float hi, float x);
float Abs(float x);
float Cos(float x);
float Sin(float x);

// The program's pseudo-random generator: 15-bit values 0..32767, the sequence of the C runtime
// the game was first made with, so that a seed gives the same numbers everywhere.
constexpr int RandomMax = 32767;
void SeedRandom(unsigned int seed);
// A seed from a clock reading: every bit of the reading stirs every bit of the seed, so that two
// start-ups a few seconds (or microseconds) apart begin the sequence at unrelated places. The
// generator's first values depend little on a plain seed's high bits.
unsigned int SeedFromClock(std::uint64_t clock);
int NextRandom();

// A uniform real from 0 to max, both ends included.
float Random(float max);
// Round(Random(n)): 0..n inclusive.
int RandomInt(int n);

float EaseInOut(float t);
float EasePulse(float t);
float EaseOut(float t);

} // namespace Engine
