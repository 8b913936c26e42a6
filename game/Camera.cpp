/*
 * Maps between pixels and world units and prints stacked lines of text; TextBegin must precede a
 * new block of lines, or they continue further down.
 */
#include "Camera.h"

#include "Resources.h"

#include <GL/gl.h>

static int TextLines = 0;

b2Vec2 ScreenToWorld(float mx, float my)
{
    return b2Vec2((mx - 200) / 10, -(my - 150) / 10);
}

void ApplyCamera()
{
    // Vertices are scaled first, then shifted: world (10, 10) lands on pixel (300, 50).
    glTranslatef(200, 150, 0);
    glScalef(10, -10, 1);
}

void TextBegin()
{
    TextLines = 0;
    glDisable(GL_DEPTH_TEST);
    Texture->Disable(0);
    Render->PrepareText(0);
    Render->Set2D(0, 0, float(Window->Width()), float(Window->Height()));
    glColor3ub(255, 255, 255);
}

void TextLine(const std::string& name, int value)
{
    TextLine(name + ": " + std::to_string(value));
}

void TextLine(const std::string& text)
{
    ++TextLines;
    Render->TextOut(0, text.c_str(), 8, float(12 * TextLines));
}
