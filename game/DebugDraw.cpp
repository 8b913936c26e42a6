/*
 * Outlines a Box2D world with immediate-mode OpenGL. DrawWorld walks the bodies and joints,
 * DrawFixture and DrawJoint turn them into world-space points, and the drawing primitives emit
 * those. Coordinates stay in world units, so the current matrix must already hold the
 * world-to-pixel transform. The matrix stack does not cover colour, so the last colour set stays
 * current afterwards.
 */
#include "DebugDraw.h"

#include <GL/gl.h>

#include <cmath>

// GL_LINE_LOOP joins the last vertex back to the first, so callers pass each corner once.
static void LineLoop(const b2Vec2* vertices, int32 count, const b2Color& colour)
{
    glPushMatrix();
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    glBegin(GL_LINE_LOOP);
    for (int32 i = 0; i < count; ++i)
        glVertex2f(vertices[i].x, vertices[i].y);
    glEnd();
    glPopMatrix();
}

void TDebugDraw::DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour)
{
    LineLoop(vertices, count, colour);
}

void TDebugDraw::DrawPolygonOfFour(const b2Vec2* vertices, int32 count, const b2Color& colour)
{
    // Vertices past the fourth are dropped; with three, the result is a triangle.
    LineLoop(vertices, count < 4 ? count : 4, colour);
}

void TDebugDraw::DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour)
{
    LineLoop(vertices, count, colour);
}

void TDebugDraw::DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour)
{
    glPushMatrix();
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    glTranslatef(centre.x, centre.y, 0);
    glBegin(GL_POINTS);
    // The angle steps by one radian, about 57.3 degrees. Six steps fall 0.28 radians short of a
    // full turn, so each round lands between the points of the earlier ones.
    for (int i = 0; i <= 360; ++i)
        glVertex2f(radius * std::cos(float(i)), radius * std::sin(float(i)));
    glEnd();
    glPopMatrix();
}

// The axis is ignored, so a circle's rotation does not show.
void TDebugDraw::DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2&, const b2Color& colour)
{
    DrawCircle(centre, radius, colour);
}

void TDebugDraw::DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour)
{
    glPushMatrix();
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    glBegin(GL_LINES);
    glVertex2f(p1.x, p1.y);
    glVertex2f(p2.x, p2.y);
    glEnd();
    glPopMatrix();
}

void TDebugDraw::DrawXForm(const b2Transform& transform)
{
    const float length = 0.4f;
    const b2Vec2 p = transform.p;
    glPushMatrix();
    glBegin(GL_LINES);
    glColor4f(1, 0, 0, 1);
    glVertex2f(p.x, p.y);
    // The columns of the rotation are (c, s) and (-s, c). At a quarter turn c is 0 and s is 1, so
    // red points up to (p.x, p.y + 0.4) and green left to (p.x - 0.4, p.y).
    glVertex2f(p.x + length * transform.q.c, p.y + length * transform.q.s);
    glColor4f(0, 1, 0, 1);
    glVertex2f(p.x, p.y);
    glVertex2f(p.x - length * transform.q.s, p.y + length * transform.q.c);
    glEnd();
    glPopMatrix();
}

void TDebugDraw::DrawPoint(const b2Vec2& point, float size, const b2Color& colour)
{
    glPushMatrix();
    glPointSize(size);
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    glBegin(GL_POINTS);
    glVertex2f(point.x, point.y);
    glEnd();
    // Point size is not part of the matrix stack, so it is reset by hand; otherwise the circle
    // points drawn later would take this size.
    glPointSize(1);
    glPopMatrix();
}

// Shapes are stored relative to their body, so b2Mul rotates and then shifts each point into the
// world before it is drawn.
static void DrawFixture(TDebugDraw& draw, b2Fixture* fixture, const b2Transform& transform,
                        const b2Color& colour)
{
    switch (fixture->GetType())
    {
    case b2Shape::e_circle:
    {
        const b2CircleShape* circle = static_cast<const b2CircleShape*>(fixture->GetShape());
        const b2Vec2 centre = b2Mul(transform, circle->m_p);
        draw.DrawSolidCircle(centre, circle->m_radius, b2Mul(transform.q, b2Vec2(1, 0)), colour);
        break;
    }
    case b2Shape::e_polygon:
    {
        const b2PolygonShape* polygon = static_cast<const b2PolygonShape*>(fixture->GetShape());
        // Box2D keeps a polygon's vertex count within b2_maxPolygonVertices, so the fixed array is
        // large enough.
        b2Vec2 vertices[b2_maxPolygonVertices];
        for (int32 i = 0; i < polygon->m_count; ++i)
            vertices[i] = b2Mul(transform, polygon->m_vertices[i]);
        draw.DrawSolidPolygon(vertices, polygon->m_count, colour);
        break;
    }
    default:
        break; // the game makes no other shapes
    }
}

static void DrawJoint(TDebugDraw& draw, b2Joint* joint)
{
    const b2Color colour = TDebugDraw::JointColour();
    switch (joint->GetType())
    {
    case e_mouseJoint:
        break;
    case e_distanceJoint:
        draw.DrawSegment(joint->GetAnchorA(), joint->GetAnchorB(), colour);
        break;
    case e_pulleyJoint:
    {
        b2PulleyJoint* pulley = static_cast<b2PulleyJoint*>(joint);
        // The two rope ends, then the line between the ground anchors, form the path over both
        // wheels.
        draw.DrawSegment(pulley->GetGroundAnchorA(), pulley->GetAnchorA(), colour);
        draw.DrawSegment(pulley->GetGroundAnchorB(), pulley->GetAnchorB(), colour);
        draw.DrawSegment(pulley->GetGroundAnchorA(), pulley->GetGroundAnchorB(), colour);
        break;
    }
    default:
        // Links each body's origin to its own anchor and the anchors to each other. For a hinge
        // the two anchors nearly coincide, so the middle segment shrinks to almost nothing.
        draw.DrawSegment(joint->GetBodyA()->GetPosition(), joint->GetAnchorA(), colour);
        draw.DrawSegment(joint->GetAnchorA(), joint->GetAnchorB(), colour);
        draw.DrawSegment(joint->GetBodyB()->GetPosition(), joint->GetAnchorB(), colour);
        break;
    }
}

void TDebugDraw::DrawWorld(b2World* world)
{
    if (world == nullptr)
        return;
    // The flags come from b2Draw and start at 0, so nothing is drawn until SetFlags has been
    // called.
    if (GetFlags() & e_shapeBit)
        for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
        {
            if (!body->IsEnabled())
                continue; // frozen outside the world's bounds
            const b2Transform& transform = body->GetTransform();
            for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr;
                 fixture = fixture->GetNext())
            {
                b2Color colour;
                // The static test comes first, so sleep matters only for other bodies, and a
                // sensor gets its own colour only on a static body.
                if (body->GetType() == b2_staticBody)
                    colour = fixture->IsSensor() ? StaticSensorColour() : StaticColour();
                else if (!body->IsAwake())
                    colour = SleepingColour();
                else
                    colour = BodyColour();
                DrawFixture(*this, fixture, transform, colour);
            }
        }
    if (GetFlags() & e_jointBit)
        for (b2Joint* joint = world->GetJointList(); joint != nullptr; joint = joint->GetNext())
            DrawJoint(*this, joint);
}
