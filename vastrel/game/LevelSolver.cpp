/*
 * Searches breadth first for the shortest winning line of rotations, using the real board as its
 * simulator. Begin puts the start on SolverBoard; Search then works on Positions, the distinct
 * settled layouts, and on a list of states, each a position joined with the score it was reached
 * with. Expand works out a missing rotation through Restore, Rotate and Intern and stores the
 * result in the position, so states that share a position share the simulation. Kinds and Loaded
 * tie the blocks on the board to their numbers in the key, so they must be refreshed whenever the
 * board is refilled.
 */
#include "LevelSolver.h"

#include "LevelLoader.h"
#include "frame/Math.h"

#include <algorithm>
#include <utility>

namespace Game
{

namespace
{

// A board left running this long without settling has a fault; the search goes on from where it
// stands rather than hanging.
constexpr int FrameLimit = 60 * 600;

// A resting block hides the cell under it, so a plate on the target cell gives 'P' and not '*'. A
// block that is not resting is left out and the cell's own kind shows instead.
char CellCharacter(const Cell& cell)
{
    if (cell.CurrentBlock != nullptr && cell.CurrentBlock->State == BlockState::Resting)
        return cell.CurrentBlock->Kind == BlockKind::Stone ? 'S' : 'P';
    switch (cell.Kind)
    {
    case CellKind::Open:
        return '.';
    case CellKind::Wall:
        return '0';
    case CellKind::Target:
        return '*';
    default:
        return ' ';
    }
}

// The turn and the falling after it are run separately, each with its own FrameLimit of 36000
// frames, which is ten minutes of board time at 1/60 s.
void Rotate(Board& running, bool clockwise)
{
    running.BeginRotation(clockwise);
    for (int frame = 0; running.GetState() == GameState::StateRotating && frame < FrameLimit; ++frame)
        running.Advance(LevelSolver::Frame);
    LevelSolver::Settle(running);
}

// One search state: a settled position reached with a score, by the shortest line known.
struct SearchState
{
    // Index into Positions.
    int position;
    int score; // in points
    // Index into the list of states; -1 marks the start and ends the walk in LineTo.
    int parent;
    char letter;
    int rotations;
};

// The letters from the start to the state, following the parents back.
std::string LineTo(const std::vector<SearchState>& states, std::size_t index)
{
    std::string line;
    // Letters go in at the front because the walk runs backwards: a state reached by L and then R
    // gives "R" first and then "LR". The start's letter is never read.
    for (int at = static_cast<int>(index); states[at].parent >= 0; at = states[at].parent)
        line.insert(line.begin(), states[at].letter);
    return line;
}

std::uint64_t StateKey(int position, int score)
{
    // The score passes through 32 unsigned bits first, so that a negative one cannot spread its
    // sign over the position: position 2 with score -1 gives 0x00000002FFFFFFFF.
    return (static_cast<std::uint64_t>(position) << 32) | static_cast<std::uint32_t>(score);
}

} // namespace

LevelSolver::LevelSolver(std::string catalogue) : LevelSolver(std::move(catalogue), Options()) {}

LevelSolver::LevelSolver(std::string catalogue, Options settings)
    : CatalogPath(std::move(catalogue)), Settings(settings)
{
    SolverBoard.SetQuiet(true);
}

void LevelSolver::Settle(Board& running)
{
    int frame = 0;
    do
        running.Advance(Frame);
    while (!running.IsSettled() && ++frame < FrameLimit);
}

std::vector<std::string> LevelSolver::Picture(const Board& shown)
{
    std::vector<std::string> rows;
    for (int y = Board::Size - 1; y >= 0; --y)
    {
        std::string row;
        for (int x = 0; x < Board::Size; ++x)
            row += CellCharacter(shown.CellAt(x, y));
        rows.push_back(row);
    }
    return rows;
}

bool LevelSolver::Load(const std::string& identifier, Engine::WideString& name)
{
    if (!LevelLoader::LoadLevel(SolverBoard, identifier, name, CatalogPath))
        return false;
    // The order of the block list at this moment gives each block its number, which the keys and
    // Restore use from then on.
    Kinds.clear();
    Loaded.clear();
    for (const auto& block : SolverBoard.GetBlocks())
    {
        Kinds.push_back(block->Kind);
        Loaded.push_back(block.get());
    }
    return true;
}

// Returns the index of the settled layout in Positions, adding it when it is new. The key has 36
// bytes for the 144 cells and then one byte per block. Cell x 2, y 3 has index 27, so its kind
// sits in the top two bits of byte 6, and a block resting there is stored as 27. The highest index
// is 143, so no cell can be mistaken for Gone.
int LevelSolver::Intern(const Board& settled)
{
    // Two bits per cell kind, then one byte per block of the level: its cell, or Gone.
    std::string key(Board::Size * Board::Size / 4 + Kinds.size(), '\0');
    for (int x = 0; x < Board::Size; ++x)
    {
        for (int y = 0; y < Board::Size; ++y)
        {
            const int index = x * Board::Size + y;
            key[index / 4] = static_cast<char>(
                key[index / 4] | (static_cast<int>(settled.CellAt(x, y).Kind) << (2 * (index % 4))));
        }
    }
    const std::size_t blocksAt = Board::Size * Board::Size / 4;
    // Every block starts as Gone, and those still on the board overwrite their byte, so removed
    // blocks need no search.
    std::fill(key.begin() + blocksAt, key.end(), static_cast<char>(Gone));
    int stones = 0;
    for (const auto& block : settled.GetBlocks())
    {
        // Blocks are told apart by address, as the list no longer matches the load order once a
        // block has gone. Loaded must therefore describe this very board.
        const auto found = std::find(Loaded.begin(), Loaded.end(), block.get());
        const std::size_t number = static_cast<std::size_t>(found - Loaded.begin());
        key[blocksAt + number] =
            static_cast<char>(block->CurrentCell->Position.x * Board::Size + block->CurrentCell->Position.y);
        stones += block->Kind == BlockKind::Stone;
    }

    // The map takes a copy of the key, which leaves the original free to be moved into the
    // Position. The size before the push is the index the new position will get.
    const auto [entry, added] = PositionIndex.emplace(key, static_cast<int>(Positions.size()));
    if (added)
    {
        Position position;
        position.key = std::move(key);
        position.stones = stones;
        Positions.push_back(std::move(position));
    }
    return entry->second;
}

void LevelSolver::Restore(const Position& position)
{
    SolverBoard.Clear();
    const std::size_t blocksAt = Board::Size * Board::Size / 4;
    for (std::size_t number = 0; number < Kinds.size(); ++number)
    {
        // Read as unsigned, because 0xFF in a signed char would be -1 and would not equal Gone.
        const auto cell = static_cast<std::uint8_t>(position.key[blocksAt + number]);
        // Cleared for blocks that are gone too, so that an old address cannot match a new block
        // allocated in the same place.
        Loaded[number] = nullptr;
        if (cell == Gone)
            continue;
        SolverBoard.AddBlock(cell / Board::Size, cell % Board::Size, Kinds[number]);
        Loaded[number] = SolverBoard.GetBlocks().back().get();
    }
    // After the blocks, since a block makes its cell open (a plate may rest on the yellow cell).
    for (int index = 0; index < Board::Size * Board::Size; ++index)
    {
        const int kind = (static_cast<unsigned char>(position.key[index / 4]) >> (2 * (index % 4))) & 3;
        SolverBoard.SetCell(index / Board::Size, index % Board::Size, static_cast<CellKind>(kind));
    }
}

void LevelSolver::Expand(int index, int direction)
{
    Restore(Positions[index]);
    Rotate(SolverBoard, direction == 0);
    // Restore starts from a cleared board and sets no score, so what stands here is taken as the
    // change made by this rotation alone.
    const int gained = Engine::Round(SolverBoard.GetScore());
    const int next = Intern(SolverBoard);
    // Intern may grow Positions and move its storage, so the entry is looked up again and not held
    // by reference across the call.
    Positions[index].next[direction] = next;
    Positions[index].gained[direction] = gained;
}

bool LevelSolver::Begin(const std::string& identifier, Engine::WideString& name)
{
    if (StartBoard == nullptr)
    {
        if (!Load(identifier, name))
            return false;
    }
    else
    {
        SolverBoard.Restore(*StartBoard);
        Kinds.clear();
        Loaded.clear();
        for (const auto& block : SolverBoard.GetBlocks())
        {
            Kinds.push_back(block->Kind);
            Loaded.push_back(block.get());
        }
    }
    // The tables are filled before settling, so a block that disappears meanwhile keeps its number
    // and reads as Gone.
    Settle(SolverBoard);
    return true;
}

LevelReport LevelSolver::Solve(const std::string& identifier)
{
    LevelReport report;
    report.identifier = identifier;
    StartBoard = nullptr;
    Engine::WideString name;
    if (!Begin(identifier, name))
        return report;
    report.name = Engine::ToUtf8(name);
    Search(report, identifier);
    return report;
}

LevelReport LevelSolver::Solve(const BoardSnapshot& start)
{
    LevelReport report;
    // Must stay set until Search returns, because Search may call Wins, which sets the start up
    // again through Begin. It points at the caller's snapshot, so it is reset before returning.
    StartBoard = &start;
    Engine::WideString name;
    Begin(std::string(), name);
    Search(report, std::string());
    StartBoard = nullptr;
    return report;
}

void LevelSolver::Search(LevelReport& report, const std::string& identifier)
{
    Positions.clear();
    PositionIndex.clear();

    std::vector<SearchState> states;
    // The score is part of what makes a state: the same layout with another score can end
    // differently, so it is followed separately.
    std::unordered_map<std::uint64_t, int> seen;
    const int start = Intern(SolverBoard);
    states.push_back({start, Engine::Round(SolverBoard.GetScore()), -1, 0, 0});
    seen.emplace(StateKey(start, states[0].score), 0);

    bool bounded = false;
    int winning = -1;
    const char letters[2] = {'L', 'R'};
    const bool allowed[2] = {Settings.clockwise, Settings.counterClockwise};
    // The list is queue and history in one. New states go to its end, so rotations never decrease
    // along it and the first win met has the fewest.
    for (std::size_t current = 0; current < states.size(); ++current)
    {
        if (Settings.cancel != nullptr && Settings.cancel->load(std::memory_order_relaxed))
        {
            bounded = true;
            break;
        }
        if (winning >= 0 && Settings.firstWinOnly)
            break;
        const SearchState state = states[current];
        if (Positions[state.position].stones == 0)
        {
            const std::string line = LineTo(states, current);
            // Only a strictly better score replaces the line, so among equal scores the shortest
            // stays. The test of finished lets a negative score be the first best.
            if (!report.finished || state.score > report.bestScore)
            {
                report.bestScore = state.score;
                report.bestLine = line;
            }
            report.finished = true;
            // Wins replays on SolverBoard and overwrites it, which does no harm here, since Expand
            // restores the board before each simulation.
            if (winning < 0 && state.score >= 0)
            {
                // A final score of exactly 0 is a win only when the shown score comes down to it.
                if (state.score > 0 || Wins(identifier, line))
                {
                    winning = static_cast<int>(current);
                    report.line = line;
                    report.fewestRotations = state.rotations;
                }
            }
            continue;
        }
        if (state.rotations >= Settings.maxRotations)
        {
            bounded = true;
            continue;
        }
        for (int direction = 0; direction < 2; ++direction)
        {
            if (!allowed[direction])
                continue;
            if (Positions[state.position].next[direction] < 0)
            {
                // The bound stops new simulations only; rotations already stored in a position are
                // still followed.
                if (Positions.size() >= Settings.maxPositions)
                {
                    bounded = true;
                    continue;
                }
                Expand(state.position, direction);
            }
            const Position& position = Positions[state.position];
            const int next = position.next[direction];
            const int score = state.score + position.gained[direction];
            // The size is read before the push, so it is the index of the new state. A pair
            // already seen is dropped, as it was reached with no more rotations than now.
            if (seen.emplace(StateKey(next, score), static_cast<int>(states.size())).second)
                states.push_back(
                    {next, score, static_cast<int>(current), letters[direction], state.rotations + 1});
        }
    }

    // NotWinnable says only that no win was found; it is proof only when exhausted is true as
    // well.
    report.status = winning >= 0 ? LevelReport::Status::Winnable : LevelReport::Status::NotWinnable;
    report.positions = Positions.size();
    report.exhausted = !bounded;
}

bool LevelSolver::IsWinningLine(const std::string& identifier, const std::string& line)
{
    StartBoard = nullptr;
    return Wins(identifier, line);
}

bool LevelSolver::Wins(const std::string& identifier, const std::string& line)
{
    Engine::WideString name;
    if (!Begin(identifier, name))
        return false;
    for (const char letter : line)
    {
        if (letter != 'L' && letter != 'R')
            return false;
        Rotate(SolverBoard, letter == 'L');
    }
    // A settled board is not enough for the verdict, because the shown score may still be moving,
    // so the effects run out before IsWon is asked.
    for (int frame = 0; !SolverBoard.EffectsDone() && frame < FrameLimit; ++frame)
        SolverBoard.Advance(Frame);
    return SolverBoard.IsWon();
}

bool LevelSolver::Play(const std::string& identifier, const std::string& line, std::ostream& out,
                       std::ostream& errors)
{
    // The whole line is checked before loading, so a wrong letter leaves nothing on out. A line of
    // two letters writes three boards, the first being the settled start.
    const std::size_t wrong = line.find_first_not_of("LR");
    if (wrong != std::string::npos)
    {
        errors << "Unknown rotation '" << line[wrong] << "': use L (clockwise) and R (counter-clockwise)\n";
        return false;
    }
    Engine::WideString name;
    if (!Load(identifier, name))
    {
        errors << "Level " << identifier << " is missing from " << CatalogPath << "\n";
        return false;
    }
    const auto show = [&]
    {
        for (const std::string& row : Picture(SolverBoard))
            out << row << "\n";
        out << "score=" << Engine::Round(SolverBoard.GetScore()) << " moves=" << SolverBoard.GetMoves()
            << " stones=" << SolverBoard.GetStonesLeft() << " plates=" << SolverBoard.GetPlatesLeft() << "\n";
    };
    Settle(SolverBoard);
    show();
    for (const char letter : line)
    {
        Rotate(SolverBoard, letter == 'L');
        show();
    }
    return true;
}

} // namespace Game
