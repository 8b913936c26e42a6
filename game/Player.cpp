#include "Player.h"

#include "Box2DHelpers.h"
#include "Utils.h"

TPlayer::TPlayer(b2World* world, b2Vec2 start) : Body(CreateCircle(world, start, 1.0f, 1.0f)) {}

void TPlayer::SetSpeedX(float v)
{
    Body->SetLinearVelocity(b2Vec2(v, Body->GetLinearVelocity().y));
}

void TPlayer::StopX()
{
    const float vy = Body->GetLinearVelocity().y;
    // Putting the body to sleep zeroes its velocities, force and torque; it is woken at once.
    Body->SetAwake(false);
    Body->SetAwake(true);
    Body->SetLinearVelocity(b2Vec2(0, vy));
}

void TPlayer::Jump()
{
    const b2Vec2 velocity = Body->GetLinearVelocity();
    if (RoundHalfEven(velocity.y) == 0)
        Body->SetLinearVelocity(b2Vec2(velocity.x, 10));
}
