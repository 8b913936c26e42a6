#pragma once

#include <box2d/box2d.h>

// The ball the player steers: a dynamic circle of radius 1 and density 1 whose controls set its
// velocity directly. The world owns the body.
class TPlayer
{
public:
    TPlayer(b2World* world, b2Vec2 start);

    // Horizontal speed becomes v; the vertical speed is kept.
    void SetSpeedX(float v);
    // Removes sideways speed and spin (and any accumulated force), keeping the vertical speed.
    void StopX();
    // Vertical speed becomes 10 when it is 0 after rounding (from −0.5 to 0.5), else nothing.
    void Jump();

    b2Body* Body;
};
