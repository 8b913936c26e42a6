/*
 * Keeps the ropes in a list whose indices serve as lasting handles, and pairs each entry with a
 * joint in the world. Box2D destroys a body's joints along with it, so a rope may be used only
 * while both its bodies exist.
 */
#include "RopeManager.h"

int TRopeManager::AddRope(b2Body* body1, b2Body* body2, b2Vec2 anchor1, b2Vec2 anchor2, bool rigid)
{
    if (body1 == nullptr || body2 == nullptr || body1 == body2)
        return -1;
    Items.push_back(std::make_unique<TRope>(World, body1, body2, anchor1, anchor2, rigid));
    return int(Items.size()) - 1;
}

int TRopeManager::FindNear(std::vector<int>& result, float x, float y, float radius) const
{
    int found = 0;
    for (int slot = 0; slot < int(Items.size()); ++slot)
        if (Items[slot] != nullptr && Items[slot]->IsNear(x, y, radius))
        {
            // Earlier contents stay, so a caller wanting a fresh search clears the vector first.
            result.push_back(slot);
            ++found;
        }
    return found;
}

void TRopeManager::RemoveRope(int slot)
{
    TRope* rope = At(slot);
    if (rope == nullptr)
        return;
    // The joint goes before the slot is emptied, because its pointer is kept in the rope.
    World->DestroyJoint(rope->Joint);
    Items[slot].reset();
}

float TRopeManager::RopeLength(const TRope& rope) const
{
    return rope.Joint->GetLength();
}

void TRopeManager::SetRopeLength(int slot, float length)
{
    if (TRope* rope = At(slot))
        rope->Joint->SetLength(length);
}

// Null stands both for a number out of range and for an emptied slot, so one test covers both.
TRope* TRopeManager::At(int slot) const
{
    return slot >= 0 && slot < int(Items.size()) ? Items[slot].get() : nullptr;
}
