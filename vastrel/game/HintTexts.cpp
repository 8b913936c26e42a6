/*
 * Builds the lines of each hint by looking up keys in the text table at call time; only the
 * level-complete lines are put together from several entries.
 */
#include "HintTexts.h"

#include "LevelLoader.h"
#include "frame/TextsClass.h"

using Engine::Texts;
using Engine::WideString;

namespace Game::HintTexts
{

std::vector<WideString> WelcomeLines()
{
    return Texts().Lines("hint.welcome");
}

std::vector<WideString> HoleLines()
{
    return Texts().Lines("hint.hole");
}

std::vector<WideString> NegativeScoreLines()
{
    return Texts().Lines("hint.negative_score");
}

std::vector<WideString> PlatesLines()
{
    return Texts().Lines("hint.plates");
}

std::vector<WideString> MouseLines()
{
    return Texts().Lines("hint.mouse");
}

std::vector<WideString> LevelFailedLines()
{
    return Texts().Lines("hint.level_failed");
}

// Phrases count from 0 but their keys from 1, so phrase 7 reads "hint.phrase.8"; the caller keeps
// the index in range.
std::vector<WideString> LevelCompleteLines(const WideString& levelName, int levelIndex, int phrase)
{
    // What the panel exclaims: "hint.phrase.1" to "hint.phrase.8".
    std::vector<WideString> lines = {Texts().Fill(Texts().Get("hint.level_complete"), {levelName}),
                                     Texts().Get("hint.phrase." + std::to_string(phrase + 1))};
    // Level indices start at 0, so this matches only the last level, whose extra lines follow the
    // name and phrase.
    if (levelIndex == LevelLoader::LevelCount - 1)
    {
        const std::vector<WideString> last = Texts().Lines("hint.all_levels_done");
        lines.insert(lines.end(), last.begin(), last.end());
    }
    return lines;
}

} // namespace Game::HintTexts
