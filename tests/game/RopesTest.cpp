/*
 * Checks picking, tying, cutting and resizing of ropes against a live Box2D world. Some tests go
 * the player's way, with clicks and key messages followed by world steps; others call the rope
 * list directly to get exact anchors and lengths. The slot number returned when a rope is added is
 * the handle for later calls, and the slot reads as null once the rope is gone. Coordinates and
 * body indices depend on the room's layout: in room 1, Walls[0] is the floor, Walls[1] the
 * ceiling, Walls[4] the shelf and Movers[0] the crate.
 */
#include "Box2DHelpers.h"
#include "GameFixture.h"

#include <algorithm>
#include <cmath>
#include <string>

using RopesTest = GameFixture;

namespace
{
float Distance(b2Vec2 a, b2Vec2 b)
{
    return (a - b).Length();
}
} // namespace

TEST_F(RopesTest, TwoClicksTieASoftRopeOfTheClickedLength)
{
    // Room 1: from the ball's centre to the underside of the shelf.
    const b2Vec2 ballCentre(-10, 0), shelf(0, 1.5f);
    // The first click on a body only stores that end; the joint is made by the second click, on
    // another body.
    ClickAt(ballCentre);
    EXPECT_TRUE(Picking);
    ClickAt(shelf);
    EXPECT_FALSE(Picking);
    ASSERT_EQ(Ropes->Count(), 1);
    b2DistanceJoint* joint = Ropes->At(0)->Joint;
    EXPECT_EQ(joint->GetBodyA(), Player->Body);
    EXPECT_EQ(joint->GetBodyB(), Level->Walls[4]);
    // The rest length is the distance between the two clicked points, here the root of 10² + 1.5²,
    // about 10.11.
    EXPECT_NEAR(Ropes->RopeLength(*Ropes->At(0)), Distance(ballCentre, shelf), 1e-4);
    EXPECT_TRUE(joint->GetCollideConnected());
    EXPECT_GT(joint->GetStiffness(), 0);
    EXPECT_GT(joint->GetDamping(), 0);
    EXPECT_LT(joint->GetMinLength(), joint->GetLength()) << "a rope with equal limits would be rigid";
    EXPECT_GT(joint->GetMaxLength(), joint->GetLength());
    // Soft: under the ball's weight it stretches well beyond its rest length.
    Steps(25);
    EXPECT_GT(Distance(joint->GetAnchorA(), joint->GetAnchorB()), Ropes->RopeLength(*Ropes->At(0)) + 0.5f);
}

TEST_F(RopesTest, ARopeIsASpringOfHalfAHertzCriticallyDamped)
{
    // Box2D keeps the spring as stiffness k = m ω² and damping c = 2 m ζ ω, with m the pair's
    // reduced mass: the frequency and the damping ratio come back from them.
    const struct
    {
        const char* Name;
        b2Body* Other;
    } pairs[] = {{"ball and wall", Level->Walls[1]}, {"ball and crate", Level->Movers[0]}};
    for (const auto& pair : pairs)
    {
        SCOPED_TRACE(pair.Name);
        const int slot = Ropes->AddRope(Player->Body, pair.Other, b2Vec2(-10, 0), b2Vec2(-10, 9.5f), false);
        const b2DistanceJoint* joint = Ropes->At(slot)->Joint;
        const float mass1 = Player->Body->GetMass(), mass2 = pair.Other->GetMass();
        // Box2D reports mass 0 for a static body, so against the wall the ball's own mass is the
        // reduced mass. For two moving bodies of mass 2 and 3 it would be 6 / 5 = 1.2.
        const float mass = mass2 > 0 ? mass1 * mass2 / (mass1 + mass2) : mass1;
        const float omega = std::sqrt(joint->GetStiffness() / mass);
        EXPECT_NEAR(omega / (2 * b2_pi), 0.5f, 1e-4) << "frequency, Hz";
        EXPECT_NEAR(joint->GetDamping() / (2 * mass * omega), 1.0f, 1e-4) << "damping ratio";
        // The rope has to go before the next one is tied, or two springs would act on the ball in
        // the hanging part below.
        Ropes->RemoveRope(slot);
    }

    // Hanging from the ceiling, the ball sinks to g / ω² below the rope's rest length, about
    // one unit, and does not bounce past it.
    const int slot = Ropes->AddRope(Player->Body, Level->Walls[1], b2Vec2(-10, 0), b2Vec2(-10, 9.5f), false);
    const float rest = Ropes->RopeLength(*Ropes->At(slot));
    float deepest = 0;
    for (int i = 0; i < 150; ++i)
    {
        Steps(1);
        // The ball starts at y 0 and its anchor is its centre, straight below the ceiling point,
        // so -y is both the depth it has sunk and the stretch of the rope.
        deepest = std::max(deepest, -Player->Body->GetPosition().y);
    }
    const float sunk = -Player->Body->GetPosition().y;
    // Half a hertz makes ω equal to π, so the expected depth is 9.8 / 9.87, about 0.993.
    EXPECT_NEAR(sunk, 9.8f / (b2_pi * b2_pi), 0.02f);
    EXPECT_LT(deepest, sunk + 0.02f) << "critically damped: no overshoot";
    EXPECT_NEAR(Player->Body->GetPosition().x, -10, 1e-3);
    // Stretching moves the anchors apart but leaves the stored rest length alone.
    EXPECT_FLOAT_EQ(Ropes->RopeLength(*Ropes->At(slot)), rest);
}

