/*
 * Checks the three rooms against tables of their geometry, then runs them to see joints, falling
 * bodies, thrown boxes and the way from one exit to the next. Most tests go through the fixture's
 * global World, Level and Player, which are replaced at each change of room, so pointers taken
 * from them must not be kept across one. The overlap and coordinate helpers are tested on plain
 * numbers, without an engine. Expected resting heights follow from the tables: the floor's top is
 * at -9.5, and a body rests at that plus its half height.
 */
#include "Box2DHelpers.h"
#include "Camera.h"
#include "GameFixture.h"
#include "Utils.h"

#include <cmath>

namespace
{

struct ExpectedBox
{
    float X, Y, HalfWidth, HalfHeight; // HalfHeight 0 marks a circle of radius HalfWidth
};

// Checks position, material and shape of a body that must have exactly one fixture. A failed
// ASSERT leaves only this helper, so the calling test goes on with its next check.
void ExpectBody(b2Body* body, const ExpectedBox& expected, const std::string& what)
{
    SCOPED_TRACE(what);
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->GetPosition().x, expected.X);
    EXPECT_FLOAT_EQ(body->GetPosition().y, expected.Y);
    const b2Fixture* fixture = body->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    EXPECT_EQ(fixture->GetNext(), nullptr);
    EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.2f);
    EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0);
    if (expected.HalfHeight == 0)
    {
        EXPECT_EQ(fixture->GetType(), b2Shape::e_circle);
        EXPECT_FLOAT_EQ(fixture->GetShape()->m_radius, expected.HalfWidth);
    }
    else
    {
        ASSERT_EQ(fixture->GetType(), b2Shape::e_polygon);
        const b2PolygonShape* box = static_cast<const b2PolygonShape*>(fixture->GetShape());
        ASSERT_EQ(box->m_count, 4);
        for (int i = 0; i < 4; ++i)
        {
            // The corners of a centred box are at plus or minus the half sizes, so absolute values
            // make the check independent of the order in which Box2D stores them.
            EXPECT_FLOAT_EQ(std::fabs(box->m_vertices[i].x), expected.HalfWidth);
            EXPECT_FLOAT_EQ(std::fabs(box->m_vertices[i].y), expected.HalfHeight);
        }
    }
}

int CountBodies(b2World* world, b2BodyType type)
{
    int count = 0;
    for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
        count += body->GetType() == type;
    return count;
}

} // namespace

using RoomsTest = GameFixture;

