#pragma once

#include <string>

namespace Baker
{

// Synthesizes the game's short sounds as 16-bit mono WAV files: a calm looping theme (music) and
// the effects of turning the field, collecting a stone and losing one (samples).
class SoundBaker
{
public:
    // Writes folder/theme.wav, rotate.wav, collect.wav and lost.wav; false on failure.
    static bool Bake(const std::string& folder);
};

} // namespace Baker
