/*
 * Builds one of three rooms as Box2D bodies when constructed. Static bodies go into Walls and
 * dynamic ones into Movers, then the room's joint is made if it has one, and the exit sensor and
 * start point come last. Joints pick their bodies by index, so the order of the push_back calls
 * matters.
 */
#include "Level.h"

#include "Box2DHelpers.h"

TLevel::TLevel(b2World* world, int room)
{
    // Any other room number adds no bodies and returns before Exit and Start are assigned.
    if (room < 1 || room > 3)
        return;

    // The same enclosure in every room: x from −14 to 14, y from −9.5 to 9.5 inside.
    Walls.push_back(CreateBox(world, b2Vec2(0, -10), false, 15, 0.5f, 0, false));
    Walls.push_back(CreateBox(world, b2Vec2(0, 10), false, 15, 0.5f, 0, false));
    Walls.push_back(CreateBox(world, b2Vec2(-14.5f, 0), false, 0.5f, 9.5f, 0, false));
    Walls.push_back(CreateBox(world, b2Vec2(14.5f, 0), false, 0.5f, 9.5f, 0, false));

    b2Vec2 exit;
    if (room == 1)
    {
        Walls.push_back(CreateBox(world, b2Vec2(6, 2), false, 8, 0.5f, 0, false)); // shelf
        Movers.push_back(CreateBox(world, b2Vec2(5, 0), true, 2, 1, 100, false));  // crate
        exit = b2Vec2(8, 5);
    }
    else if (room == 2)
    {
        Walls.push_back(CreateBox(world, b2Vec2(10, 2), false, 4, 0.5f, 0, false));   // shelf
        Walls.push_back(CreateBox(world, b2Vec2(-12, -8), false, 2, 0.5f, 0, false)); // steps
        Walls.push_back(CreateBox(world, b2Vec2(-8, -4), false, 2, 0.5f, 0, false));
        Walls.push_back(CreateBox(world, b2Vec2(-4, -2), false, 2, 0.5f, 0, false));
        Walls.push_back(CreateCircle(world, b2Vec2(6, 2), 1, 0));                     // pivot
        Movers.push_back(CreateBox(world, b2Vec2(6, 6), false, 0.5f, 3, 100, false)); // plank
        b2RevoluteJointDef hinge;
        // Index 8 is the pivot: the enclosure takes 0 to 3, the shelf 4 and the steps 5 to 7. The
        // plank spans y 3 to 9, so it turns about a point one unit below its lower end.
        hinge.Initialize(Walls[8], Movers[0], Walls[8]->GetWorldCenter());
        world->CreateJoint(&hinge);
        exit = b2Vec2(10, 5);
    }
    else
    {
        Walls.push_back(CreateCircle(world, b2Vec2(-6, 6), 1, 0)); // pulley wheels
        Walls.push_back(CreateCircle(world, b2Vec2(6, 6), 1, 0));
        Movers.push_back(CreateBox(world, b2Vec2(6, 0), true, 1, 3, 100, false)); // blocks
        Movers.push_back(CreateBox(world, b2Vec2(-6, 0), true, 1, 3, 100, false));
        b2PulleyJointDef pulley;
        // Both ropes start 3.5 long, and the ratio keeps the first length plus four times the
        // second at 17.5. When Movers[0] sinks by 1, Movers[1] rises by 0.25.
        pulley.Initialize(Movers[0], Movers[1], b2Vec2(6, 6), b2Vec2(-6, 6), b2Vec2(6, 2.5f),
                          b2Vec2(-6, 2.5f), 4.0f);
        world->CreateJoint(&pulley);
        exit = b2Vec2(11, -7);
    }
    // A sensor reports overlaps without blocking anything. Its half height of 2.5 puts its lower
    // edge on the shelf top at y 2.5, or on the floor at -9.5 in room 3.
    Exit = CreateBox(world, exit, false, 2, 2.5f, 0, true);
    Start = b2Vec2(-10, 0);
}
