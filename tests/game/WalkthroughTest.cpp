// Plays the three rooms through the game's own message and update handlers, the way a player
// would: keys as key-down (repeated while held) and key-up messages, ropes by mouse clicks.
#include "GameFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{

class Walkthrough : public GameFixture
{
protected:
    // One update with D held (a key repeat each update) or released, jumping again at the top
    // of every jump when `climb` is set.
    void Drive(bool right, bool climb)
    {
        if (right)
            Key(ZV_WM_KEYDOWN, 'D');
        else if (HeldRight)
            Key(ZV_WM_KEYUP, 'D');
        HeldRight = right;
        if (climb && std::fabs(Player->Body->GetLinearVelocity().y) <= 0.5f)
        {
            Key(ZV_WM_KEYDOWN, 'W');
            Key(ZV_WM_KEYUP, 'W');
        }
        Steps(1);
        ++Updates;
    }

    // Updates until the room number changes or the limit runs out; true when it changed.
    bool RunUntilRoomChanges(int room, int limit, bool right, bool climb)
    {
        for (int i = 0; i < limit && LevelNumber == room; ++i)
            Drive(right, climb);
        return LevelNumber != room;
    }

    bool HeldRight = false;
    int Updates = 0;
};

} // namespace

TEST_F(Walkthrough, AllThreeRoomsCanBeWonAsBuilt)
{
    // Room 1: climb beside the start, then go right over the shelf into the exit.
    ASSERT_EQ(LevelNumber, 1);
    for (int i = 0; i < 250 && Player->Body->GetPosition().y < 5; ++i)
        Drive(false, true);
    ASSERT_GT(Player->Body->GetPosition().y, 5) << "the ball climbs by jumping at the top of each jump";
    ASSERT_TRUE(RunUntilRoomChanges(1, 250, true, true))
        << "room 1 not won, ball at " << Player->Body->GetPosition().x << ", "
        << Player->Body->GetPosition().y;
    Key(ZV_WM_KEYUP, 'D');
    HeldRight = false;

    // Room 2: a rope from the ball to the ceiling hauls it up; F cuts it; then over the plank.
    ASSERT_EQ(LevelNumber, 2);
    Steps(25); // the ball lands
    const b2Vec2 ball = Player->Body->GetPosition();
    ClickAt(ball);
    ClickAt(b2Vec2(ball.x, 9.5f));
    ASSERT_EQ(Ropes->Count(), 1);
    ASSERT_NE(Ropes->At(0), nullptr);
    Key(ZV_WM_KEYDOWN, 'E');
    for (int i = 0; i < 100 && Player->Body->GetPosition().y < 6; ++i)
    {
        Key(ZV_WM_KEYDOWN, 'E');
        Steps(1);
    }
    Key(ZV_WM_KEYUP, 'E');
    EXPECT_GT(Player->Body->GetPosition().y, 6) << "the rope pulls the ball up";
    EXPECT_LE(Ropes->RopeLength(*Ropes->At(0)), 1.0f);
    Tap('F');
    EXPECT_EQ(Ropes->At(0), nullptr) << "F cuts the rope at the ball";
    ASSERT_TRUE(RunUntilRoomChanges(2, 500, true, true))
        << "room 2 not won, ball at " << Player->Body->GetPosition().x << ", "
        << Player->Body->GetPosition().y;
    Key(ZV_WM_KEYUP, 'D');
    HeldRight = false;

    // Room 3: under the lifted left block, then over the right one onto the exit in the corner.
    ASSERT_EQ(LevelNumber, 3);
    Steps(50); // the blocks settle
    for (int i = 0; i < 250 && Player->Body->GetPosition().x < 0; ++i)
        Drive(true, false);
    ASSERT_GE(Player->Body->GetPosition().x, 0) << "the ball rolls under the raised block";
    for (int i = 0; i < 500 && LevelNumber == 3; ++i)
        Drive(true, Player->Body->GetPosition().x < 8); // over the block, then down into the corner
    ASSERT_EQ(LevelNumber, 4) << "room 3 not won";

    EXPECT_EQ(LevelNumber, 4);
    EXPECT_EQ(Player, nullptr);
    EXPECT_EQ(Messages, "Вин!|Да, это вин!;");
    EXPECT_TRUE(Engine->QuitRequested());
}

