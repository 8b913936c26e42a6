#pragma once

#include <string>

namespace TestSupport
{

// The bytes of a short mono 16-bit WAV file: a tenth of a second of a 440 Hz tone.
std::string ToneWav();

} // namespace TestSupport
