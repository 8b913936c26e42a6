#pragma once

#include "Board.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

namespace Game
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
// solver's own board and turned with the real Board::Advance at a fixed 1/60 s step until the
// board has settled again; positions are told apart by a compact key of the grid and the blocks.
// One solver serves the level tool, the build's par table and the game's hint: its board draws no
// random numbers (Board::SetQuiet), so a search may run on a thread of its own beside the game.
class LevelSolver
{
public:
    struct Options
    {
        bool clockwise = true;        // letter L, like the left button
        bool counterClockwise = true; // letter R
        int maxRotations = 60;        // no line longer than this is searched
        std::size_t maxPositions = 400000;
        // The search ends at the first winning line found (the fewest turns still), without the
        // best score over every line.
        bool firstWinOnly = false;
        // Set by another thread to stop the search at once; it then ends as a bounded one.
        const std::atomic<bool>* cancel = nullptr;
    };

    static constexpr float Frame = 1.0f / 60.0f;

    explicit LevelSolver(std::string catalogue);
    LevelSolver(std::string catalogue, Options settings);

    LevelReport Solve(const std::string& identifier);
    // The same search from a board as it stands (settled first), with the score it has: the
    // winning line with the fewest turns from there. The report has no identifier nor name.
    LevelReport Solve(const BoardSnapshot& start);

    // Plays line from the level's start and writes the board to out after it has settled, then
    // again after each rotation has settled. False, with a message on errors, for a missing level
    // or a letter other than L and R.
    bool Play(const std::string& identifier, const std::string& line, std::ostream& out,
              std::ostream& errors);

    // Replays line on a fresh board until every effect has played out; true when the level is won.
    bool IsWinningLine(const std::string& identifier, const std::string& line);

    // Runs the board until it has settled: at least one frame, then until no block moves.
    static void Settle(Board& running);
    // The rows of the board in the catalogue's characters, top row first.
    static std::vector<std::string> Picture(const Board& shown);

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
    // Puts the start on the board, from the catalogue or from StartBoard, and settles it.
    bool Begin(const std::string& identifier, Engine::WideString& name);
    // The search from the board Begin has set up.
    void Search(LevelReport& report, const std::string& identifier);
    // Replays the line from the start Begin sets up until every effect has played out.
    bool Wins(const std::string& identifier, const std::string& line);
    int Intern(const Board& settled);
    void Restore(const Position& position);
    void Expand(int index, int direction);

    std::string CatalogPath;
    Options Settings;
    // The board a search starts from instead of a catalogue's level; null for a level's start.
    const BoardSnapshot* StartBoard = nullptr;
    Board SolverBoard;
    std::vector<BlockKind> Kinds;     // the level's blocks in load order
    std::vector<const Block*> Loaded; // blocks of the board just restored
    std::vector<Position> Positions;
    std::unordered_map<std::string, int> PositionIndex;
};

} // namespace Game
