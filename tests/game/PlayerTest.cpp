/*
 * Drives the ball with key messages and reads its Box2D body to check steering and jumping.
 * GameFixture starts each test in room 1; velocities are set by hand to isolate a key's effect,
 * and Steps runs the simulation where gravity or stored forces matter.
 */
#include "GameFixture.h"

using PlayerTest = GameFixture;

TEST_F(PlayerTest, SpeedControlsKeepTheVerticalSpeed)
{
    b2Body* ball = Player->Body;
    ball->SetLinearVelocity(b2Vec2(2, -3));
    ball->SetAngularVelocity(4);
    Key(ZV_WM_KEYDOWN, 'A');
    EXPECT_EQ(ball->GetLinearVelocity(), b2Vec2(-5, -3));
    Key(ZV_WM_KEYDOWN, 'D');
    EXPECT_EQ(ball->GetLinearVelocity(), b2Vec2(5, -3));
    EXPECT_FLOAT_EQ(ball->GetAngularVelocity(), 4) << "setting the speed leaves the spin";

    // Box2D holds an applied force until the next step, so stopping the ball takes more than
    // zeroing its speed: a force left over would push it sideways in the step below.
    ball->ApplyForceToCenter(b2Vec2(100, 0), true);
    Key(ZV_WM_KEYUP, 'D');
    EXPECT_EQ(ball->GetLinearVelocity(), b2Vec2(0, -3));
    EXPECT_FLOAT_EQ(ball->GetAngularVelocity(), 0);
    EXPECT_TRUE(ball->IsAwake());
    ball->SetGravityScale(0);
    Steps(1);
    EXPECT_NEAR(ball->GetLinearVelocity().x, 0, 1e-6) << "the force applied before is gone";
}

TEST_F(PlayerTest, JumpOnlyWhenTheVerticalSpeedRoundsToZero)
{
    const struct
    {
        float Vy;
        bool Jumps;
    } cases[] = {{0, true},     {0.5f, true},   {-0.5f, true}, {0.49f, true},
                 {0.6f, false}, {-0.6f, false}, {1.5f, false}, {-3, false}};
    for (const auto& c : cases)
    {
        Player->Body->SetLinearVelocity(b2Vec2(1.5f, c.Vy));
        Key(ZV_WM_KEYDOWN, 'W');
        EXPECT_FLOAT_EQ(Player->Body->GetLinearVelocity().y, c.Vy) << "pressing W does nothing";
        Key(ZV_WM_KEYUP, 'W');
        EXPECT_FLOAT_EQ(Player->Body->GetLinearVelocity().y, c.Jumps ? 10 : c.Vy) << c.Vy;
        EXPECT_FLOAT_EQ(Player->Body->GetLinearVelocity().x, 1.5f);
    }
}

TEST_F(PlayerTest, JumpFromRestLiftsTheCentreAboutFiveUnits)
{
    Steps(50); // the ball settles on the floor
    const float rest = Player->Body->GetPosition().y;
    EXPECT_NEAR(rest, -8.5f, 0.02f);
    Tap('W');
    float top = rest;
    for (int i = 0; i < 50; ++i)
    {
        Steps(1);
        top = std::max(top, Player->Body->GetPosition().y);
    }
    // Leaving at speed 10 under gravity 9.8 gives 10 * 10 / (2 * 9.8) = 5.1; the margin allows for
    // the discrete steps.
    EXPECT_NEAR(top - rest, 5.1f, 0.25f);
}
