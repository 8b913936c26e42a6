#pragma once

// True when the square of half-size r around (x, y) and the rectangle with lower left corner
// (left, bottom) and the given size touch or overlap; touching edges count.
bool BoxOverlap(float x, float y, float r, float left, float bottom, float width, float height);

// Rounds to the nearest integer, halves to even.
float RoundHalfEven(float value);
