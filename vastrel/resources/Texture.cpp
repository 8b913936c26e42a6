#include "Texture.h"

#include "GraphicsDevice.h"
#include "Image.h"
#include "frame/FileSystem.h"
#include "frame/Log.h"

namespace Engine
{

Texture::Texture(const std::string& name, const std::string& path) : Path(path), Name(name) {}

Texture::~Texture()
{
    Release();
}

bool Texture::CheckPath() const
{
    const std::size_t dot = Path.rfind('.');
    if (dot == std::string::npos)
    {
        // Without an extension there is no type to decode by.
        Log.Error("Cann't get extension for file path '" + Path + "'!");
        Assert(false);
        return false;
    }
    const std::string extension = Path.substr(dot);
    if (!FileExists(Path))
    {
        Log.Error("File not found '" + Path + "'!");
        Assert(false);
    }
    if (extension != ".png")
    {
        Log.Error("Unsupported file type '" + Path + "'!");
        Assert(false);
        return false;
    }
    return true;
}

void Texture::Upload(bool buildMask)
{
    if (Id != 0)
    {
        Log.Error("Texture '" + Name + "' already uploaded '" + Path + "'!");
        Assert(false);
        return;
    }

    Image image;
    if (!CheckPath() || !image.LoadPng(Path))
    {
        Log.Error("Cann't load texture from file '" + Path + "'!");
        Assert(false);
        return;
    }

    Width = TexWidth = image.Width;
    Height = TexHeight = image.Height;
    if (buildMask && (image.Format == FormatRGBA || image.Format == FormatAlpha))
    {
        Assert(Mask == NULL);
        Mask.reset(image.BuildMask());
    }

    GraphicsDevice& device = GraphicsDevice::Current();
    if (!device.IsNonPowerOfTwoSupported())
    {
        image.PadToPowerOfTwo();
        if (!image.Pixels)
        {
            Log.Error("Cann't load texture from file '" + Path + "'!");
            Assert(false);
            Release();
            Width = Height = TexWidth = TexHeight = 0;
            return;
        }
        TexWidth = image.TexWidth;
        TexHeight = image.TexHeight;
    }
    Coords = TexCoords(0.0f, static_cast<float>(Width) / static_cast<float>(TexWidth), 0.0f,
                       static_cast<float>(Height) / static_cast<float>(TexHeight));

    Id = device.CreateTexture(image.Format, TexWidth, TexHeight, image.Pixels);
    image.Free();

    const std::uint32_t error = device.GetError();
    if (error != 0)
    {
        Log.Error("Texture uploading error (" + std::to_string(error) + ")");
        Assert(false);
    }
}

void Texture::Bind()
{
    if (Id == 0)
    {
        Log.Error("Texture '" + Name + "' wasn't uploaded from '" + Path + "'!");
        Assert(false);
        return;
    }
    GraphicsDevice::Current().BindTexture(Id);
}

void Texture::Draw(float x, float y)
{
    GraphicsDevice::Current().DrawQuad(x, y, static_cast<float>(Width), static_cast<float>(Height), Coords);
}

void Texture::Draw(int x, int y)
{
    Draw(static_cast<float>(x), static_cast<float>(y));
}

void Texture::Draw(const Point& point)
{
    Draw(point.x, point.y);
}

void Texture::Draw()
{
    Draw(0.0f, 0.0f);
}

void Texture::Release()
{
    Mask.reset();
    if (Id != 0)
    {
        GraphicsDevice::Current().DeleteTexture(Id);
        Id = 0;
    }
}

bool Texture::IsTransparent(int x, int y) const
{
    if (x < 0 || x >= Width || y < 0 || y >= Height)
        return true;
    if (!Mask)
        return false;
    // The mask's rows run bottom first, like the point's y, so the row is y itself.
    const std::size_t i =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x);
    return (Mask[i / 8] & (0x80u >> (i % 8))) == 0;
}

bool Texture::IsTransparent(const Point& point) const
{
    return IsTransparent(point.x, point.y);
}

} // namespace Engine
