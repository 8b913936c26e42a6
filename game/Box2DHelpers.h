#pragma once

#include <box2d/box2d.h>

// Body builders. A density of 0 makes a static body; shapes keep Box2D's default friction 0.2,
// restitution 0 and collision filter; the mass follows from the shapes. The world owns the body.
b2Body* CreateBox(b2World* world, b2Vec2 position, bool fixedRotation, float halfWidth, float halfHeight,
                  float density, bool sensor);
b2Body* CreateCircle(b2World* world, b2Vec2 position, float radius, float density);

// Half size of the square region the world keeps: a body whose bounding box leaves it is
// disabled (frozen), so that lost bodies cost nothing.
constexpr float WorldBound = 100.0f;

// Disables every enabled body whose shapes' bounding box is no longer inside the world's bounds.
// Called after each step.
void FreezeEscapedBodies(b2World* world);
