#include "Render.h"

#include "FontData.h"

#include <GL/gl.h>

#include <vector>

namespace Zorvane
{

#ifdef __EMSCRIPTEN__
// WebGL, under emscripten's emulation of OpenGL 1.1, has no attribute stack: the state that the
// text drawing changes (texturing, blending, its function and the bound texture) is kept here.
// WebGL also wants a texture's internal format to equal its pixels' format.
namespace
{
struct SavedState
{
    GLboolean Texturing, Blending;
    GLint Texture, Source, Destination;
};
SavedState Saved;
} // namespace

static void glPushAttrib(GLbitfield)
{
    Saved.Texturing = glIsEnabled(GL_TEXTURE_2D);
    Saved.Blending = glIsEnabled(GL_BLEND);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &Saved.Texture);
    glGetIntegerv(0x80C9 /* GL_BLEND_SRC_RGB */, &Saved.Source);
    glGetIntegerv(0x80C8 /* GL_BLEND_DST_RGB */, &Saved.Destination);
}

static void glPopAttrib()
{
    glBindTexture(GL_TEXTURE_2D, GLuint(Saved.Texture));
    glBlendFunc(GLenum(Saved.Source), GLenum(Saved.Destination));
    (Saved.Blending ? glEnable : glDisable)(GL_BLEND);
    (Saved.Texturing ? glEnable : glDisable)(GL_TEXTURE_2D);
}
static const GLint AtlasFormat = GL_ALPHA;
#else
static const GLint AtlasFormat = GL_ALPHA8;
#endif

// The glyph atlas: every cell side by side in one row of a power-of-two texture (OpenGL 1.1
// has no other sizes).
static int AtlasWidth()
{
    int width = 1;
    while (width < (FontLastChar - FontFirstChar + 1) * FontCellWidth)
        width *= 2;
    return width;
}

static int AtlasHeight()
{
    int height = 1;
    while (height < FontCellHeight)
        height *= 2;
    return height;
}

void Render::Clear(int colour, int depth, int stencil)
{
    if (Shared->Context == nullptr)
        return;
    GLbitfield mask = 0;
    if (colour)
        mask |= GL_COLOR_BUFFER_BIT;
    if (depth)
        mask |= GL_DEPTH_BUFFER_BIT;
    if (stencil)
        mask |= GL_STENCIL_BUFFER_BIT;
    glClear(mask);
}

void Render::Set2D(float left, float top, float right, float bottom)
{
    if (Shared->Context == nullptr)
        return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(left, right, bottom, top, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void Render::PrepareText(int)
{
    if (Shared->Context == nullptr || Shared->FontTexture != 0)
        return;
    const int width = AtlasWidth(), height = AtlasHeight();
    std::vector<unsigned char> pixels(size_t(width) * height, 0);
    const int count = FontLastChar - FontFirstChar + 1;
    for (int glyph = 0; glyph < count; ++glyph)
        for (int y = 0; y < FontCellHeight; ++y)
            for (int x = 0; x < FontCellWidth; ++x)
                pixels[size_t(y) * width + glyph * FontCellWidth + x] =
                    FontCells[(size_t(glyph) * FontCellHeight + y) * FontCellWidth + x];
    glPushAttrib(GL_TEXTURE_BIT);
    glGenTextures(1, &Shared->FontTexture);
    glBindTexture(GL_TEXTURE_2D, Shared->FontTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, AtlasFormat, width, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, pixels.data());
    glPopAttrib();
}

void Render::TextOut(int font, const char* text, float x, float y)
{
    if (Shared->Context == nullptr || text == nullptr)
        return;
    PrepareText(font);
    const float atlasWidth = float(AtlasWidth()), atlasHeight = float(AtlasHeight());
    const float v1 = float(FontCellHeight) / atlasHeight;

    // Texturing, blending and the texture binding are restored afterwards, so that the caller's
    // untextured drawing is unaffected.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, Shared->FontTexture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBegin(GL_QUADS);
    float penX = x;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p != 0; ++p)
    {
        if ((*p & 0xC0) == 0x80)
            continue; // continuation byte of a character already drawn as '?'
        int code = *p;
        if (code < FontFirstChar || code > FontLastChar)
            code = '?';
        const float u0 = float((code - FontFirstChar) * FontCellWidth) / atlasWidth;
        const float u1 = u0 + float(FontCellWidth) / atlasWidth;
        const float x1 = penX + FontCellWidth, y1 = y + FontCellHeight;
        glTexCoord2f(u0, 0);
        glVertex2f(penX, y);
        glTexCoord2f(u1, 0);
        glVertex2f(x1, y);
        glTexCoord2f(u1, v1);
        glVertex2f(x1, y1);
        glTexCoord2f(u0, v1);
        glVertex2f(penX, y1);
        penX = x1;
    }
    glEnd();
    glPopAttrib();
}

} // namespace Zorvane