TEST_F(RoomsTest, EachRoomAsBuilt)
{
    // Floor, ceiling, left and right wall, in the order the level must create them. They leave an
    // inside from -14 to 14 across and from -9.5 to 9.5 up.
    const std::vector<ExpectedBox> bounds = {
        {0, -10, 15, 0.5f}, {0, 10, 15, 0.5f}, {-14.5f, 0, 0.5f, 9.5f}, {14.5f, 0, 0.5f, 9.5f}};
    const struct
    {
        int Room;
        std::vector<ExpectedBox> ExtraWalls;
        std::vector<ExpectedBox> Movers;
        // Each mass is the full area times a density of 100: the half sizes 2 and 1 in room 1 give
        // 4 * 2 * 100 = 800.
        std::vector<float> Masses;
        std::vector<bool> FixedRotation;
        b2Vec2 Exit;
        b2JointType Joint;
    } rooms[] = {
        {1, {{6, 2, 8, 0.5f}}, {{5, 0, 2, 1}}, {800}, {true}, {8, 5}, e_unknownJoint},
        {2,
         {{10, 2, 4, 0.5f}, {-12, -8, 2, 0.5f}, {-8, -4, 2, 0.5f}, {-4, -2, 2, 0.5f}, {6, 2, 1, 0}},
         {{6, 6, 0.5f, 3}},
         {600},
         {false},
         {10, 5},
         e_revoluteJoint},
        {3,
         {{-6, 6, 1, 0}, {6, 6, 1, 0}},
         {{6, 0, 1, 3}, {-6, 0, 1, 3}},
         {1200, 1200},
         {true, true},
         {11, -7},
         e_pulleyJoint},
    };
    for (const auto& room : rooms)
    {
        SCOPED_TRACE("room " + std::to_string(room.Room));
        GoToRoom(room.Room);
        ASSERT_EQ(LevelNumber, room.Room);
        // These two sizes are asserted, not just expected, because the loops below index the
        // tables by the level's own counts.
        ASSERT_EQ(Level->Walls.size(), 4 + room.ExtraWalls.size());
        ASSERT_EQ(Level->Movers.size(), room.Movers.size());
        for (size_t i = 0; i < Level->Walls.size(); ++i)
        {
            // The first four walls are common to the rooms; wall 4 is entry 0 of the room's own
            // list.
            ExpectBody(Level->Walls[i], i < 4 ? bounds[i] : room.ExtraWalls[i - 4],
                       "wall " + std::to_string(i));
            EXPECT_EQ(Level->Walls[i]->GetType(), b2_staticBody);
        }
        for (size_t i = 0; i < Level->Movers.size(); ++i)
        {
            ExpectBody(Level->Movers[i], room.Movers[i], "mover " + std::to_string(i));
            EXPECT_EQ(Level->Movers[i]->GetType(), b2_dynamicBody);
            EXPECT_NEAR(Level->Movers[i]->GetMass(), room.Masses[i], 1e-2);
            EXPECT_EQ(Level->Movers[i]->IsFixedRotation(), room.FixedRotation[i]);
        }
        ExpectBody(Level->Exit, {room.Exit.x, room.Exit.y, 2, 2.5f}, "exit");
        EXPECT_EQ(Level->Exit->GetType(), b2_staticBody);
        EXPECT_TRUE(Level->Exit->GetFixtureList()->IsSensor());
        EXPECT_FLOAT_EQ(Level->Start.x, -10);
        EXPECT_FLOAT_EQ(Level->Start.y, 0);

        // Walls, exit and ball are the static and dynamic bodies, and nothing else.
        EXPECT_EQ(CountBodies(World.get(), b2_staticBody), int(Level->Walls.size()) + 1);
        // The one extra dynamic body is the ball, as the one extra static body above is the exit.
        EXPECT_EQ(CountBodies(World.get(), b2_dynamicBody), int(Level->Movers.size()) + 1);
        ASSERT_NE(Player, nullptr);
        // Pi is the area of a circle of radius 1, so the ball's density is 1.
        EXPECT_NEAR(Player->Body->GetMass(), M_PI, 1e-5);
        EXPECT_FLOAT_EQ(Player->Body->GetPosition().x, -10);

        b2Joint* joint = World->GetJointList();
        // In this table e_unknownJoint stands for a room without a joint.
        if (room.Joint == e_unknownJoint)
            EXPECT_EQ(joint, nullptr);
        else
        {
            ASSERT_NE(joint, nullptr);
            EXPECT_EQ(joint->GetType(), room.Joint);
            EXPECT_EQ(joint->GetNext(), nullptr);
        }
    }
}

TEST_F(RoomsTest, RevoluteJointHangsThePlankOnTheNinthWall)
{
    GoToRoom(2);
    ASSERT_EQ(Level->Walls.size(), 9u);
    b2RevoluteJoint* hinge = static_cast<b2RevoluteJoint*>(World->GetJointList());
    // Four bounds come first, so index 8 is the fifth extra wall of room 2, the circle at (6, 2)
    // that serves as the pivot.
    EXPECT_EQ(hinge->GetBodyA(), Level->Walls[8]);
    EXPECT_EQ(hinge->GetBodyB(), Level->Movers[0]);
    EXPECT_NEAR(hinge->GetAnchorA().x, 6, 1e-5);
    EXPECT_NEAR(hinge->GetAnchorA().y, 2, 1e-5);
    EXPECT_FALSE(hinge->IsLimitEnabled());
    EXPECT_FALSE(hinge->IsMotorEnabled());
    EXPECT_FALSE(hinge->GetCollideConnected());
}

