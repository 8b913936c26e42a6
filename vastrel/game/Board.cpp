#include "Board.h"

#include "frame/Log.h"
#include "frame/Math.h"
#include "frame/String.h"

#include <algorithm>

namespace Game
{

namespace
{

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
            Cell& cell = cells[Index(x, y)];
            cell.position = Engine::Point(x, y);
            grid[Index(x, y)] = &cell;
        }
    }
}

void Board::Clear()
{
    for (Cell* cell : grid)
    {
        cell->kind = CellKind::Hole;
        cell->readiness = 1.0f;
        cell->block = nullptr;
    }
    blocks.clear();

    popups.clear();
    collectedBlocks.clear();
    lostBlocks.clear();
    fillingPlates.clear();

    stonesLeft = 0;
    platesLeft = 0;
    score = 0.0f;
    shownScore = 0.0f;
    moveCollected = 0;
    moveLost = 0;
    moves = 0;
    rotation = 0.0f;
    state = GameState::StateNormal;
    winShown = false;
    loseShown = false;
    settled = true;
}

void Board::SetCell(int x, int y, CellKind kind)
{
    grid[Index(x, y)]->kind = kind;
}

void Board::AddBlock(int x, int y, BlockKind kind)
{
    Cell* cell = grid[Index(x, y)];
    Assert(cell->block == nullptr);
    if (cell->block != nullptr)
        return;
    cell->kind = CellKind::Open;
    auto block = std::make_unique<Block>();
    block->kind = kind;
    block->cell = cell;
    cell->block = block.get();
    blocks.push_back(std::move(block));
    if (kind == BlockKind::Stone)
        ++stonesLeft;
    else
        ++platesLeft;
}

void Board::BeginRotation(bool clockwise)
{
    state = GameState::StateRotating;
    rotationDirection = clockwise ? -1.0f : 1.0f;
    rotation = 0.0f;
    ++moves;
    for (Cell* cell : grid)
    {
        const int x = cell->position.x;
        const int y = cell->position.y;
        cell->drawPosition = Engine::Vector(cell->position);
        cell->targetPosition = clockwise ? Engine::Point(y, Size - 1 - x) : Engine::Point(Size - 1 - y, x);
    }
}

void Board::SetState(GameState newState)
{
    if (newState == GameState::StateNormal && state != GameState::StateNormal)
        rotation = 0.0f;
    state = newState;
}

void Board::Advance(float dt)
{
    if (state == GameState::StateHint)
        return;

    for (auto& block : lostBlocks)
        block->Integrate(dt);
    RemoveIf(lostBlocks, [](const std::unique_ptr<Block>& block) { return block->scale == 0.0f; });

    for (auto& block : collectedBlocks)
        block->Integrate(dt);
    RemoveIf(collectedBlocks, [](const std::unique_ptr<Block>& block) { return block->alpha == 0.0f; });

    shownScore += (score - shownScore) * dt * 2.0f;

    for (auto& popup : popups)
        popup->Animate(dt);
    RemoveIf(popups, [](const std::unique_ptr<ScorePopup>& popup) { return popup->alpha == 0.0f; });

    if (state == GameState::StateRotating)
    {
        RotationStep(dt);
        return;
    }

    for (Cell* cell : grid)
        cell->readiness = std::min(1.0f, cell->readiness + 7.0f * dt);

    for (auto& plate : fillingPlates)
        plate->Integrate(dt);
    RemoveIf(fillingPlates, [](const std::unique_ptr<Block>& block) { return block->alpha == 0.0f; });

    FallStep(dt);
    // Blocks handed over to another list during the pass left an empty slot behind.
    RemoveIf(blocks, [](const std::unique_ptr<Block>& block) { return !block; });
}

void Board::RotationStep(float dt)
{
    rotation += rotationDirection * dt * 1.2f;
    const float s = Engine::EaseInOut(Engine::Abs(rotation));
    for (Cell* cell : grid)
    {
        cell->drawPosition = Engine::Vector(cell->position.x * (1.0f - s) + cell->targetPosition.x * s,
                                            cell->position.y * (1.0f - s) + cell->targetPosition.y * s);
    }
    if (Engine::Abs(rotation) <= 1.0f)
        return;

    Cell* turned[Size * Size];
    for (Cell* cell : grid)
    {
        cell->position = cell->targetPosition;
        turned[Index(cell->position.x, cell->position.y)] = cell;
    }
    std::copy(std::begin(turned), std::end(turned), std::begin(grid));
    state = GameState::StateNormal;
    rotation = 0.0f;
    moveCollected = 0;
    moveLost = 0;
}

