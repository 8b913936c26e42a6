/*
 * Picks the device that drawing goes through: the installed pointer, else an OpenGL device built
 * inside Current.
 */
#include "GraphicsDevice.h"

#include "OpenGLDevice.h"

namespace Engine
{

namespace
{

GraphicsDevice* Installed = nullptr;

} // namespace

GraphicsDevice& GraphicsDevice::Current()
{
    static OpenGLDevice openGL;
    return Installed ? *Installed : openGL;
}

void GraphicsDevice::SetCurrent(GraphicsDevice* device)
{
    Installed = device;
}

} // namespace Engine
