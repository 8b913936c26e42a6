/*
 * Turns a PNG file into a device texture and keeps what drawing and hit tests need afterwards.
 * Upload picks the plain or denser picture, decodes it, builds the mask if asked, pads where the
 * device needs it, and creates the texture. A nonzero Id marks a texture as uploaded: Upload
 * refuses to run over one, Bind needs one, and ChangeDensity deletes it before uploading again.
 * Sizes are kept in the plain picture's pixels whatever was uploaded.
 */
#include "Texture.h"

#include "Image.h"
#include "UploadBatch.h"
#include "frame/FileSystem.h"
#include "frame/GraphicsDevice.h"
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
        LogFailure("Cann't get extension for file path '" + Path + "'!");
        return false;
    }
    const std::string extension = Path.substr(dot);
    if (!FileExists(Path))
    {
        LogFailure("File not found '" + Path + "'!");
    }
    if (extension != ".png")
    {
        LogFailure("Unsupported file type '" + Path + "'!");
        return false;
    }
    return true;
}

std::string Texture::DensePath(const std::string& path, int density)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t end =
        dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path.size() : dot;
    return path.substr(0, end) + "@" + std::to_string(density) + "x" + path.substr(end);
}

std::string Texture::PicturePath(const std::string& path, int density)
{
    if (density <= 1)
        return path;
    const std::string dense = DensePath(path, density);
    return FileExists(dense) ? dense : path;
}

void Texture::Upload(bool buildMask, int density)
{
    if (Id != 0)
    {
        LogFailure("Texture '" + Name + "' already uploaded '" + Path + "'!");
        return;
    }

    Image image;
    // The denser picture, when there is one of exactly the plain picture's size times the density:
    // every size the texture reports, and the hit mask, are the plain picture's.
    int used = 1;
    // PicturePath gives back Path itself when there is no denser file, so a different result means
    // that one was found.
    const std::string dense = PicturePath(Path, density);
    if (dense != Path && image.LoadPng(dense))
    {
        // Zeros let the report below tell a size that was read from one that could not be.
        int plainWidth = 0, plainHeight = 0;
        if (Image::ReadPngSize(Path, plainWidth, plainHeight) && image.Width == plainWidth * density &&
            image.Height == plainHeight * density)
            used = density;
        else
        {
            const std::string plain = plainWidth > 0 ? "the " + std::to_string(plainWidth) + " x " +
                                                           std::to_string(plainHeight) + " of '" + Path + "'"
                                                     : "the unreadable size of '" + Path + "'";
            Log.Error("Denser picture '" + dense + "' is " + std::to_string(image.Width) + " x " +
                      std::to_string(image.Height) + ", not " + std::to_string(density) + " times " + plain +
                      ": the plain picture is used!");
            image.Free();
        }
    }
    // Still 1 when there was no denser file, when it did not decode and when its size was wrong,
    // so all three end at the plain picture.
    if (used == 1 && (!CheckPath() || !image.LoadPng(Path)))
    {
        LogFailure("Cann't load texture from file '" + Path + "'!");
        return;
    }

    // Divided back to plain pixels: a picture 200 wide at density 2 reports 100.
    Width = TexWidth = image.Width / used;
    Height = TexHeight = image.Height / used;
    if (buildMask && (image.Format == FormatRGBA || image.Format == FormatAlpha))
    {
        Assert(Mask == NULL);
        if (used == 1)
            Mask.reset(image.BuildMask());
        else
        {
            // The mask is the plain picture's, pixel for pixel, whatever the density drawn.
            Image plain;
            if (plain.LoadPng(Path) && plain.Width == Width && plain.Height == Height &&
                (plain.Format == FormatRGBA || plain.Format == FormatAlpha))
                Mask.reset(plain.BuildMask());
        }
    }

    GraphicsDevice& device = GraphicsDevice::Current();
    int uploadWidth = image.Width;
    int uploadHeight = image.Height;
    if (!device.IsNonPowerOfTwoSupported())
    {
        // Padding comes after the mask is built and Width and Height are set, so both describe the
        // picture without its padding.
        image.PadToPowerOfTwo();
        if (!image.Pixels)
        {
            LogFailure("Cann't load texture from file '" + Path + "'!");
            Release();
            Width = Height = TexWidth = TexHeight = 0;
            return;
        }
        uploadWidth = image.TexWidth;
        uploadHeight = image.TexHeight;
        TexWidth = uploadWidth / used;
        TexHeight = uploadHeight / used;
    }
    // The part of the texture that the picture covers. A 200 pixel wide picture at density 2,
    // padded to 256, has Width 100 and TexWidth 128, and so ends at 0.78125, the same as 200 /
    // 256.
    Coords = TexCoords(0.0f, static_cast<float>(Width) / static_cast<float>(TexWidth), 0.0f,
                       static_cast<float>(Height) / static_cast<float>(TexHeight));

    Id = device.CreateTexture(image.Format, uploadWidth, uploadHeight, image.Pixels.get());
    Density = used;
    image.Free();

    // The open batch asks for the error when it closes, sparing a query for each texture.
    if (UploadBatch::IsDeferring())
        return;
    const std::uint32_t error = device.GetError();
    if (error != 0)
    {
        LogFailure("Texture uploading error (" + std::to_string(error) + ")");
    }
}

void Texture::ChangeDensity(int density)
{
    if (Id == 0 || density == Density)
        return;
    // Set aside because Upload is told to build no mask, which saves decoding the plain picture
    // again. The old size is noted too, since Upload overwrites it.
    std::unique_ptr<std::uint8_t[]> mask = std::move(Mask);
    const Point size = GetSize();
    GraphicsDevice::Current().DeleteTexture(Id);
    // Upload refuses a texture whose Id is not zero.
    Id = 0;
    Upload(false, density);
    // The mask holds a bit for each pixel of the size it was built at, and no more.
    if (GetSize() == size)
        Mask = std::move(mask);
}

void Texture::Bind()
{
    if (Id == 0)
    {
        LogFailure("Texture '" + Name + "' wasn't uploaded from '" + Path + "'!");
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
        // With Id at zero a second Release deletes nothing, so the destructor may follow an
        // explicit one.
        Id = 0;
    }
}

bool Texture::IsTransparent(int x, int y) const
{
    // Tested before the mask is indexed, as an outside point would read the wrong bit or run past
    // the array.
    if (x < 0 || x >= Width || y < 0 || y >= Height)
        return true;
    if (!Mask)
        return false;
    // The mask's rows run bottom first, like the point's y, so the row is y itself.
    const std::size_t i =
        static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x);
    // Bits are packed from the highest down, with no gap between rows: at Width 10 the point (3,
    // 2) is bit 23, the lowest bit of byte 2.
    return (Mask[i / 8] & (0x80u >> (i % 8))) == 0;
}

bool Texture::IsTransparent(const Point& point) const
{
    return IsTransparent(point.x, point.y);
}

} // namespace Engine
