#pragma once

#include "frame/Point.h"
#include "frame/TexCoords.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine
{

// One named image: decoded from a PNG file, uploaded once into a texture of the graphics device and
// drawn as a quad in pixel units. Owned by the resource manager; everyone else holds references.
//
// For screens that show the game magnified, the same picture can be uploaded at a higher density
// from the file beside it, NAME@2x.png for density 2, with that many times the pixels each way.
// Every size the texture reports stays in the plain picture's pixels, so drawing, texture
// coordinates and the hit mask (always the plain picture's) are the same at every density.
class Texture
{
public:
    Texture(const std::string& name, const std::string& path);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Decodes the file and creates the device texture, with the alpha hit mask when buildMask is
    // true and the image has alpha. Every failure is reported and leaves the texture not uploaded.
    // At a density above 1 the denser file is used when there is one of exactly the plain
    // picture's size times the density; otherwise the plain one: silently where there is no denser
    // file, with an error line where it has another size (or the plain picture's size cannot be read).
    void Upload(bool buildMask, int density = 1);
    // Uploads the picture again at this density, keeping the mask while the size stays (a plain
    // file changed meanwhile drops it); nothing when it is not uploaded or already at that density.
    void ChangeDensity(int density);
    // Makes this texture current; reported when it was never uploaded.
    void Bind();
    // The image as a Width × Height quad with its bottom-left corner at (x, y); binds nothing.
    void Draw(float x, float y);
    void Draw(int x, int y);
    void Draw(const Point& point);
    void Draw();
    // Frees the mask and deletes the device texture.
    void Release();

    // True outside the image and on pixels whose mask bit is clear; (0, 0) is the bottom-left
    // corner of the drawn image. Without a mask every pixel inside is solid.
    bool IsTransparent(int x, int y) const;
    bool IsTransparent(const Point& point) const;

    int GetWidth() const { return Width; }
    int GetHeight() const { return Height; }
    Point GetSize() const { return Point(Width, Height); }
    int GetTexWidth() const { return TexWidth; }
    int GetTexHeight() const { return TexHeight; }
    bool IsUploaded() const { return Id != 0; }
    bool HasMask() const { return Mask != nullptr; }
    // The density of the uploaded picture: 1 for the plain one.
    int GetDensity() const { return Density; }
    // The file of the picture at a density above 1: "Textures/a.png" → "Textures/a@2x.png".
    static std::string DensePath(const std::string& path, int density);
    // The file a texture of this path tries first at the density: the denser one where the density
    // is above 1 and its file exists, else the path itself.
    static std::string PicturePath(const std::string& path, int density);
    const std::string& GetName() const { return Name; }
    const std::string& GetPath() const { return Path; }

    std::uint32_t Id = 0;
    TexCoords Coords;

private:
    // Checks the extension and the file's presence; true when the file is to be decoded as PNG.
    bool CheckPath() const;

    std::unique_ptr<std::uint8_t[]> Mask;
    int Width = 0;
    int Height = 0;
    int TexWidth = 0;
    int TexHeight = 0;
    int Density = 1;
    std::string Path;
    std::string Name;
};

} // namespace Engine
