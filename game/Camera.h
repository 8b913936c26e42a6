#pragma once

#include <box2d/box2d.h>

#include <string>

// The fixed view: world (0, 0) at pixel (200, 150), 10 pixels a unit, y up.
b2Vec2 ScreenToWorld(float mx, float my);

// Multiplies the model-view matrix (after the pixel projection) by the world-to-pixel transform.
void ApplyCamera();

// Screen text in the engine's font: TextBegin readies a pixel view (depth test and texturing
// off, white) and restarts the line counter; each TextLine prints "name: value" one line lower,
// the first at pixel (8, 12).
void TextBegin();
void TextLine(const std::string& name, int value);
// Prints a text as it is, one line lower.
void TextLine(const std::string& text);