TEST_F(RoomsTest, PulleyKeepsFirstLengthPlusFourTimesTheSecond)
{
    GoToRoom(3);
    b2PulleyJoint* pulley = static_cast<b2PulleyJoint*>(World->GetJointList());
    EXPECT_FLOAT_EQ(pulley->GetRatio(), 4);
    // The pulley conserves A + 4 * B, here 3.5 + 14 = 17.5. When the right block sinks 6.5, B must
    // shorten by 6.5 / 4 = 1.625, which is why the left block ends above 1.
    const float before = pulley->GetCurrentLengthA() + 4 * pulley->GetCurrentLengthB();
    EXPECT_NEAR(before, 3.5f + 4 * 3.5f, 1e-4);
    Steps(100);
    EXPECT_NEAR(pulley->GetCurrentLengthA() + 4 * pulley->GetCurrentLengthB(), before, 0.05);
    // The right block goes down to the floor and lifts the left one a quarter as far.
    EXPECT_NEAR(Level->Movers[0]->GetPosition().y, -6.5f, 0.05);
    EXPECT_GT(Level->Movers[1]->GetPosition().y, 1.0f);
}

TEST_F(RoomsTest, RoomNumbersOutsideOneToThreeBuildNothing)
{
    for (int room : {0, 4, -1, 100})
    {
        // A world of its own starts empty, so the body count below shows what the level alone has
        // added.
        b2World world(b2Vec2(0, -9.8f));
        TLevel level(&world, room);
        EXPECT_TRUE(level.Walls.empty());
        EXPECT_TRUE(level.Movers.empty());
        EXPECT_EQ(level.Exit, nullptr);
        EXPECT_EQ(level.Start, b2Vec2(0, 0));
        EXPECT_EQ(world.GetBodyCount(), 0);
    }
}

TEST_F(RoomsTest, CrateFallsToTheFloorAtTheFirstSteps)
{
    b2Body* crate = Level->Movers[0];
    // The crate's half height is 1 and the shelf's underside is at 2 - 0.5 = 1.5, so the two do
    // not touch at the start and nothing holds the crate up.
    EXPECT_LT(crate->GetPosition().y + 1, 1.5f) << "starts below the shelf";
    Steps(1);
    EXPECT_LT(crate->GetLinearVelocity().y, 0);
    Steps(49);
    EXPECT_NEAR(crate->GetPosition().y, -8.5f, 0.05f);
    EXPECT_NEAR(crate->GetPosition().x, 5, 1e-3);
}

TEST_F(RoomsTest, ExitZonePushesNothing)
{
    // A box dropped through the exit zone falls straight through it onto the shelf below.
    b2Body* box = CreateBox(World.get(), b2Vec2(8, 7), false, 0.5f, 0.5f, 1, false);
    Steps(50);
    // The zone spans x 6 to 10 and y 2.5 to 7.5, so the box starts inside it. It rests at 3: the
    // shelf's top at 2.5 plus its half height of 0.5.
    EXPECT_NEAR(box->GetPosition().x, 8, 1e-3);
    EXPECT_NEAR(box->GetPosition().y, 3.0f, 0.05f);
}

