#pragma once

#include <box2d/box2d.h>

// Draws the world as outlines, scattered circle points and joint segments with plain OpenGL
// lines and points, in the game's colours. Each operation pushes the matrix, sets the colour,
// emits one primitive and pops the matrix.
class TDebugDraw : public b2Draw
{
public:
    void DrawPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override;
    // Box displays (left off by the flags the game uses) come with four vertices.
    void DrawPolygonOfFour(const b2Vec2* vertices, int32 count, const b2Color& colour);
    // An outline, as for DrawPolygon: the game never fills shapes.
    void DrawSolidPolygon(const b2Vec2* vertices, int32 count, const b2Color& colour) override;
    // 361 one-pixel points at angles 0, 1, …, 360 radians around the centre.
    void DrawCircle(const b2Vec2& centre, float radius, const b2Color& colour) override;
    void DrawSolidCircle(const b2Vec2& centre, float radius, const b2Vec2& axis,
                         const b2Color& colour) override;
    void DrawSegment(const b2Vec2& p1, const b2Vec2& p2, const b2Color& colour) override;
    // Two lines of length 0.4: the rotation's first column red, its second green.
    void DrawXForm(const b2Transform& transform);
    void DrawTransform(const b2Transform& transform) override { DrawXForm(transform); }
    void DrawPoint(const b2Vec2& point, float size, const b2Color& colour) override;

    // Draws the world with the flags set: with the shape bit every shape of every enabled body
    // in its body's category colour, with the joint bit every joint but mouse joints.
    void DrawWorld(b2World* world);

    // The category colours.
    static b2Color StaticSensorColour() { return b2Color(0.1f, 0.1f, 0.5f, 1); }
    static b2Color StaticColour() { return b2Color(0.5f, 0.9f, 0.5f, 1); }
    static b2Color SleepingColour() { return b2Color(0.5f, 0.5f, 0.9f, 1); }
    static b2Color BodyColour() { return b2Color(0.9f, 0.9f, 0.9f, 1); }
    static b2Color JointColour() { return b2Color(0.5f, 0.8f, 0.8f, 1); }
};
