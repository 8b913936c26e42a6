#pragma once

#include "frame/String.h"

#include <vector>

// The texts of the game screen's hint panel, one table of lines per hint, in the language shown.
namespace Game::HintTexts
{

// The first run's welcome.
std::vector<Engine::WideString> WelcomeLines();
// The first stone falling into a hole.
std::vector<Engine::WideString> HoleLines();
// The first score below zero.
std::vector<Engine::WideString> NegativeScoreLines();
// The plates of the level that praises them.
std::vector<Engine::WideString> PlatesLines();
// The first press on the board.
std::vector<Engine::WideString> MouseLines();
// A lost level.
std::vector<Engine::WideString> LevelFailedLines();
// A won level: its name, the phrase of that index (0 to 7), and after the last level a word that
// the levels start again.
std::vector<Engine::WideString> LevelCompleteLines(const Engine::WideString& levelName, int levelIndex,
                                                   int phrase);

} // namespace Game::HintTexts
