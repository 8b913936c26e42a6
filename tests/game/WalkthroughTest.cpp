// Plays the three rooms through the game's own message and update handlers, the way a player
// would: keys as key-down (repeated while held) and key-up messages, ropes by mouse clicks.
#include "GameFixture.h"

#include <cmath>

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
