#pragma once

#include "game/Board.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

namespace Tools
{

// What the search found for one level.
struct LevelReport
{
    enum class Status
    {
        Winnable,
        NotWinnable,
        Missing, // not in the catalogue, or refused by the loader
    };

    std::string identifier;
    std::string name; // UTF-8
    Status status = Status::Missing;
    int fewestRotations = -1;  // of a win; -1 without one
    bool finished = false;     // some line of rotations ends the level (no stone left)
    int bestScore = 0;         // the best final score over every line that ends the level
    std::string line;          // a winning line with the fewest rotations
    std::string bestLine;      // a line that ends the level with the best score
    std::size_t positions = 0; // settled positions met
    bool exhausted = false;    // every reachable position was searched (no bound was reached)
};

// Searches the rotation lines of a level breadth first. Each settled position is put on the
// program's own board and turned with the real Board::Advance at a fixed 1/60 s step until the
// board has settled again; positions are told apart by a compact key of the grid and the blocks.
class LevelSolver
{
public:
    struct Options
    {
        bool clockwise = true;        // letter L, like the left button
        bool counterClockwise = true; // letter R
        int maxRotations = 60;        // no line longer than this is searched
        std::size_t maxPositions = 400000;
    };

    static constexpr float Frame = 1.0f / 60.0f;

    explicit LevelSolver(std::string catalogue);
    LevelSolver(std::string catalogue, Options settings);

    LevelReport Solve(const std::string& identifier);

    // Plays line from the level's start and writes the board to out after it has settled, then
    // again after each rotation has settled. False, with a message on errors, for a missing level
    // or a letter other than L and R.
    bool Play(const std::string& identifier, const std::string& line, std::ostream& out,
              std::ostream& errors);

    // Replays line on a fresh board until every effect has played out; true when the level is won.
    bool IsWinningLine(const std::string& identifier, const std::string& line);

    // Runs the board until it has settled: at least one frame, then until no block moves.
    static void Settle(Game::Board& running);
    // The rows of the board in the catalogue's characters, top row first.
    static std::vector<std::string> Picture(const Game::Board& shown);

private:
    // A settled position: the cell kinds, and for each block of the level in load order the cell
    // it rests in (or Gone).
    struct Position
    {
        std::string key;
        int stones = 0;
        int next[2] = {-1, -1}; // the position after L and after R, once simulated
        int gained[2] = {0, 0}; // the score change of that rotation
    };
    static constexpr std::uint8_t Gone = 0xFF;

    bool Load(const std::string& identifier, Engine::WideString& name);
    int Intern(const Game::Board& settled);
    void Restore(const Position& position);
    void Expand(int index, int direction);

    std::string catalogPath;
    Options options;
    Game::Board board;
    std::vector<Game::BlockKind> kinds;     // the level's blocks in load order
    std::vector<const Game::Block*> loaded; // blocks of the board just restored
    std::vector<Position> positions;
    std::unordered_map<std::string, int> positionIndex;
};

} // namespace Tools