TEST_F(RopesTest, FCutsWithinOneUnitOfTheBallAndQEChangeWithinTwo)
{
    // Ropes standing upright at a distance beside the ball, which holds still at (−10, 0); their
    // ends are on the floor and on a weightless crate, so that nothing moves.
    Player->Body->SetType(b2_staticBody);
    b2Body* crate = Level->Movers[0];
    crate->SetGravityScale(0);
    const struct
    {
        char Key;
        float Distance;
        bool Acts;
    } cases[] = {
        {'F', 0.95f, true},  {'F', 1.05f, false}, {'Q', 1.95f, true},
        {'Q', 2.05f, false}, {'E', 1.95f, true},  {'E', 2.05f, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(1, c.Key) + " at " + std::to_string(c.Distance));
        // The rope runs from y -9.5 to 9 and so passes the ball's height; its distance from the
        // ball is just the offset in x. For 0.95 the rope stands at x -9.05. The cases lie 0.05 on
        // either side of the limits 1 and 2.
        const float x = -10 + c.Distance;
        const int slot = Ropes->AddRope(Level->Walls[0], crate, b2Vec2(x, -9.5f), b2Vec2(x, 9), false);
        const float length = Ropes->RopeLength(*Ropes->At(slot));
        if (c.Key == 'F')
            Tap('F');
        else
        {
            Key(ZV_WM_KEYDOWN, c.Key);
            // A held key changes the length by 0.5 on each update, so exactly one step between
            // press and release gives one change.
            Steps(1);
            Key(ZV_WM_KEYUP, c.Key);
        }
        if (c.Key == 'F')
            EXPECT_EQ(Ropes->At(slot) == nullptr, c.Acts);
        else
        {
            const float change = c.Acts ? (c.Key == 'Q' ? 0.5f : -0.5f) : 0;
            EXPECT_NEAR(Ropes->RopeLength(*Ropes->At(slot)), length + change, 1e-4);
        }
        // After a successful cut the slot is already empty and this does nothing; otherwise it
        // keeps the rope from being found in the next case.
        Ropes->RemoveRope(slot);
    }
}

TEST_F(RopesTest, APointQueryFindsAtMostThirtyTwoShapes)
{
    // Forty small boxes on one point of empty space in room 1.
    const b2Vec2 point(0, -5);
    std::vector<b2Body*> boxes;
    for (int i = 0; i < 40; ++i)
        boxes.push_back(CreateBox(World.get(), point, false, 0.1f, 0.1f, 0, false));
    // Converts the world point to mouse pixels: ten pixels to a unit around (200, 150), with y
    // pointing down. The point (0, -5) becomes (200, 200).
    const float mouse[2] = {200 + point.x * 10, 150 - point.y * 10};
    QueryAtPoint(mouse);
    ASSERT_EQ(Hits.size(), 32u);
    // Which 32 of the 40 overlapping boxes are found is left open; the test only requires that no
    // other body is among them.
    for (b2Fixture* hit : Hits)
        EXPECT_NE(std::find(boxes.begin(), boxes.end(), hit->GetBody()), boxes.end());
    // A click there picks a rope end on the first of them.
    ClickAt(point);
    EXPECT_TRUE(Picking);
    EXPECT_EQ(Hits.size(), 32u);
    EXPECT_EQ(FirstShape, Hits.front());
}

TEST_F(RopesTest, ClicksOnEmptySpaceKeepThePickAndARightClickCancelsIt)
{
    ClickAt(b2Vec2(0, 0)); // nothing there, nothing pending
    EXPECT_FALSE(Picking);
    ClickAt(b2Vec2(-10, 0)); // the ball
    ASSERT_TRUE(Picking);
    EXPECT_EQ(FirstShape->GetBody(), Player->Body);
    ClickAt(b2Vec2(0, 0)); // empty space keeps it pending
    EXPECT_TRUE(Picking);
    EXPECT_EQ(Ropes->Count(), 0);
    ClickAt(b2Vec2(0, 0), ZV_WM_RBUTTONUP);
    EXPECT_FALSE(Picking);
    EXPECT_EQ(FirstShape, nullptr);
    // Had the right click left the ball pending, this click would tie it to the shelf and the
    // count would be 1.
    ClickAt(b2Vec2(6, 2)); // the shelf only starts a new pick
    EXPECT_TRUE(Picking);
    EXPECT_EQ(Ropes->Count(), 0);
}