namespace
{

// Routes a player would take through each room: rolling, jumping from where the ball stands, and
// ropes where the room needs them. Every stage checks where the room's walls, shelves, blocks and
// physics have put the ball, so a body or an exit out of place makes the route fail.
class Route : public GameFixture
{
protected:
    b2Vec2 Ball() const { return Player->Body->GetPosition(); }
    b2Vec2 Velocity() const { return Player->Body->GetLinearVelocity(); }

    // One update; when it wins the room, WonAt is where the ball was just before it.
    void Update()
    {
        const int room = LevelNumber;
        const b2Vec2 ball = Ball();
        Steps(1);
        if (LevelNumber != room)
            WonAt = ball;
    }
    // Updates with a key held (a key repeat each update), then the key's release. Stops when the
    // room is won or when `goOn`, called after each update in the room, returns false.
    void Hold(char key, int updates, const std::function<bool()>& goOn = nullptr)
    {
        const int room = LevelNumber;
        for (int i = 0; i < updates; ++i)
        {
            Key(ZV_WM_KEYDOWN, key);
            Update();
            if (LevelNumber != room || (goOn && !goOn()))
                break;
        }
        Key(ZV_WM_KEYUP, key);
    }
    void Wait(int updates)
    {
        for (int i = 0; i < updates; ++i)
            Update();
    }
    // Two clicks: a rope from the ball's centre to a point on another body.
    void TieBallTo(b2Vec2 point)
    {
        const int before = Ropes->Count();
        ClickAt(Ball());
        ClickAt(point);
        ASSERT_EQ(Ropes->Count(), before + 1);
    }
    bool RestsAt(float y) const { return std::fabs(Ball().y - y) < 0.02f && std::fabs(Velocity().y) < 0.01f; }

    b2Vec2 WonAt{NAN, NAN};
};

} // namespace

TEST_F(Route, RoomOneUpOnARopeAndOntoTheShelf)
{
    Wait(40);
    ASSERT_TRUE(RestsAt(-8.5f)) << "on the floor";
    // A rope to the ceiling left of the shelf; E hauls the ball up above the shelf.
    TieBallTo(b2Vec2(-6, 9.5f));
    Hold('E', 60);
    ASSERT_EQ(LevelNumber, 1) << "won on the way up";
    EXPECT_LE(Ropes->RopeLength(*Ropes->At(0)), 1.0f);
    EXPECT_GT(Ball().y, 5) << "above the shelf";
    EXPECT_LT(Ball().x, -2) << "left of its end";
    // D, and F cuts the rope: the ball flies right, lands on the shelf and rolls into the exit.
    Key(ZV_WM_KEYDOWN, 'D');
    Tap('F');
    float landedAt = NAN;
    Hold('D', 100,
         [&]
         {
             if (std::isnan(landedAt) && RestsAt(3.5f))
                 landedAt = Ball().x;
             return true;
         });
    ASSERT_EQ(LevelNumber, 2) << "room 1 not won, the ball at " << Ball().x << ", " << Ball().y;
    EXPECT_GT(landedAt, -2) << "landed on the shelf";
    EXPECT_LT(landedAt, 4) << "before the exit";
    // The zone starts at x 6 and stands on the shelf: the ball's square touches it at x 5.
    EXPECT_NEAR(WonAt.x, 4.9f, 0.11f);
    EXPECT_NEAR(WonAt.y, 3.5f, 0.02f);
}