TEST_F(RoomsTest, BallReachingTheExitOpensTheNextRoomAndTheLastEndsTheGame)
{
    for (int room = 1; room <= 3; ++room)
    {
        // From the second pass on, this also proves that the single step of the pass before opened
        // the next room.
        ASSERT_EQ(LevelNumber, room);
        // Copied by value, since the step below replaces the level. The zone's half width 2 plus
        // the ball's radius 1 gives the offset of 3.
        const b2Vec2 exit = Level->Exit->GetPosition();
        // The ball's square touches the zone's left edge exactly.
        Player->Body->SetTransform(b2Vec2(exit.x - 3, exit.y), 0);
        // Without gravity or speed the ball stays on the edge during the step, so touching alone
        // has to count.
        Player->Body->SetGravityScale(0);
        Player->Body->SetLinearVelocity(b2Vec2_zero);
        Steps(1);
    }
    EXPECT_EQ(LevelNumber, 4);
    EXPECT_EQ(Level, nullptr);
    EXPECT_EQ(Player, nullptr);
    EXPECT_EQ(Messages, "Вин!|Да, это вин!;");
    EXPECT_TRUE(Engine->QuitRequested());
}

TEST_F(RoomsTest, HandlersAfterTheLastRoomTouchNothingThatIsGone)
{
    GoToRoom(4);
    ASSERT_EQ(Player, nullptr);
    for (char key : {'A', 'D', 'E', 'Q', 'W', 'F', ' '})
        Tap(key);
    // Unlike the taps above, Q and E stay pressed, so the clicks and steps that follow run with
    // both keys held and no player.
    Key(ZV_WM_KEYDOWN, 'Q');
    Key(ZV_WM_KEYDOWN, 'E');
    ClickAt(b2Vec2(0, 0));
    ClickAt(b2Vec2(-15, 15));
    ClickAt(b2Vec2(-15, 15));
    Steps(30);
    EXPECT_EQ(LevelNumber, 4);
    // A single entry shows that the later steps did not end the game a second time.
    EXPECT_EQ(Messages, "Вин!|Да, это вин!;");
}

TEST_F(RoomsTest, ThrownBoxStartsOutsideTheRoomAsABullet)
{
    const int before = World->GetBodyCount();
    Key(ZV_WM_KEYUP, ' ');
    ASSERT_EQ(World->GetBodyCount(), before + 1);
    b2Body* box = World->GetBodyList(); // Box2D lists the newest body first
    EXPECT_EQ(box->GetPosition(), b2Vec2(-15, 15));
    EXPECT_TRUE(box->IsBullet());
    EXPECT_FALSE(box->IsFixedRotation());
    EXPECT_NEAR(box->GetMass(), 1, 1e-6);
    EXPECT_NEAR(box->GetLinearVelocity().x, 50, 1e-4);
    EXPECT_NEAR(box->GetLinearVelocity().y, -50, 1e-4);
    EXPECT_NEAR(box->GetAngularVelocity(), 0, 1e-4);
    Key(ZV_WM_KEYDOWN, ' ');
    EXPECT_EQ(World->GetBodyCount(), before + 1) << "a box is thrown on release only";
}

TEST_F(RoomsTest, AThrownBoxSlidesOverTheCeilingAndFallsAwayOutsideTheRoom)
{
    Key(ZV_WM_KEYUP, ' ');
    b2Body* box = World->GetBodyList();
    // From y 15 at 50 units a second the box needs 0.08 seconds to come down to 11, two steps of
    // 40 ms; the third lets the contact settle.
    Steps(3);
    // On the ceiling, whose top is at 10.5.
    EXPECT_NEAR(box->GetPosition().y, 11, 0.02f);
    EXPECT_NEAR(box->GetLinearVelocity().y, 0, 0.01f);
    EXPECT_GT(box->GetLinearVelocity().x, 20) << "sliding right";
    // The loop ends once the box is disabled; the limit of 200 steps keeps a box that never leaves
    // from hanging the test.
    for (int i = 0; i < 200 && box->IsEnabled(); ++i)
    {
        Steps(1);
        const b2Vec2 at = box->GetPosition();
        const bool belowTheCeilingTop = at.y < 10.5f + 0.5f - 0.02f;
        // Reads as: if the box is below the ceiling's top, its left edge must be past x = 15,
        // where the ceiling ends. The 0.02 allows for slight sinking at contact.
        ASSERT_TRUE(!belowTheCeilingTop || at.x - 0.5f > 15)
            << "below the ceiling's top only beyond the room's right side, at " << at.x << ", " << at.y;
    }
    EXPECT_FALSE(box->IsEnabled()) << "gone beyond the world's bounds";
    EXPECT_NEAR(Player->Body->GetPosition().x, -10, 1e-3) << "nothing in the room was hit";
    EXPECT_NEAR(Level->Movers[0]->GetPosition().x, 5, 1e-3);
}

