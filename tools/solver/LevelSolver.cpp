/*
 * Searches a level breadth first for the shortest winning line of rotations, running the game's
 * own board to find what each rotation does. Settled boards are interned as numbered positions,
 * and the outcome of turning a position is simulated once and then kept with it. The search itself
 * runs over pairs of position and score, since one position can be reached with different scores.
 * A single board member serves loading, expanding and replaying, so each of these first puts it
 * into the state it needs. The same turning and settling also replays a given line, either to
 * check it for a win or to print it.
 */
#include "LevelSolver.h"

#include "frame/Math.h"
#include "game/LevelLoader.h"

#include <algorithm>
#include <utility>

namespace Tools
{

namespace
{

// A board left running this long without settling has a fault; the search goes on from where it
// stands rather than hanging.
constexpr int FrameLimit = 60 * 600;

char CellCharacter(const Game::Cell& cell)
{
    // A resting block hides the kind of its cell; a block in another state is not drawn, and the
    // cell shows instead.
    if (cell.CurrentBlock != nullptr && cell.CurrentBlock->State == Game::BlockState::Resting)
        return cell.CurrentBlock->Kind == Game::BlockKind::Stone ? 'S' : 'P';
    switch (cell.Kind)
    {
    case Game::CellKind::Open:
        return '.';
    case Game::CellKind::Wall:
        return '0';
    case Game::CellKind::Target:
        return '*';
    default:
        return ' ';
    }
}

void Rotate(Game::Board& board, bool clockwise)
{
    // Two phases, each with its own frame limit: the turn itself, then whatever moves afterwards,
    // so that callers get a settled board.
    board.BeginRotation(clockwise);
    for (int frame = 0; board.GetState() == Game::GameState::StateRotating && frame < FrameLimit; ++frame)
        board.Advance(LevelSolver::Frame);
    LevelSolver::Settle(board);
}

// One search state: a settled position reached with a score, by the shortest line known.
struct SearchState
{
    // Index into the solver's positions, whereas parent is an index into the list of search
    // states, -1 for the start.
    int position;
    int score; // in points
    int parent;
    // The rotation that led here from the parent; unused for the start.
    char letter;
    int rotations;
};

// The letters from the start to the state, following the parents back.
std::string LineTo(const std::vector<SearchState>& states, std::size_t index)
{
    std::string line;
    for (int at = static_cast<int>(index); states[at].parent >= 0; at = states[at].parent)
        line.insert(line.begin(), states[at].letter);
    return line;
}

std::uint64_t StateKey(int position, int score)
{
    // The score passes through 32 unsigned bits so that a negative one cannot spill into the
    // position: position 3 with score -1 gives 0x00000003FFFFFFFF.
    return (static_cast<std::uint64_t>(position) << 32) | static_cast<std::uint32_t>(score);
}

} // namespace

LevelSolver::LevelSolver(std::string catalogue) : LevelSolver(std::move(catalogue), Options()) {}

LevelSolver::LevelSolver(std::string catalogue, Options settings)
    : catalogPath(std::move(catalogue)), options(settings)
{
}

void LevelSolver::Settle(Game::Board& running)
{
    // Advances at least once, even if the board already reports itself settled.
    int frame = 0;
    do
        running.Advance(Frame);
    while (!running.IsSettled() && ++frame < FrameLimit);
}

std::vector<std::string> LevelSolver::Picture(const Game::Board& shown)
{
    std::vector<std::string> rows;
    // From the highest y down, so the first string is the top row.
    for (int y = Game::Board::Size - 1; y >= 0; --y)
    {
        std::string row;
        for (int x = 0; x < Game::Board::Size; ++x)
            row += CellCharacter(shown.CellAt(x, y));
        rows.push_back(row);
    }
    return rows;
}

bool LevelSolver::Load(const std::string& identifier, Engine::WideString& name)
{
    if (!Game::LevelLoader::LoadLevel(board, identifier, name, catalogPath))
        return false;
    // A block's index in these two lists is its number in every position key of the level. The
    // pointers do not own the blocks and are replaced whenever the board is refilled.
    kinds.clear();
    loaded.clear();
    for (const auto& block : board.GetBlocks())
    {
        kinds.push_back(block->Kind);
        loaded.push_back(block.get());
    }
    return true;
}

int LevelSolver::Intern(const Game::Board& settled)
{
    // Two bits per cell kind, then one byte per block of the level: its cell, or Gone.
    std::string key(Game::Board::Size * Game::Board::Size / 4 + kinds.size(), '\0');
    for (int x = 0; x < Game::Board::Size; ++x)
    {
        for (int y = 0; y < Game::Board::Size; ++y)
        {
            const int index = x * Game::Board::Size + y;
            // Four cells share a byte: index 5 goes to bits 2 and 3 of byte 1.
            key[index / 4] = static_cast<char>(
                key[index / 4] | (static_cast<int>(settled.CellAt(x, y).Kind) << (2 * (index % 4))));
        }
    }
    const std::size_t blocksAt = Game::Board::Size * Game::Board::Size / 4;
    std::fill(key.begin() + blocksAt, key.end(), static_cast<char>(Gone));
    int stones = 0;
    for (const auto& block : settled.GetBlocks())
    {
        // Blocks are told apart by number, not only by kind, so two stones that swap cells make a
        // different position. Every block on the board must be in the loaded list, or the number
        // would fall outside the key; a block no longer there keeps Gone.
        const auto found = std::find(loaded.begin(), loaded.end(), block.get());
        const std::size_t number = static_cast<std::size_t>(found - loaded.begin());
        key[blocksAt + number] = static_cast<char>(block->CurrentCell->Position.x * Game::Board::Size +
                                                   block->CurrentCell->Position.y);
        stones += block->Kind == Game::BlockKind::Stone;
    }

    // The key is copied here, so it can still be moved into the new position below. A known key
    // leaves the map alone and yields the earlier index.
    const auto [entry, added] = positionIndex.emplace(key, static_cast<int>(positions.size()));
    if (added)
    {
        Position position;
        position.key = std::move(key);
        position.stones = stones;
        positions.push_back(std::move(position));
    }
    return entry->second;
}

void LevelSolver::Restore(const Position& position)
{
    board.Clear();
    const std::size_t blocksAt = Game::Board::Size * Game::Board::Size / 4;
    for (std::size_t number = 0; number < kinds.size(); ++number)
    {
        const auto cell = static_cast<std::uint8_t>(position.key[blocksAt + number]);
        loaded[number] = nullptr;
        if (cell == Gone)
            continue;
        // The inverse of the packing in Intern, x times Size plus y. The new block takes over its
        // old number, which lets Intern recognize it after the turn.
        board.AddBlock(cell / Game::Board::Size, cell % Game::Board::Size, kinds[number]);
        loaded[number] = board.GetBlocks().back().get();
    }
    // After the blocks, since a block makes its cell open (a plate may rest on the yellow cell).
    for (int index = 0; index < Game::Board::Size * Game::Board::Size; ++index)
    {
        const int kind = (static_cast<unsigned char>(position.key[index / 4]) >> (2 * (index % 4))) & 3;
        board.SetCell(index / Game::Board::Size, index % Game::Board::Size,
                      static_cast<Game::CellKind>(kind));
    }
}

void LevelSolver::Expand(int index, int direction)
{
    Restore(positions[index]);
    Rotate(board, direction == 0);
    // The board's whole score is taken as the gain, which relies on Restore leaving it at zero.
    const int gained = Engine::Round(board.GetScore());
    const int next = Intern(board);
    // Indexed afresh, since Intern may have grown the vector and moved its elements.
    positions[index].next[direction] = next;
    positions[index].gained[direction] = gained;
}

LevelReport LevelSolver::Solve(const std::string& identifier)
{
    LevelReport report;
    report.identifier = identifier;
    positions.clear();
    positionIndex.clear();

    Engine::WideString name;
    if (!Load(identifier, name))
        return report;
    report.name = Engine::ToUtf8(name);
    Settle(board);

    std::vector<SearchState> states;
    std::unordered_map<std::uint64_t, int> seen;
    const int start = Intern(board);
    states.push_back({start, Engine::Round(board.GetScore()), -1, 0, 0});
    seen.emplace(StateKey(start, states[0].score), 0);

    bool bounded = false;
    int winning = -1;
    const char letters[2] = {'L', 'R'};
    const bool allowed[2] = {options.clockwise, options.counterClockwise};
    for (std::size_t current = 0; current < states.size(); ++current)
    {
        // A copy, because the push_back below can reallocate the list.
        const SearchState state = states[current];
        // With no stones left the line ends here and is not extended. States come in order of
        // rotations, so the first win is a shortest one; the search still goes on for the best
        // score, where a tie keeps the earlier line.
        if (positions[state.position].stones == 0)
        {
            const std::string line = LineTo(states, current);
            if (!report.finished || state.score > report.bestScore)
            {
                report.bestScore = state.score;
                report.bestLine = line;
            }
            report.finished = true;
            if (winning < 0 && state.score >= 0)
            {
                // A final score of exactly 0 is a win only when the shown score comes down to it.
                if (state.score > 0 || IsWinningLine(identifier, line))
                {
                    winning = static_cast<int>(current);
                    report.line = line;
                    report.fewestRotations = state.rotations;
                }
            }
            continue;
        }
        if (state.rotations >= options.maxRotations)
        {
            bounded = true;
            continue;
        }
        for (int direction = 0; direction < 2; ++direction)
        {
            if (!allowed[direction])
                continue;
            // Simulated only on first use. At the position limit, turns already known are still
            // followed and only new ones are skipped.
            if (positions[state.position].next[direction] < 0)
            {
                if (positions.size() >= options.maxPositions)
                {
                    bounded = true;
                    continue;
                }
                Expand(state.position, direction);
            }
            const Position& position = positions[state.position];
            const int next = position.next[direction];
            const int score = state.score + position.gained[direction];
            // The first arrival at a position with a given score has the fewest rotations, so
            // later ones are dropped. Reaching position 7 with 40 twice adds one state; reaching
            // it with 35 adds another. The size is read before the push and so is the new state's
            // index.
            if (seen.emplace(StateKey(next, score), static_cast<int>(states.size())).second)
                states.push_back(
                    {next, score, static_cast<int>(current), letters[direction], state.rotations + 1});
        }
    }

    // NotWinnable means that no win was found; exhausted tells whether a limit cut the search
    // short.
    report.status = winning >= 0 ? LevelReport::Status::Winnable : LevelReport::Status::NotWinnable;
    report.positions = positions.size();
    report.exhausted = !bounded;
    return report;
}

bool LevelSolver::IsWinningLine(const std::string& identifier, const std::string& line)
{
    Engine::WideString name;
    if (!Load(identifier, name))
        return false;
    Settle(board);
    for (const char letter : line)
    {
        if (letter != 'L' && letter != 'R')
            return false;
        Rotate(board, letter == 'L');
    }
    // The effects must run out before the board is asked, because the win depends on the score
    // they bring to its final value.
    for (int frame = 0; !board.EffectsDone() && frame < FrameLimit; ++frame)
        board.Advance(Frame);
    return board.IsWon();
}

bool LevelSolver::Play(const std::string& identifier, const std::string& line, std::ostream& out,
                       std::ostream& errors)
{
    // The whole line is checked before anything is loaded, so a wrong letter prints no pictures.
    const std::size_t wrong = line.find_first_not_of("LR");
    if (wrong != std::string::npos)
    {
        errors << "Unknown rotation '" << line[wrong] << "': use L (clockwise) and R (counter-clockwise)\n";
        return false;
    }
    Engine::WideString name;
    if (!Load(identifier, name))
    {
        errors << "Level " << identifier << " is missing from " << catalogPath << "\n";
        return false;
    }
    const auto show = [&]
    {
        for (const std::string& row : Picture(board))
            out << row << "\n";
        out << "score=" << Engine::Round(board.GetScore()) << " moves=" << board.GetMoves()
            << " stones=" << board.GetStonesLeft() << " plates=" << board.GetPlatesLeft() << "\n";
    };
    Settle(board);
    show();
    for (const char letter : line)
    {
        Rotate(board, letter == 'L');
        show();
    }
    return true;
}

} // namespace Tools