TEST_F(Route, RoomTwoUpTheStepsAndOverThePlank)
{
    GoToRoom(2);
    Wait(30);
    ASSERT_TRUE(RestsAt(-2.5f)) << "on the middle step";
    // Along the step, then a jump from it onto the next one.
    Hold('D', 8);
    Wait(5);
    ASSERT_TRUE(RestsAt(-2.5f));
    Tap('W');
    Hold('D', 20);
    Wait(40);
    ASSERT_TRUE(RestsAt(-0.5f)) << "on the top step, the ball at " << Ball().x << ", " << Ball().y;
    EXPECT_GT(Ball().x, -6);
    EXPECT_LT(Ball().x, -2);
    // A rope to the ceiling left of the plank; E hauls, and D swings the ball up to the plank.
    TieBallTo(b2Vec2(3, 9.5f));
    Hold('E', 20);
    Hold('D', 30);
    ASSERT_EQ(LevelNumber, 2) << "won on the way up";
    EXPECT_NEAR(Ball().x, 4.5f, 0.05f) << "against the plank's side";
    EXPECT_GT(Ball().y, 4) << "above the pivot";
    b2Body* plank = Level->Movers[0];
    EXPECT_NEAR(plank->GetAngle(), 0, 0.01f) << "still upright";
    // F cuts the rope; D pushes the plank over to the right about its pivot and rides up it into
    // the exit on the shelf.
    Tap('F');
    EXPECT_EQ(Ropes->At(0), nullptr);
    float tipped = 0, offPivot = 0;
    Hold('D', 100,
         [&]
         {
             tipped = std::min(tipped, plank->GetAngle());
             offPivot = std::max(offPivot, std::fabs((plank->GetPosition() - b2Vec2(6, 2)).Length() - 4));
             return true;
         });
    ASSERT_EQ(LevelNumber, 3) << "room 2 not won, the ball at " << Ball().x << ", " << Ball().y;
    EXPECT_LT(tipped, -0.3f) << "the plank tips to the right";
    EXPECT_LT(offPivot, 0.01f) << "about its pivot, four units below its centre";
    EXPECT_GT(WonAt.x, 6) << "over the pivot";
    EXPECT_LT(WonAt.x, 7.01f) << "the zone starts at x 8";
    EXPECT_GT(WonAt.y, 3.5f);
    EXPECT_LT(WonAt.y, 8.5f);
}

TEST_F(Route, RoomThreeUnderTheRaisedBlockAndUnderTheLiftedOne)
{
    GoToRoom(3);
    Wait(50);
    ASSERT_TRUE(RestsAt(-8.5f)) << "on the floor";
    b2Body* right = Level->Movers[0];
    // The right block has dropped to the floor and lifted the left one: the ball rolls under the
    // left block and stops against the right one.
    float highest = Ball().y;
    Hold('D', 200,
         [&]
         {
             highest = std::max(highest, Ball().y);
             return Ball().x < 3.5f;
         });
    EXPECT_LT(highest, -8.45f) << "rolled along the floor under the left block";
    Hold('D', 10);
    EXPECT_NEAR(Ball().x, 4, 0.02f) << "against the right block";
    // A rope from the foot of the right block to the ceiling; E, held beside it, lifts the block.
    ClickAt(b2Vec2(5.5f, -8.5f));
    ClickAt(b2Vec2(5.5f, 9.5f));
    ASSERT_EQ(Ropes->Count(), 1);
    EXPECT_EQ(Ropes->At(0)->Joint->GetBodyA(), right);
    Hold('E', 40);
    ASSERT_EQ(LevelNumber, 3);
    EXPECT_GT(right->GetPosition().y - 3, -7.5f) << "the block's foot is above the ball";
    // Under it, along the floor, into the exit in the corner.
    Hold('D', 150);
    ASSERT_EQ(LevelNumber, 4) << "room 3 not won, the ball at " << Ball().x << ", " << Ball().y;
    EXPECT_NEAR(WonAt.x, 7.9f, 0.11f) << "the zone starts at x 9";
    EXPECT_NEAR(WonAt.y, -8.5f, 0.02f) << "on the floor";
    EXPECT_EQ(Messages, "Вин!|Да, это вин!;");
}
