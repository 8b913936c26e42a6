#pragma once

#include "Rope.h"

#include <memory>
#include <vector>

// The ropes of the current room, in slots that keep their positions: a removed rope leaves an
// empty slot and a new rope always takes a new slot at the end.
class TRopeManager
{
public:
    explicit TRopeManager(b2World* world) : World(world) {}

    // Makes a rope and returns its slot, or −1 when both ends are on one body (Box2D cannot join
    // a body to itself): no rope and no slot are made then.
    int AddRope(b2Body* body1, b2Body* body2, b2Vec2 anchor1, b2Vec2 anchor2, bool rigid);
    // Appends, in slot order, every slot whose rope passes within the radius of (x, y); returns
    // how many were appended.
    int FindNear(std::vector<int>& result, float x, float y, float radius) const;
    // Destroys the slot's joint in the world and empties the slot; an empty or unknown slot is
    // left alone.
    void RemoveRope(int slot);
    float RopeLength(const TRope& rope) const;
    void SetRopeLength(int slot, float length);

    TRope* At(int slot) const;
    int Count() const { return int(Items.size()); }

    std::vector<std::unique_ptr<TRope>> Items;
    b2World* World;
};
