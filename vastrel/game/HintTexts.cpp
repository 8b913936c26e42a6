#include "HintTexts.h"

#include "LevelLoader.h"

using Engine::WideString;

namespace Game::HintTexts
{

const std::vector<WideString> WelcomeLines = {
    u"Добро пожаловать в Vastrel!",
    u"",
    u"Перед тобой спокойная и несложная игра. По мере прохождения",
    u"ты узнаешь о мире Vastrel и его судьбе. Или сам её сотворишь?",
    u"",
    u"Цель игры в том, чтобы провести красные блоки в клетку",
    u"жёлтого цвета. За это даются очки. Причём тем больше, чем",
    u"больше камней будет собрано за один ход. Отдельный ход",
    u"заключается в повороте поля по или против часовой стрелки.",
    u"Затем, под действием гравитации, блоки падают вниз. Пока ",
    u"падает хотя бы один блок, поворачивать поле нельзя.",
    u"",
    u"Кликни и начни игру!",
};

const std::vector<WideString> HoleLines = {
    u"Ой, смотри, красный блок падает в пропасть!",
    u"Блок там разобьётся. За каждый потерянный блок",
    u"очки будут вычитаться. Даже могут стать меньше",
    u"ноля, если не будешь стараться проводить блоки",
    u"к жёлтой клетке...",
};

const std::vector<WideString> NegativeScoreLines = {
    u"Количество очков меньше ноля! Уровень можно",
    u"пройти только с положительным остатком.",
    u"",
    u"Уровень считается пройденным, если:",
    u"1. На поле не осталось красных блоков.",
    u"2. Количество очков больше ноля.",
    u"",
    u"Постарайся!",
};

const std::vector<WideString> PlatesLines = {
    u"Какие молодцы эти серые блоки! ",
    u"Закрыли собой все прорехи и спасли",
    u"несколько красных блоков. Используй!",
};

const std::vector<WideString> MouseLines = {
    u"Забыл сказать! Клик левой кнопкой, аналогичен",
    u"кнопке «Налево», а правой – кнопке «Направо».",
};

const std::vector<WideString> LevelFailedLines = {
    u"Проигрыш. Попробуй ещё раз.",
    u"",
    u"Иногда можно потерять несколько",
    u"красных блоков, но уровень пройти.",
};

namespace
{

// What the level-complete hint exclaims, one chosen at random.
const WideString Phrases[8] = {
    u"Ю-ю-ю-ю ху-у-у-у!",       u"Axa! Я сделал это!",         u"Ты слушаешь меня? Нет.",
    u"Станцуй-ка джигу-дрыгу!", u"Как бы прошёл, да, и чего?", u"Сейчас мне сказать нечего.",
    u"Поехали дальше?.. Да!",   u"Мочи ещё! Давай разжижай!",
};

} // namespace

std::vector<WideString> LevelCompleteLines(const WideString& levelName, int levelIndex, int phrase)
{
    std::vector<WideString> lines = {u"Уровень «" + levelName + u"» пройден.", Phrases[phrase]};
    if (levelIndex == LevelLoader::LevelCount - 1)
    {
        lines.insert(lines.end(), {u"", u"Молодец, ты прошёл все уровни!", u"Сейчас уровни пойдут по кругу.",
                                   u"", u"Лучше выпить кефира и спать! :)"});
    }
    return lines;
}

} // namespace Game::HintTexts
