/*
 * Runs the puzzle's rules on a grid of cells: quarter turns, falling blocks, scoring and the final
 * result. Each Advance moves the leaving blocks and popups first, then either continues a turn or
 * lets blocks fall, so the two never happen in one step. FallStep starts and moves blocks, and
 * Arrive decides what a block does on reaching its cell, handing it to an effect list when it
 * leaves. Cell objects stay put in Cells while Grid maps positions to them, so a turn carries the
 * blocks along by reordering pointers. Snapshots replace those pointers with indexes.
 */
#include "Board.h"

#include "frame/Log.h"
#include "frame/Math.h"
#include "frame/String.h"

#include <algorithm>

namespace Game
{

namespace
{

// Keeps the order of what remains; OldestLostScale relies on that to find the oldest stone at the
// front.
template <typename List, typename Predicate> void RemoveIf(List& list, Predicate gone)
{
    list.erase(std::remove_if(list.begin(), list.end(), gone), list.end());
}

} // namespace

Board::Board()
{
    for (int x = 0; x < Size; ++x)
    {
        for (int y = 0; y < Size; ++y)
        {
            Cell& cell = Cells[Index(x, y)];
            cell.Position = Engine::Point(x, y);
            // At the start each cell sits at its own index, so (2, 3) is entry 27 in both arrays.
            // Turns later change Grid and the cells' Position but never the place of a cell in
            // Cells.
            Grid[Index(x, y)] = &cell;
        }
    }
}

void Board::Clear()
{
    // The cells keep the Position the last turn gave them. Grid was reordered to match, so SetCell
    // and AddBlock still address the right places on the next level.
    for (Cell* cell : Grid)
    {
        cell->Kind = CellKind::Hole;
        cell->Readiness = 1.0f;
        cell->CurrentBlock = nullptr;
    }
    Blocks.clear();

    Popups.clear();
    CollectedBlocks.clear();
    LostBlocks.clear();
    FillingPlates.clear();

    StonesLeft = 0;
    PlatesLeft = 0;
    Score = 0.0f;
    ShownScore = 0.0f;
    MoveCollected = 0;
    MoveLost = 0;
    Moves = 0;
    Rotation = 0.0f;
    State = GameState::StateNormal;
    WinShown = false;
    LoseShown = false;
    WinningScore = true;
    Settled = true;
    FallenSinceTurn = true;
}

void Board::SetCell(int x, int y, CellKind kind)
{
    Grid[Index(x, y)]->Kind = kind;
}

void Board::AddBlock(int x, int y, BlockKind kind)
{
    Cell* cell = Grid[Index(x, y)];
    Assert(cell->CurrentBlock == nullptr);
    // Should Assert return, a second block is refused before any counter changes, so StonesLeft
    // and PlatesLeft keep matching the blocks on the board.
    if (cell->CurrentBlock != nullptr)
        return;
    cell->Kind = CellKind::Open;
    auto block = std::make_unique<Block>();
    block->Kind = kind;
    block->CurrentCell = cell;
    cell->CurrentBlock = block.get();
    Blocks.push_back(std::move(block));
    if (kind == BlockKind::Stone)
        ++StonesLeft;
    else
        ++PlatesLeft;
}

void Board::BeginRotation(bool clockwise)
{
    State = GameState::StateRotating;
    RotationDirection = clockwise ? -1.0f : 1.0f;
    Rotation = 0.0f;
    ++Moves;
    FallenSinceTurn = false;
    for (Cell* cell : Grid)
    {
        const int x = cell->Position.x;
        const int y = cell->Position.y;
        cell->DrawPosition = Engine::Vector(cell->Position);
        // Clockwise sends (x, y) to (y, 11 - x): the bottom left (0, 0) goes to the top left (0,
        // 11). The other way it goes to (11, 0), the bottom right. Position itself stays as it is
        // until RotationStep finishes the turn.
        cell->TargetPosition = clockwise ? Engine::Point(y, Size - 1 - x) : Engine::Point(Size - 1 - y, x);
    }
}

void Board::SetState(GameState newState)
{
    // Dropping a turn halfway needs no more than this, because Position and Grid are rewritten
    // only at its end.
    if (newState == GameState::StateNormal && State != GameState::StateNormal)
        Rotation = 0.0f;
    State = newState;
}

void Board::Advance(float dt)
{
    if (State == GameState::StateHint)
        return;

    for (auto& block : LostBlocks)
        block->Integrate(dt);
    // The exact comparison works because Integrate clamps Scale to 0; the same holds for Alpha in
    // the lists below that hold blocks.
    RemoveIf(LostBlocks, [](const std::unique_ptr<Block>& block) { return block->Scale == 0.0f; });

    for (auto& block : CollectedBlocks)
        block->Integrate(dt);
    RemoveIf(CollectedBlocks, [](const std::unique_ptr<Block>& block) { return block->Alpha == 0.0f; });

    // Never past the score, however long the frame: the side it approaches from decides a score of 0.
    ShownScore += (Score - ShownScore) * std::min(1.0f, dt * 2.0f);

    for (auto& popup : Popups)
        popup->Animate(dt);
    RemoveIf(Popups, [](const std::unique_ptr<ScorePopup>& popup) { return popup->Alpha == 0.0f; });

    // Plates still fading and blocks on the board wait for the end of a turn, while the effects
    // above play on.
    if (State == GameState::StateRotating)
    {
        RotationStep(dt);
        return;
    }

    // A vacated cell is ready again after a seventh of a second. The clamp gives exactly 1, the
    // value FallStep insists on.
    for (Cell* cell : Grid)
        cell->Readiness = std::min(1.0f, cell->Readiness + 7.0f * dt);

    for (auto& plate : FillingPlates)
        plate->Integrate(dt);
    RemoveIf(FillingPlates, [](const std::unique_ptr<Block>& block) { return block->Alpha == 0.0f; });

    FallStep(dt);
    // Blocks handed over to another list during the pass left an empty slot behind.
    RemoveIf(Blocks, [](const std::unique_ptr<Block>& block) { return !block; });
}

void Board::RotationStep(float dt)
{
    // Rotation is signed progress rather than an angle: it runs from 0 to 1 or -1 in about 0.83
    // seconds, and its size, eased, blends the cells from their old places to the new ones.
    Rotation += RotationDirection * dt * 1.2f;
    const float s = Engine::EaseInOut(Engine::Abs(Rotation));
    for (Cell* cell : Grid)
    {
        cell->DrawPosition = Engine::Vector(cell->Position.x * (1.0f - s) + cell->TargetPosition.x * s,
                                            cell->Position.y * (1.0f - s) + cell->TargetPosition.y * s);
    }
    if (Engine::Abs(Rotation) <= 1.0f)
        return;

    // The new order is built aside, since writing into Grid during the loop would overwrite
    // pointers not yet visited. Blocks need no change because they refer to their cells, not to
    // positions.
    Cell* turned[Size * Size];
    for (Cell* cell : Grid)
    {
        cell->Position = cell->TargetPosition;
        turned[Index(cell->Position.x, cell->Position.y)] = cell;
    }
    std::copy(std::begin(turned), std::end(turned), std::begin(Grid));
    State = GameState::StateNormal;
    Rotation = 0.0f;
    // The counts that raise the value of each further stone start afresh with every completed
    // turn.
    MoveCollected = 0;
    MoveLost = 0;
}

void Board::FallStep(float dt)
{
    int moving = 0;
    for (auto& slot : Blocks)
    {
        Block& block = *slot;
        block.Integrate(dt);
        if (block.State == BlockState::Resting)
        {
            block.Direction.y = -1;
            const Engine::Point target(block.CurrentCell->Position.x + block.Direction.x,
                                       block.CurrentCell->Position.y + block.Direction.y);
            if (!Inside(target.x, target.y))
                continue;
            Cell* destination = CellAt(target);
            // A resting block waits for the readiness of the cell below, which spaces out the
            // blocks of a column instead of letting them start together.
            if (destination->CurrentBlock != nullptr || destination->Kind == CellKind::Wall ||
                destination->Readiness != 1.0f)
                continue;
            // The destination is claimed as the fall begins, not when it ends, so no other block
            // can choose it meanwhile.
            block.CurrentCell->CurrentBlock = nullptr;
            block.CurrentCell->Readiness = 0.0f;
            destination->CurrentBlock = &block;
            block.CurrentCell = destination;
            block.Offset = Engine::Vector();
            block.State = BlockState::Falling;
            // Position is relative to the destination, so a block heading down starts at (0, 40),
            // one cell above it, and falls towards 0.
            block.Position = Engine::Vector(block.Direction.x * -CellSize, block.Direction.y * -CellSize);
            block.Velocity = Engine::Vector(block.Direction.x * 75.0f, block.Direction.y * 75.0f);
            ++moving;
        }
        else if (block.State == BlockState::Falling)
        {
            ++moving;
            // Arrive takes the block out of the count if it leaves the board. One that stops still
            // counts in this pass, so Settled can turn true in the next at the earliest.
            if (Engine::Abs(block.Offset.x) >= CellSize || Engine::Abs(block.Offset.y) >= CellSize)
                Arrive(slot, moving);
        }
    }
    Settled = moving == 0;
    FallenSinceTurn = true;
}

// Leaving blocks are moved out of their slot, not erased from Blocks, because FallStep is still
// looping over that list; Advance drops the empty slots afterwards.
void Board::Arrive(std::unique_ptr<Block>& slot, int& moving)
{
    Block& block = *slot;
    Cell* cell = block.CurrentCell;
    const Engine::Vector cellCorner(cell->Position.x * CellSize, cell->Position.y * CellSize);
    const bool stone = block.Kind == BlockKind::Stone;

    if (cell->Kind == CellKind::Hole && stone)
    {
        cell->CurrentBlock = nullptr;
        block.State = BlockState::Lost;
        block.Spin = Quiet ? 0.0f : Engine::Random(180.0f) - 90.0f;
        block.Acceleration = Engine::Vector();
        // Turns the offset from the cell into a board position, which the block needs once it has
        // no cell. Velocity is kept, so the stone drifts on.
        block.Position = Engine::Vector(block.Position.x + cellCorner.x, block.Position.y + cellCorner.y);
        block.CurrentCell = nullptr;
        --moving;
        ++MoveLost;
        // Each further stone lost in a move costs more: -15, -30, -45, so three cost 90 in all.
        const int value = -15 * MoveLost;
        AddPopup(Engine::Vector(block.Position.x + 20.0f, block.Position.y + 20.0f),
                 Engine::IntToWide(value));
        Score += static_cast<float>(value);
        --StonesLeft;
        // Must follow the changes to Score and StonesLeft, as it reads both.
        DecideOnLastStone();
        LostBlocks.push_back(std::move(slot));
        return;
    }
    if (cell->Kind == CellKind::Hole)
    {
        // The plate is used up and the hole becomes floor, so later blocks can pass or rest here.
        cell->Kind = CellKind::Open;
        cell->CurrentBlock = nullptr;
        block.State = BlockState::Filling;
        block.Acceleration = Engine::Vector();
        block.Position = cellCorner;
        block.CurrentCell = nullptr;
        --PlatesLeft;
        --moving;
        FillingPlates.push_back(std::move(slot));
        return;
    }
    if (cell->Kind == CellKind::Target && stone)
    {
        cell->CurrentBlock = nullptr;
        block.State = BlockState::Collected;
        block.Acceleration = Engine::Vector();
        block.Spin = Quiet ? 0.0f : Engine::Random(180.0f) - 90.0f;
        block.Position = cellCorner;
        block.CurrentCell = nullptr;
        --moving;
        ++MoveCollected;
        // Rewards grow like the losses: 15, 30, 45 within one move.
        const int value = 15 * MoveCollected;
        AddPopup(Engine::Vector(block.Position.x + 20.0f, block.Position.y + 20.0f),
                 u"+" + Engine::IntToWide(value));
        Score += static_cast<float>(value);
        --StonesLeft;
        DecideOnLastStone();
        CollectedBlocks.push_back(std::move(slot));
        return;
    }

    // An open cell, or the yellow cell under a plate: pass on, or stop.
    const Engine::Point next(cell->Position.x + block.Direction.x, cell->Position.y + block.Direction.y);
    Cell* nextCell = Inside(next.x, next.y) ? CellAt(next) : nullptr;
    // Readiness is not asked for here, so a block already falling runs on without a pause. A hole
    // counts as a way on, too.
    if (nextCell != nullptr && nextCell->CurrentBlock == nullptr && nextCell->Kind != CellKind::Wall)
    {
        // Takes off one cell but keeps the overshoot, so the motion stays smooth: an Offset.y of
        // -41.5 becomes -1.5, and a Position.y of -1.5 becomes 38.5 above the next cell.
        const float sx = Engine::Sign(block.Offset.x) * CellSize;
        const float sy = Engine::Sign(block.Offset.y) * CellSize;
        block.Offset = Engine::Vector(block.Offset.x - sx, block.Offset.y - sy);
        block.Position = Engine::Vector(block.Position.x - sx, block.Position.y - sy);
        nextCell->CurrentBlock = &block;
        block.CurrentCell = nextCell;
        cell->CurrentBlock = nullptr;
        cell->Readiness = 0.0f;
    }
    else
    {
        block.Direction = Engine::Point();
        block.Offset = Engine::Vector();
        // Drops any overshoot so the block rests exactly on its cell.
        block.Position = Engine::Vector();
        block.Velocity = Engine::Vector();
        block.State = BlockState::Resting;
    }
}

void Board::AddPopup(const Engine::Vector& position, const Engine::WideString& text)
{
    auto popup = std::make_unique<ScorePopup>();
    popup->Position = position;
    popup->Text = text;
    Popups.push_back(std::move(popup));
}

static_assert(BoardSnapshot::CellCount == Board::Size * Board::Size, "a snapshot holds every cell");

BoardSnapshot Board::TakeSnapshot() const
{
    BoardSnapshot snapshot;
    snapshot.Blocks.reserve(Blocks.size());
    snapshot.CellOfBlock.reserve(Blocks.size());
    for (const auto& block : Blocks)
    {
        snapshot.Blocks.push_back(*block);
        // The index counts within Cells, not Grid, so it stays valid however the board is turned.
        // Blocks in this list always have a cell; those that leave lose it and the list together.
        snapshot.CellOfBlock.push_back(static_cast<int>(block->CurrentCell - Cells));
    }
    for (int i = 0; i < Size * Size; ++i)
    {
        snapshot.Cells[i] = Cells[i];
        // Stands for a cell without a block, and Restore turns it back into a null pointer.
        snapshot.BlockOfCell[i] = -1;
        for (std::size_t b = 0; b < Blocks.size(); ++b)
        {
            if (Blocks[b].get() == Cells[i].CurrentBlock)
                snapshot.BlockOfCell[i] = static_cast<int>(b);
        }
    }
    snapshot.Score = Score;
    snapshot.MoveCollected = MoveCollected;
    snapshot.MoveLost = MoveLost;
    snapshot.Moves = Moves;
    snapshot.PlatesLeft = PlatesLeft;
    snapshot.StonesLeft = StonesLeft;
    snapshot.Rotation = Rotation;
    snapshot.RotationDirection = RotationDirection;
    snapshot.Rotating = State == GameState::StateRotating;
    snapshot.Settled = Settled;
    snapshot.FallenSinceTurn = FallenSinceTurn;
    return snapshot;
}

void Board::Restore(const BoardSnapshot& snapshot)
{
    Popups.clear();
    CollectedBlocks.clear();
    LostBlocks.clear();
    FillingPlates.clear();
    Blocks.clear();
    // Blocks come before cells because the cells look up their block by index. The copied cell
    // pointers are replaced, so nothing refers to the board the snapshot came from.
    for (std::size_t b = 0; b < snapshot.Blocks.size(); ++b)
    {
        auto block = std::make_unique<Block>(snapshot.Blocks[b]);
        block->CurrentCell = &Cells[snapshot.CellOfBlock[b]];
        Blocks.push_back(std::move(block));
    }
    for (int i = 0; i < Size * Size; ++i)
    {
        Cells[i] = snapshot.Cells[i];
        const int block = snapshot.BlockOfCell[i];
        Cells[i].CurrentBlock = block < 0 ? nullptr : Blocks[block].get();
        // Grid is not stored; the restored positions are enough to rebuild it.
        Grid[Index(Cells[i].Position.x, Cells[i].Position.y)] = &Cells[i];
    }
    Score = snapshot.Score;
    ShownScore = snapshot.Score;
    MoveCollected = snapshot.MoveCollected;
    MoveLost = snapshot.MoveLost;
    Moves = snapshot.Moves;
    PlatesLeft = snapshot.PlatesLeft;
    StonesLeft = snapshot.StonesLeft;
    Rotation = snapshot.Rotation;
    RotationDirection = snapshot.RotationDirection;
    State = snapshot.Rotating ? GameState::StateRotating : GameState::StateNormal;
    Settled = snapshot.Settled;
    FallenSinceTurn = snapshot.FallenSinceTurn;
    WinShown = false;
    LoseShown = false;
    // A score of 0 counts as a win here, in line with DecideOnLastStone, since the shown score
    // equals it.
    WinningScore = !(Score < 0.0f);
}

float Board::OldestLostScale() const
{
    return LostBlocks.empty() ? 0.0f : LostBlocks.front()->Scale;
}

bool Board::EffectsDone() const
{
    // The shown score closes in on the score by a fraction of the gap each frame, so it is
    // accepted within a quarter point; a gap of 15 takes roughly two seconds.
    return Popups.empty() && FillingPlates.empty() && LostBlocks.empty() && CollectedBlocks.empty() &&
           Engine::Abs(Score - ShownScore) < 0.25f;
}

// Does nothing while stones remain. If the last stone lifts the score from -15 to 0 while -6 is
// shown, the level is lost.
void Board::DecideOnLastStone()
{
    // The shown score approaches the score from the side it is on now and never passes it, so a
    // score of 0 ends on that side: reached from above it is a win, from below a loss.
    if (StonesLeft == 0)
        WinningScore = Score > 0.0f || (Score == 0.0f && !(ShownScore < 0.0f));
}

bool Board::IsWon() const
{
    return EffectsDone() && IsWinDecided();
}

// While effects still play, this and IsWon are both false; afterwards, with no stone left, exactly
// one is true.
bool Board::IsLost() const
{
    return EffectsDone() && StonesLeft == 0 && !WinningScore;
}

} // namespace Game