TEST_F(RoomsTest, BodiesLeavingTheWorldAreFrozen)
{
    b2Body* lost = CreateBox(World.get(), b2Vec2(99, 0), false, 0.5f, 0.5f, 1, false);
    // At 50 units a second a 40 ms step covers 2 units, so two steps carry the box from 99 to
    // about 103.
    lost->SetLinearVelocity(b2Vec2(50, 0));
    Steps(2);
    EXPECT_FALSE(lost->IsEnabled());
    EXPECT_TRUE(Player->Body->IsEnabled());
}

TEST(Geometry, BoxOverlapCountsTouchingEdges)
{
    const struct
    {
        float X, Y, R;
        bool Expected;
    } cases[] = {
        {8, 5, 1, true},                           // inside
        {5, 5, 1, true},                           // right edge of the square on the zone's left edge (6)
        {4.999f, 5, 1, false},                     // just short of it
        {11, 5, 1, true},                          // left edge on the zone's right edge (10)
        {11.01f, 5, 1, false}, {8, 1.5f, 1, true}, // top edge on the zone's bottom (2.5)
        {8, 1.49f, 1, false},  {8, 8.5f, 1, true}, // bottom edge on the zone's top (7.5)
        {8, 8.51f, 1, false},  {5, 1.5f, 1, true}, // corners touching
        {8, 5, 0, true},                           // a point
        {20, 20, 100, true},                       // a square around the whole zone
    };
    // The zone is given by its lower left corner (6, 2.5), width 4 and height 5. The ball counts
    // as a square of half side R: at (5, 1.5) with R 1 its corner touches, though a circle there
    // would not reach.
    for (const auto& c : cases)
        EXPECT_EQ(BoxOverlap(c.X, c.Y, c.R, 6, 2.5f, 4, 5), c.Expected) << c.X << ", " << c.Y << " r " << c.R;
}

TEST(Geometry, ScreenToWorld)
{
    // Ten pixels make one unit and pixel y grows downwards: x = (Mx - 200) / 10 and y = (150 - My)
    // / 10, so (210, 140) becomes (1, 1).
    const struct
    {
        float Mx, My, X, Y;
    } cases[] = {{200, 150, 0, 0},
                 {0, 0, -20, 15},
                 {400, 300, 20, -15},
                 {210, 140, 1, 1},
                 {65535, 65535, 6533.5f, -6538.5f}};
    for (const auto& c : cases)
    {
        const b2Vec2 p = ScreenToWorld(c.Mx, c.My);
        EXPECT_FLOAT_EQ(p.x, c.X);
        EXPECT_FLOAT_EQ(p.y, c.Y);
    }
}

TEST_F(RoomsTest, MouseCoordinatesAreUnsignedSixteenBits)
{
    // The low half holds x and the high half y. In 0x8000FFFE these are 65534 and 32768; read as
    // signed they would turn into -2 and -32768.
    const struct
    {
        uint32_t Second;
        float X, Y;
    } cases[] = {
        {(20u << 16) | 10u, 10, 20}, {0xFFFFFFFFu, 65535, 65535}, {0x8000FFFEu, 65534, 32768}, {0, 0, 0}};
    for (const auto& c : cases)
    {
        OnMessage(ZV_WM_MOUSEMOVE, 0, c.Second);
        EXPECT_EQ(MousePos[0], c.X);
        EXPECT_EQ(MousePos[1], c.Y);
    }
}
