#pragma once

#include <box2d/box2d.h>

// A rope: a distance joint between two points on two different bodies, made with its rest length
// equal to the distance between them. The world owns the joint; a TRope never destroys it.
class TRope
{
public:
    // Soft (not rigid): a spring of 0.5 Hz with damping ratio 1 and no length limits.
    // Rigid: a fixed distance. The two bodies keep colliding with each other.
    TRope(b2World* world, b2Body* body1, b2Body* body2, b2Vec2 anchor1, b2Vec2 anchor2, bool rigid);

    // True when the segment between the joint's two anchors now passes within `radius` of (x, y).
    // Uses the engine's vector object (single precision).
    bool IsNear(float x, float y, float radius) const;

    b2DistanceJoint* Joint;
};
