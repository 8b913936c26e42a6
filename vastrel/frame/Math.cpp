#include "Math.h"

#include "Log.h"

#include <cmath>

namespace Engine
{

namespace
{
// Seeded once at start-up; the initial value is what the runtime starts with before any seeding.
unsigned int RandomState = 1;
} // namespace

float Sign(float t)
{
    if (t > 0.0f)
        return 1.0f;
    if (t < 0.0f)
        return -1.0f;
    Assert(t == 0.0f);
    return 0.0f;
}

int Round(float x)
{
    return x >= 0.0f ? static_cast<int>(x + 0.5f) : static_cast<int>(x - 0.5f);
}

float Clamp(float lo, float hi, float x)
{
    if (lo > x)
        return lo;
    if (x > hi)
        return hi;
    return x;
}

float Abs(float x)
{
    return std::fabs(x);
}

float Cos(float x)
{
    return std::cos(x);
}

float Sin(float x)
{
    return std::sin(x);
}

void SeedRandom(unsigned int seed)
{
    RandomState = seed;
}

unsigned int SeedFromClock(std::uint64_t clock)
{
    // The finaliser of the SplitMix64 generator: a bijection that spreads each input bit over the
    // whole word.
    std::uint64_t z = clock + 0x9E3779B97F4A7C15u;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    z ^= z >> 31;
    return static_cast<unsigned int>(z ^ (z >> 32));
}

int NextRandom()
{
    RandomState = RandomState * 214013u + 2531011u;
    return static_cast<int>((RandomState >> 16) & 0x7FFF);
}

float Random(float max)
{
    return static_cast<float>(NextRandom()) * max / static_cast<float>(RandomMax);
}

int RandomInt(int n)
{
    return Round(Random(static_cast<float>(n)));
}

float EaseInOut(float t)
{
    return (1.0f - std::cos(Pi * t)) / 2.0f;
}

float EasePulse(float t)
{
    return (1.0f - std::cos(2.0f * Pi * t)) / 2.0f;
}

float EaseOut(float t)
{
    return (std::cos(Pi * t) + 1.0f) / 2.0f;
}

} // namespace Engine