TEST_F(RopesTest, BothEndsOnOneBodyMakesNoRope)
{
    ClickAt(b2Vec2(0, 2));
    ClickAt(b2Vec2(10, 2)); // the same shelf
    // The second click ends the pick even though no rope comes of it, so the next click starts
    // over.
    EXPECT_FALSE(Picking);
    EXPECT_EQ(Ropes->Count(), 0);
    EXPECT_EQ(World->GetJointCount(), 0);
    Steps(5);
}

TEST_F(RopesTest, RemovedRopeLeavesAnEmptySlotAndNewRopesGoToTheEnd)
{
    b2Body* shelf = Level->Walls[4];
    b2Body* crate = Level->Movers[0];
    ASSERT_EQ(Ropes->AddRope(Player->Body, shelf, b2Vec2(-10, 0), b2Vec2(0, 1.5f), false), 0);
    ASSERT_EQ(Ropes->AddRope(crate, shelf, b2Vec2(5, 0), b2Vec2(5, 1.5f), false), 1);
    Ropes->RemoveRope(0);
    // Count is the number of slots, emptied ones included, so a loop up to it must expect null
    // entries.
    EXPECT_EQ(Ropes->Count(), 2);
    EXPECT_EQ(Ropes->At(0), nullptr);
    EXPECT_EQ(World->GetJointCount(), 1);
    Ropes->RemoveRope(0); // already empty: nothing happens
    // An index past the end is ignored in the same way.
    Ropes->RemoveRope(7);
    // The new rope takes slot 2 and not the free slot 0, so slot numbers are not reused here and
    // the remaining rope keeps its own.
    EXPECT_EQ(Ropes->AddRope(crate, Player->Body, b2Vec2(5, 0), b2Vec2(-10, 0), false), 2);
    std::vector<int> found;
    // Around (5, 0.5), rope 1 runs straight through the point and rope 2 passes 0.5 below it, both
    // within 1.0. The empty slot 0 is skipped.
    EXPECT_EQ(Ropes->FindNear(found, 5, 0.5f, 1.0f), 2);
    EXPECT_EQ(found, (std::vector<int>{1, 2}));
}

TEST_F(RopesTest, NearnessOfARopeToAPoint)
{
    b2Body* shelf = Level->Walls[4];
    // Distance is measured to the segment, not to the endless line through it. From (-11.5, 1.5)
    // the nearest point is the end (-10, 0), about 2.12 away and outside radius 2, though the line
    // itself is only 1.5 away. A distance equal to the radius counts as near. Coinciding anchors
    // have no direction, so the rope is measured as a single point.
    const struct
    {
        const char* Name;
        b2Vec2 A, B;
        float X, Y, Radius;
        bool Near;
    } cases[] = {
        {"on the rope", {-10, 0}, {0, 0}, -5, 0, 0.1f, true},
        {"beside the middle, inside", {-10, 0}, {0, 0}, -5, 1.9f, 2, true},
        {"beside the middle, at the radius", {-10, 0}, {0, 0}, -5, 2, 2, true},
        {"beside the middle, outside", {-10, 0}, {0, 0}, -5, 2.1f, 2, false},
        {"beyond the first end, measured to it", {-10, 0}, {0, 0}, -11.5f, 1.5f, 2, false},
        {"beyond the first end, within", {-10, 0}, {0, 0}, -11, 1, 2, true},
        {"beyond the second end, measured to it", {-10, 0}, {0, 0}, 1.5f, 1.5f, 2, false},
        {"beyond the second end, within", {-10, 0}, {0, 0}, 1.2f, -1.2f, 2, true},
        {"coinciding anchors, within", {-3, 1}, {-3, 1}, -3, 2.5f, 2, true},
        {"coinciding anchors, outside", {-3, 1}, {-3, 1}, -1.5f, 2.5f, 2, false},
    };
    for (const auto& c : cases)
    {
        TRope rope(World.get(), Player->Body, shelf, c.A, c.B, false);
        EXPECT_EQ(rope.IsNear(c.X, c.Y, c.Radius), c.Near) << c.Name;
        // This rope was built outside the rope list, so the test has to destroy its joint itself
        // before the next case.
        World->DestroyJoint(rope.Joint);
    }
}

