/*
 * Makes the distance joint behind a rope, either springy or fixed, and measures how far a point
 * lies from the line between its ends.
 */
#include "Rope.h"

#include "Resources.h"

static b2DistanceJoint* MakeJoint(b2World* world, b2Body* body1, b2Body* body2, b2Vec2 anchor1,
                                  b2Vec2 anchor2, bool rigid)
{
    b2DistanceJointDef definition;
    // Must come first: it sets the anchors and the rest length that the rigid branch copies into
    // both limits.
    definition.Initialize(body1, body2, anchor1, anchor2);
    definition.collideConnected = true;
    if (!rigid)
    {
        // A spring only acts between the length limits; without limits the rope is a pure
        // spring, as soft as it was made.
        definition.minLength = 0;
        definition.maxLength = FLT_MAX;
        // Stiffness is worked out from the two bodies' masses, so light and heavy pairs swing at
        // the same rate. For an effective mass of 1, 0.5 Hz gives about 9.87 and a damping of
        // about 6.28.
        b2LinearStiffness(definition.stiffness, definition.damping, 0.5f, 1.0f, body1, body2);
    }
    else
    {
        definition.minLength = definition.length;
        definition.maxLength = definition.length;
        definition.stiffness = 0;
        definition.damping = 0;
    }
    return static_cast<b2DistanceJoint*>(world->CreateJoint(&definition));
}

TRope::TRope(b2World* world, b2Body* body1, b2Body* body2, b2Vec2 anchor1, b2Vec2 anchor2, bool rigid)
    : Joint(MakeJoint(world, body1, body2, anchor1, anchor2, rigid))
{
}

bool TRope::IsNear(float x, float y, float radius) const
{
    const b2Vec2 anchorA = Joint->GetAnchorA(), anchorB = Joint->GetAnchorB();
    const ZvVec3 a = Vector->Make(anchorA.x, anchorA.y, 0);
    const ZvVec3 b = Vector->Make(anchorB.x, anchorB.y, 0);
    const ZvVec3 p = Vector->Make(x, y, 0);
    const ZvVec3 v = Vector->Sub(b, a);
    const ZvVec3 w = Vector->Sub(p, a);
    // c1 / c2 is the point's place along the rope, 0 at a and 1 at b; outside that range the
    // nearer end counts. For a = (0, 0), b = (4, 0), p = (1, 2) it is 4 / 16 = 0.25, so the
    // nearest point is (1, 0) and the distance 2. Ends that coincide give c1 = 0 and never reach
    // the division.
    const float c1 = Vector->Dot(w, v);
    float distance;
    if (c1 <= 0)
        distance = Vector->Length(Vector->Sub(p, a));
    else
    {
        const float c2 = Vector->Dot(v, v);
        if (c2 <= c1)
            distance = Vector->Length(Vector->Sub(p, b));
        else
            distance = Vector->Length(Vector->Sub(p, Vector->Add(a, Vector->Scale(v, c1 / c2))));
    }
    return distance <= radius;
}
