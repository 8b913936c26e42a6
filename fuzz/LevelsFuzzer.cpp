// The level catalogue: the bytes are the catalogue file. The first of the ten identifiers that
// loads is played: a few hundred frames with quarter turns in both directions, a hint pause in the
// middle of one, and the checks that must hold on any loaded board.
#include "FuzzFolder.h"
#include "game/Board.h"
#include "game/LevelLoader.h"

#include <cstdlib>

namespace
{

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckBoard(const Game::Board& board)
{
    for (const auto& block : board.GetBlocks())
        Check(block != nullptr);
    Check(board.GetStonesLeft() >= 0);
    Check(board.GetPlatesLeft() >= 0);
    Check(board.GetMoves() >= 0);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzz::FuzzFolder::Write("Levels.xml", data, size);
    const std::string path = Fuzz::FuzzFolder::File("Levels.xml");

    Game::Board board;
    Engine::WideString name;
    bool loaded = false;
    for (int index = 0; index < Game::LevelLoader::LevelCount && !loaded; ++index)
        loaded = Game::LevelLoader::LoadLevel(board, Game::LevelLoader::Identifier(index), name, path);
    if (!loaded)
    {
        Check(board.GetBlocks().empty());
        return 0;
    }

    CheckBoard(board);
    const float dt = 1.0f / 60.0f;
    for (int frame = 0; frame < 400; ++frame)
    {
        if (frame % 40 == 0)
            board.BeginRotation(frame % 80 == 0);
        if (frame == 130)
            board.SetState(Game::GameState::StateHint);
        if (frame == 150)
            board.SetState(Game::GameState::StateNormal);
        board.Advance(dt);
        CheckBoard(board);
    }
    // A long frame, as after the window was dragged.
    board.Advance(0.5f);
    CheckBoard(board);
    static_cast<void>(board.IsWon());
    static_cast<void>(board.IsLost());
    static_cast<void>(board.EffectsDone());
    static_cast<void>(board.OldestLostScale());
    return 0;
}
