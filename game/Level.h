#pragma once

#include <box2d/box2d.h>

#include <vector>

// One of the three fixed rooms, built into a fresh world. The world owns every body and joint;
// a TLevel only refers to them.
class TLevel
{
public:
    // Builds room 1, 2 or 3; any other number builds nothing (no bodies, no exit, start (0, 0)).
    TLevel(b2World* world, int room);

    std::vector<b2Body*> Walls;  // static bodies, the four bounds first
    std::vector<b2Body*> Movers; // dynamic bodies
    b2Body* Exit = nullptr;      // static sensor box, 4 × 5
    b2Vec2 Start{0, 0};          // where the ball is made
};
