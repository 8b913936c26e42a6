/*
 * Builds single-shape Box2D bodies and takes strays out of the simulation. CreateBox and
 * CreateCircle share CreateBody, which picks the body type from the density, and then attach one
 * fixture. Shapes and definitions can be locals because Box2D copies them. Bodies can be neither
 * created nor disabled while the world is stepping, so contact callbacks must not call these
 * functions.
 */
#include "Box2DHelpers.h"

static b2Body* CreateBody(b2World* world, b2Vec2 position, bool fixedRotation, float density)
{
    b2BodyDef body;
    body.type = density > 0 ? b2_dynamicBody : b2_staticBody;
    body.position = position;
    body.fixedRotation = fixedRotation;
    return world->CreateBody(&body);
}

b2Body* CreateBox(b2World* world, b2Vec2 position, bool fixedRotation, float halfWidth, float halfHeight,
                  float density, bool sensor)
{
    b2Body* body = CreateBody(world, position, fixedRotation, density);
    b2PolygonShape shape;
    shape.SetAsBox(halfWidth, halfHeight);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = density;
    fixture.isSensor = sensor;
    body->CreateFixture(&fixture);
    return body;
}

b2Body* CreateCircle(b2World* world, b2Vec2 position, float radius, float density)
{
    b2Body* body = CreateBody(world, position, false, density);
    b2CircleShape shape;
    shape.m_radius = radius;
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = density;
    body->CreateFixture(&fixture);
    return body;
}

void FreezeEscapedBodies(b2World* world)
{
    for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
    {
        // A disabled body has no broad-phase proxies, so GetAABB would have no box to return.
        if (!body->IsEnabled() || body->GetType() == b2_staticBody)
            continue;
        for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
        {
            const b2AABB& box = fixture->GetAABB(0);
            if (box.lowerBound.x < -WorldBound || box.lowerBound.y < -WorldBound ||
                box.upperBound.x > WorldBound || box.upperBound.y > WorldBound)
            {
                // Disabling destroys the proxies of all the body's fixtures, so the inner loop
                // must stop here.
                body->SetEnabled(false);
                break;
            }
        }
    }
}
