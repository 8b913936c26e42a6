/*
 * Computes component by component on vectors passed by value, so the caller's own are left
 * unchanged.
 */
#include "Vector.h"

#include <cmath>

namespace Zorvane
{

ZvVec3 Vector::Make(float x, float y, float z)
{
    return {x, y, z};
}

ZvVec3 Vector::Add(ZvVec3 a, ZvVec3 b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

ZvVec3 Vector::Sub(ZvVec3 a, ZvVec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

ZvVec3 Vector::Scale(ZvVec3 v, float s)
{
    return {v.x * s, v.y * s, v.z * s};
}

float Vector::Length(ZvVec3 v)
{
    // For (3, 4, 0) the squares sum to 25, giving 5.
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

float Vector::Dot(ZvVec3 a, ZvVec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

} // namespace Zorvane