TEST_F(RopesTest, FNearTwoCrossingRopesRemovesBoth)
{
    b2Body* ball = Player->Body;
    // Without gravity the ball stays at the point where the ropes are anchored until the key is
    // handled.
    ball->SetGravityScale(0);
    ball->SetTransform(b2Vec2(0, -5), 0);
    b2Body* floor = Level->Walls[0];
    b2Body* crate = Level->Movers[0];
    Ropes->AddRope(floor, ball, b2Vec2(-3, -9.5f), b2Vec2(0, -5), false);
    Ropes->AddRope(crate, ball, b2Vec2(5, 0), b2Vec2(0, -5), false);
    // Its nearest point is about seven units from the ball, well beyond the cutting radius of 1.
    Ropes->AddRope(floor, crate, b2Vec2(12, -9.5f), b2Vec2(5, 0), false); // far away: kept
    Tap('F');
    EXPECT_EQ(Ropes->At(0), nullptr);
    EXPECT_EQ(Ropes->At(1), nullptr);
    EXPECT_NE(Ropes->At(2), nullptr);
    EXPECT_EQ(World->GetJointCount(), 1);
    // The slots found by the key press stay in NearRopes after the ropes themselves are gone, in
    // slot order.
    EXPECT_EQ(NearRopes, (std::vector<int>{0, 1}));
}

TEST_F(RopesTest, QLengthensAndEShortensRopesNearTheBall)
{
    // Each update changes the length by 0.5, and E acts only while the rope is longer than 1.0.
    // From 1.2 it therefore makes one step to 0.7 and stops there, below the limit. With both keys
    // down the result is E's while the rope is longer than 1.0 and Q's otherwise: 3 goes to 2 in
    // two updates, 0.4 goes to 0.9 in one.
    const struct
    {
        const char* Name;
        float Start;
        bool Q, E;
        int Updates;
        float Expected;
    } cases[] = {
        {"Q", 3, true, false, 2, 4},
        {"E", 3, false, true, 2, 2},
        {"E stops at 1.0 or less", 1.2f, false, true, 5, 0.7f},
        {"E never shortens 1.0", 1.0f, false, true, 3, 1.0f},
        {"Q and E together, long rope", 3, true, true, 2, 2},
        {"Q and E together, short rope", 0.4f, true, true, 1, 0.9f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Name);
        GoToRoom(1);
        // The ball is fetched after the room is entered, because a room change replaces its body.
        b2Body* ball = Player->Body;
        ball->SetType(b2_staticBody); // keeps the ball where the rope is measured
        const b2Vec2 centre = ball->GetPosition();
        const int slot = Ropes->AddRope(Level->Movers[0], ball, centre + b2Vec2(0.3f, 0), centre, false);
        // The length is set apart from the anchors, which are only 0.3 apart. Nearness goes by the
        // anchors, so the rope stays in reach at every starting length.
        Ropes->SetRopeLength(slot, c.Start);
        // Clears key state left by an earlier case, which would otherwise add its own changes.
        Lengthening = Shortening = false;
        if (c.Q)
            Key(ZV_WM_KEYDOWN, 'Q');
        if (c.E)
            Key(ZV_WM_KEYDOWN, 'E');
        Steps(c.Updates);
        // Box2D keeps a rope at least its linear slop long.
        EXPECT_NEAR(Ropes->RopeLength(*Ropes->At(slot)), std::max(c.Expected, b2_linearSlop), 1e-5);
        Key(ZV_WM_KEYUP, 'Q');
        Key(ZV_WM_KEYUP, 'E');
        const float length = Ropes->RopeLength(*Ropes->At(slot));
        Steps(2);
        EXPECT_FLOAT_EQ(Ropes->RopeLength(*Ropes->At(slot)), length) << "released keys change nothing";
    }
}

TEST_F(RopesTest, RopesFarFromTheBallKeepTheirLength)
{
    // The rope hangs at x 5, some 15 units from the ball, while Q and E reach only 2.
    const int slot = Ropes->AddRope(Level->Movers[0], Level->Walls[4], b2Vec2(5, 0), b2Vec2(5, 1.5f), false);
    const float length = Ropes->RopeLength(*Ropes->At(slot));
    Key(ZV_WM_KEYDOWN, 'Q');
    Steps(3);
    EXPECT_FLOAT_EQ(Ropes->RopeLength(*Ropes->At(slot)), length);
}

TEST_F(RopesTest, APendingRopeEndDoesNotOutliveItsRoom)
{
    ClickAt(b2Vec2(-10, 0)); // the ball of room 1
    ASSERT_TRUE(Picking);
    GoToRoom(2);
    EXPECT_FALSE(Picking);
    EXPECT_EQ(FirstShape, nullptr);
    // Lets the ball fall in the new room first; the click then goes to wherever it is by that
    // time.
    Steps(25);
    ClickAt(Player->Body->GetPosition()); // starts a new pick instead of tying to a body that is gone
    EXPECT_TRUE(Picking);
    EXPECT_EQ(FirstShape->GetBody(), Player->Body);
    EXPECT_EQ(Ropes->Count(), 0);
}
