#include "GameWidget.h"

#include "LevelLoader.h"
#include "frame/Color.h"
#include "frame/Log.h"
#include "frame/Math.h"
#include "frame/OpenGLClass.h"
#include "resources/Font.h"
#include "resources/ResourceManagerClass.h"
#include "resources/Texture.h"
#include "widgets/WidgetManagerClass.h"

#include <GL/gl.h>

using Engine::Color;
using Engine::WideString;
using Engine::WidgetMessage;

namespace Game
{

namespace
{

const Color OpenColor(191, 191, 191);
const Color WallColor(0, 127, 255);
const Color TargetColor(255, 191, 31);
const Color StoneColor(255, 0, 127);
const Color PlateColor(95, 95, 95);
const Color ShadowColor(95, 95, 95);
const Color LabelColor(143, 143, 143);
const Color ScoreColor(255, 255, 255);
const Color NegativeScoreColor(191, 191, 191);
const Color StatusColor(255, 255, 255);
const Color DoneStatusColor(255, 223, 0);
const Color StatusShadowColor(127, 127, 127);

const Color& BlockColor(const Block& block)
{
    return block.kind == BlockKind::Stone ? StoneColor : PlateColor;
}

const Color* CellColor(CellKind kind)
{
    switch (kind)
    {
    case CellKind::Open:
        return &OpenColor;
    case CellKind::Wall:
        return &WallColor;
    case CellKind::Target:
        return &TargetColor;
    case CellKind::Hole:
        break;
    }
    return nullptr;
}

// Draws a text with a shadow of the given colour a little below and to the right of it.
void DrawShadowed(Engine::Font& font, const WideString& text, float x, float y, const Color& shadow)
{
    Engine::PushColor(shadow);
    font.Draw(text, x + 0.75f, y - 0.75f);
    Engine::PopColor();
    font.Draw(text, x, y);
}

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

const WideString Phrases[8] = {
    u"Ю-ю-ю-ю ху-у-у-у!",       u"Axa! Я сделал это!",         u"Ты слушаешь меня? Нет.",
    u"Станцуй-ка джигу-дрыгу!", u"Как бы прошёл, да, и чего?", u"Сейчас мне сказать нечего.",
    u"Поехали дальше?.. Да!",   u"Мочи ещё! Давай разжижай!",
};

// The level whose plates the plates hint praises.
const WideString PlatesLevelName = u"Осьминог";

} // namespace

GameWidget::GameWidget(const std::string& name, const std::string& progressPath)
    : Widget(name), progress(progressPath)
{
    plateTexture = Engine::GetTexture("field_plate");
}

GameWidget::~GameWidget() = default;

bool GameWidget::LoadLevel(const std::string& identifier)
{
    levelLoaded = true;
    return LevelLoader::LoadLevel(board, identifier, levelName);
}

bool GameWidget::ApplyResult()
{
    const bool won = board.IsWon();
    if (!levelLoaded || (!won && !board.IsLost()))
        return false;
    if (Engine::Widget* hint = Engine::FindWidget("main::hint"))
        hint->HandleMessage(WidgetMessage("Close"));
    if (won)
        progress.AdvanceLevel();
    LoadLevel(progress.LevelIdentifier());
    return true;
}

WideString GameWidget::StatusLine(int stonesLeft)
{
    if (stonesLeft == 0)
        return u"Камней не осталось...";
    const int hundreds = stonesLeft % 100;
    const int tens = stonesLeft % 10;
    const char16_t* word = u" камней!";
    if (hundreds < 11 || hundreds > 14)
    {
        if (tens == 1)
            word = u" камень!";
        else if (tens >= 2 && tens <= 4)
            word = u" камня!";
    }
    return u"Всё ещё нужно провести " + Engine::IntToWide(stonesLeft) + word;
}

std::vector<WideString> GameWidget::LevelCompleteLines(const WideString& levelName, int levelIndex,
                                                       int phrase)
{
    std::vector<WideString> lines = {u"Уровень «" + levelName + u"» пройден.", Phrases[phrase]};
    if (levelIndex == LevelLoader::LevelCount - 1)
    {
        lines.insert(lines.end(), {u"", u"Молодец, ты прошёл все уровни!", u"Сейчас уровни пойдут по кругу.",
                                   u"", u"Лучше выпить кефира и спать! :)"});
    }
    return lines;
}

bool GameWidget::ShowHint(const std::vector<WideString>& lines)
{
    Engine::Widget* hint = Engine::FindWidget("main::hint");
    if (hint == nullptr)
        return false;
    hint->HandleMessage(WidgetMessage("Show"));
    hint->HandleMessage(WidgetMessage("Clear"));
    for (const WideString& line : lines)
        hint->HandleMessage(WidgetMessage("AddLine", line));
    hint->SetPosition((800 - hint->GetWidth()) / 2, (600 - hint->GetHeight()) / 2);
    board.SetState(GameState::StateHint);
    return true;
}

void GameWidget::ShowTutorialHint(bool done)
{
    if (progress.FirstRun)
    {
        if (ShowHint(WelcomeLines))
            progress.FirstRun = false;
    }
    else if (progress.FirstLost && !board.LostBlocks().empty() && board.OldestLostScale() < 0.85f)
    {
        if (ShowHint(HoleLines))
            progress.FirstLost = false;
    }
    else if (progress.FirstMinusScore && board.ShownScore() < -5.0f)
    {
        if (ShowHint(NegativeScoreLines))
            progress.FirstMinusScore = false;
    }
    else if (progress.FirstPlate && done && levelName == PlatesLevelName && board.PlatesLeft() == 0)
    {
        if (ShowHint(PlatesLines))
            progress.FirstPlate = false;
    }
}

void GameWidget::Update(float time)
{
    const bool done = board.EffectsDone();
    const bool won = board.IsWon();
    const bool lost = board.IsLost();

    // Without the hint panel no hint can be shown or closed: the checks wait for it.
    Engine::Widget* hint = Engine::FindWidget("main::hint");
    if (hint != nullptr && !hint->GetProperty(WidgetMessage("Visible")).BoolValue)
    {
        if (!won)
            ShowTutorialHint(done);
        if (won)
        {
            if (!board.WinShown())
            {
                if (ShowHint(LevelCompleteLines(levelName, progress.LevelIndex, Engine::RandomInt(7))))
                    board.SetWinShown(true);
            }
            else if (board.State() == GameState::StateNormal)
            {
                ApplyResult(); // the panel was closed: the next level
            }
        }
        if (lost)
        {
            if (!board.LoseShown())
            {
                if (ShowHint(LevelFailedLines))
                    board.SetLoseShown(true);
            }
            else if (board.State() == GameState::StateNormal)
            {
                ApplyResult(); // the panel was closed: the same level again
            }
        }
    }

    if (board.State() == GameState::StateHint)
        return;
    board.Advance(time);
}

void GameWidget::OnMouseDown(const Engine::Point& point, int button)
{
    static_cast<void>(point);
    if (board.State() != GameState::StateNormal || !board.Settled())
        return;
    if (progress.FirstMouse)
    {
        if (ShowHint(MouseLines))
            progress.FirstMouse = false;
        return;
    }
    board.BeginRotation(button == 0);
}

void GameWidget::HandleMessage(const WidgetMessage& message)
{
    if (message.Name == "Rotate")
    {
        if (board.State() == GameState::StateNormal && board.Settled())
            board.BeginRotation(message.BoolValue);
    }
    else if (message.Name == "Reset")
    {
        progress.Reset();
    }
    else if (message.Name == "Replay")
    {
        if (!ApplyResult())
            LoadLevel(progress.LevelIdentifier());
    }
    else if (message.Name == "Leave")
    {
        ApplyResult();
    }
    else if (message.Name == "StateNormal")
    {
        board.SetState(GameState::StateNormal);
    }
}

WidgetMessage GameWidget::GetProperty(const WidgetMessage& message)
{
    if (message.Name == "Level")
        return WidgetMessage("Level", progress.LevelIndex);
    return WidgetMessage();
}

// A cell, or a block on it: at its place, or, during a turn, at its interpolated place, shrunk
// about its centre and faded by the same factor (2/3 at mid-turn); a block's own offset is
// ignored during a turn.
void GameWidget::DrawOnCell(const Cell& cell, const Engine::Vector& offset, bool rotating) const
{
    if (!rotating)
    {
        DrawPlate(40.0f * cell.position.x + offset.x, 40.0f * cell.position.y + offset.y);
        return;
    }
    const float k = (1.0f - Engine::EasePulse(board.Rotation()) + 2.0f) / 3.0f;
    const float inset = 20.0f - 20.0f * k;
    Engine::PushAlpha(k);
    DrawPlate(40.0f * cell.drawPosition.x + inset, 40.0f * cell.drawPosition.y + inset, 40.0f * k);
    Engine::PopColor();
}

void GameWidget::DrawPlate(float x, float y, float size) const
{
    Engine::DrawQuad(x, y, size, size, plateTexture->Coords);
}

// A stone or plate leaving the board, drawn centred on its cell and turned, scaled and faded.
void GameWidget::DrawLeaving(const Block& block, float sx, float sy, float alpha) const
{
    Engine::PushColor(BlockColor(block));
    glPushMatrix();
    glTranslatef(block.position.x + 20.0f, block.position.y + 20.0f, 0.0f);
    glRotatef(block.angle, 0.0f, 0.0f, 1.0f);
    glScalef(sx, sy, 1.0f);
    Engine::PushAlpha(alpha);
    DrawPlate(-20.0f, -20.0f);
    Engine::PopColor();
    glPopMatrix();
    Engine::PopColor();
}

void GameWidget::Draw()
{
    if (plateTexture != nullptr)
    {
        plateTexture->Bind();
        const bool rotating = board.State() == GameState::StateRotating;

        for (const auto& block : board.LostBlocks())
        {
            // The stone tumbles over as it shrinks.
            const float f = Engine::Cos(2.0f * Engine::Pi * block->scale);
            const float sx = block->direction.x != 0 ? block->direction.x * f : 1.0f;
            const float sy = block->direction.y != 0 ? block->direction.y * f : 1.0f;
            DrawLeaving(*block, block->scale * sx, block->scale * sy, block->scale);
        }

        for (int x = 0; x < Board::Size; ++x)
        {
            for (int y = 0; y < Board::Size; ++y)
            {
                const Cell& cell = board.CellAt(x, y);
                const Engine::Color* color = CellColor(cell.kind);
                if (color == nullptr)
                    continue;
                Engine::PushColor(*color);
                DrawOnCell(cell, Engine::Vector(), rotating);
                Engine::PopColor();
            }
        }

        for (const auto& plate : board.FillingPlates())
        {
            Engine::PushColor(PlateColor);
            Engine::PushAlpha(Engine::EaseInOut(plate->alpha));
            DrawPlate(plate->position.x, plate->position.y);
            Engine::PopColor();
            Engine::PopColor();
        }

        for (const auto& block : board.Blocks())
        {
            Engine::PushColor(BlockColor(*block));
            DrawOnCell(*block->cell, block->position, rotating);
            Engine::PopColor();
        }

        for (const auto& block : board.CollectedBlocks())
            DrawLeaving(*block, block->scale, block->scale, block->alpha);
    }

    if (Engine::Font* font = Engine::GetFont("Tahoma14"))
    {
        font->Bind();
        for (const auto& popup : board.Popups())
        {
            if (popup->size == Engine::Point())
                popup->size = Engine::Point(font->Measure(popup->text), font->GetHeight());
            const float w = static_cast<float>(popup->size.x);
            const float h = static_cast<float>(popup->size.y);
            glPushMatrix();
            glTranslatef(popup->position.x + popup->offset.x, popup->position.y + popup->offset.y, 0.0f);
            glScalef(popup->scale, popup->scale, 1.0f);
            glRotatef(popup->angle, 0.0f, 0.0f, 1.0f);
            Engine::PushAlpha(popup->alpha);
            Engine::PushColor(ShadowColor);
            font->Draw(popup->text, 0.75f - w / 2.0f, -h / 2.0f - 0.75f);
            Engine::PopColor();
            font->Draw(popup->text, -w / 2.0f, -h / 2.0f);
            Engine::PopColor();
            glPopMatrix();
        }
    }

    const float width = static_cast<float>(Size.x);
    if (Engine::Font* font = Engine::GetFont("Cambria20"))
    {
        font->Bind();
        Engine::PushColor(LabelColor);
        const WideString points = u"очки";
        const WideString moves = u"ходы";
        DrawShadowed(*font, points, width - font->Measure(points) - 11.0f, 494.0f, ShadowColor);
        DrawShadowed(*font, moves, width - font->Measure(moves) - 11.0f, 414.0f, ShadowColor);
        Engine::PopColor();
    }

    if (Engine::Font* font = Engine::GetFont("Cambria45"))
    {
        font->Bind();
        const WideString score = Engine::IntToWide(Engine::Round(board.ShownScore()));
        Engine::PushColor(board.ShownScore() < 0.0f ? NegativeScoreColor : ScoreColor);
        DrawShadowed(*font, score, width - font->Measure(score) - 10.0f, 455.0f, ShadowColor);
        Engine::PopColor();
        const WideString moves = Engine::IntToWide(board.Moves());
        DrawShadowed(*font, moves, width - font->Measure(moves) - 10.0f, 375.0f, ShadowColor);
    }

    if (Engine::Font* font = Engine::GetFont("Cambria30"))
    {
        font->Bind();
        Engine::PushColor(board.StonesLeft() != 0 ? StatusColor : DoneStatusColor);
        DrawShadowed(*font, StatusLine(board.StonesLeft()), 0.0f, 498.0f, StatusShadowColor);
        Engine::PopColor();
        font->Draw(Engine::IntToWide(progress.LevelIndex + 1) + u". " + levelName, 530.0f, 105.0f);
    }
}

} // namespace Game
