#pragma once

#include <string>

// Masks every floating-point exception for the rest of the run.
void MaskFloatExceptions();

// Moves the window (the engine window's handle), size unchanged, so that its top left corner is at
// ((screen width − width) / 2, (screen height − height) / 2), and raises it above other windows.
void CentreWindow(void* handle, int width, int height);

// Shows a modal system message box with one OK button and returns when it is closed. Where no
// box can be shown, the caption and text go to standard error.
void ShowMessage(const char* text, const char* caption);

// The user's language as the system names it (Common::SystemUserLanguage): on Linux as gettext
// finds it in the environment, on Windows the locale name of the user's interface language.
std::string UserLanguage();

// Test hook, never set by the game itself: when set, ShowMessage calls it instead of showing a
// box, so that tests can pass the final message without a person to press OK.
using MessageHook = void (*)(const char* text, const char* caption);
void SetMessageHook(MessageHook hook);