void Board::FallStep(float dt)
{
    int moving = 0;
    for (auto& slot : blocks)
    {
        Block& block = *slot;
        block.Integrate(dt);
        if (block.state == BlockState::Resting)
        {
            block.direction.y = -1;
            const Engine::Point target(block.cell->position.x + block.direction.x,
                                       block.cell->position.y + block.direction.y);
            if (!Inside(target.x, target.y))
                continue;
            Cell* destination = CellAt(target);
            if (destination->block != nullptr || destination->kind == CellKind::Wall ||
                destination->readiness != 1.0f)
                continue;
            block.cell->block = nullptr;
            block.cell->readiness = 0.0f;
            destination->block = &block;
            block.cell = destination;
            block.offset = Engine::Vector();
            block.state = BlockState::Falling;
            block.position = Engine::Vector(block.direction.x * -CellSize, block.direction.y * -CellSize);
            block.velocity = Engine::Vector(block.direction.x * 75.0f, block.direction.y * 75.0f);
            ++moving;
        }
        else if (block.state == BlockState::Falling)
        {
            ++moving;
            if (Engine::Abs(block.offset.x) >= CellSize || Engine::Abs(block.offset.y) >= CellSize)
                Arrive(slot, moving);
        }
    }
    settled = moving == 0;
}

void Board::Arrive(std::unique_ptr<Block>& slot, int& moving)
{
    Block& block = *slot;
    Cell* cell = block.cell;
    const Engine::Vector cellCorner(cell->position.x * CellSize, cell->position.y * CellSize);
    const bool stone = block.kind == BlockKind::Stone;

    if (cell->kind == CellKind::Hole && stone)
    {
        cell->block = nullptr;
        block.state = BlockState::Lost;
        block.spin = Engine::Random(180.0f) - 90.0f;
        block.acceleration = Engine::Vector();
        block.position = Engine::Vector(block.position.x + cellCorner.x, block.position.y + cellCorner.y);
        block.cell = nullptr;
        --moving;
        ++moveLost;
        const int value = -15 * moveLost;
        AddPopup(Engine::Vector(block.position.x + 20.0f, block.position.y + 20.0f),
                 Engine::IntToWide(value));
        score += static_cast<float>(value);
        --stonesLeft;
        lostBlocks.push_back(std::move(slot));
        return;
    }
    if (cell->kind == CellKind::Hole)
    {
        cell->kind = CellKind::Open;
        cell->block = nullptr;
        block.state = BlockState::Filling;
        block.acceleration = Engine::Vector();
        block.position = cellCorner;
        block.cell = nullptr;
        --platesLeft;
        --moving;
        fillingPlates.push_back(std::move(slot));
        return;
    }
    if (cell->kind == CellKind::Target && stone)
    {
        cell->block = nullptr;
        block.state = BlockState::Collected;
        block.acceleration = Engine::Vector();
        block.spin = Engine::Random(180.0f) - 90.0f;
        block.position = cellCorner;
        block.cell = nullptr;
        --moving;
        ++moveCollected;
        const int value = 15 * moveCollected;
        AddPopup(Engine::Vector(block.position.x + 20.0f, block.position.y + 20.0f),
                 u"+" + Engine::IntToWide(value));
        score += static_cast<float>(value);
        --stonesLeft;
        collectedBlocks.push_back(std::move(slot));
        return;
    }

    // An open cell, or the yellow cell under a plate: pass on, or stop.
    const Engine::Point next(cell->position.x + block.direction.x, cell->position.y + block.direction.y);
    Cell* nextCell = Inside(next.x, next.y) ? CellAt(next) : nullptr;
    if (nextCell != nullptr && nextCell->block == nullptr && nextCell->kind != CellKind::Wall)
    {
        const float sx = Engine::Sign(block.offset.x) * CellSize;
        const float sy = Engine::Sign(block.offset.y) * CellSize;
        block.offset = Engine::Vector(block.offset.x - sx, block.offset.y - sy);
        block.position = Engine::Vector(block.position.x - sx, block.position.y - sy);
        nextCell->block = &block;
        block.cell = nextCell;
        cell->block = nullptr;
        cell->readiness = 0.0f;
    }
    else
    {
        block.direction = Engine::Point();
        block.offset = Engine::Vector();
        block.position = Engine::Vector();
        block.velocity = Engine::Vector();
        block.state = BlockState::Resting;
    }
}

void Board::AddPopup(const Engine::Vector& position, const Engine::WideString& text)
{
    auto popup = std::make_unique<ScorePopup>();
    popup->position = position;
    popup->text = text;
    popups.push_back(std::move(popup));
}

float Board::OldestLostScale() const
{
    return lostBlocks.empty() ? 0.0f : lostBlocks.front()->scale;
}

bool Board::EffectsDone() const
{
    return popups.empty() && fillingPlates.empty() && lostBlocks.empty() && collectedBlocks.empty() &&
           Engine::Abs(score - shownScore) < 0.25f;
}

bool Board::IsWon() const
{
    return EffectsDone() && !(shownScore < 0.0f) && stonesLeft == 0;
}

bool Board::IsLost() const
{
    return EffectsDone() && shownScore < 0.0f && stonesLeft == 0;
}

} // namespace Game
