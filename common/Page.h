#pragma once

#include <string>

namespace Common
{

// What a game tells the web page it runs in (the browser build). Elsewhere nothing happens.

// The page speaks the game's language too (its messages, closing screen and controls' names): it
// is told each language the game takes.
void TellPageLanguage(const std::string& language);

// The program's end, with main's exit code (returned): the page shows its closing screen, or that
// the game stopped on an error, and leaves the canvas as it was.
int EndInPage(int code);

} // namespace Common
