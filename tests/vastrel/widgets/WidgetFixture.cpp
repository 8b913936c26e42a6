/*
 * Prepares what widget tests run on: small PNG images, a font and their catalogues are written to
 * a temporary folder, loaded by a resource manager, and both managers are installed as the
 * engine's globals. Widget files are then written and loaded on demand, and elements with the
 * attribute "probe" become widgets that note their calls in a shared journal. The destructor takes
 * the globals down again, so one fixture can be alive at a time.
 */
#include "WidgetFixture.h"

#include "PngFixture.h"

#include <png.h>
#include <tinyxml.h>

namespace TestSupport
{

// Static because the factory below is a plain function with no fixture at hand to ask for it.
std::vector<std::string> WidgetFixture::Journal;

void ProbeWidget::Load(const TiXmlElement* element)
{
    Widget::Load(element);
    Focusable = Engine::ReadBoolAttribute(element, "focus", false);
    // The attribute is null when absent, and a string must not be assigned from null.
    if (const char* raise = element->Attribute("raise"))
        Raise = raise;
}

namespace
{

Engine::Widget* CreateProbe(const TiXmlElement* element)
{
    const char* name = element->Attribute("probe");
    // Null tells the caller that the element is not a probe.
    if (name == nullptr)
        return nullptr;
    return new ProbeWidget(name, WidgetFixture::Journal);
}

} // namespace

// An RGBA image; when round, the pixels outside the inscribed circle are fully transparent.
void WidgetFixture::WriteImage(const std::string& path, int width, int height, bool round)
{
    PngFixture png;
    png.width = width;
    png.height = height;
    png.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // Measured from the pixel's centre: in a 20 x 20 image the corner pixel is 9.5 off
            // both ways, 180.5 squared against 100, and so transparent.
            const float dx = x + 0.5f - width / 2.0f;
            const float dy = y + 0.5f - height / 2.0f;
            // The radius comes from the width alone, so a round image should be square.
            const bool inside = !round || dx * dx + dy * dy <= (width / 2.0f) * (width / 2.0f);
            png.pixels.insert(png.pixels.end(), {200, 100, 50, static_cast<std::uint8_t>(inside ? 255 : 0)});
        }
    }
    png.Write(path);
}

WidgetFixture::WidgetFixture()
{
    // The journal outlives each fixture and would still hold the previous test's calls.
    Journal.clear();
    struct Image
    {
        const char* name;
        int width;
        int height;
        bool round;
    };
    // "odd_pressed" is wider than its two companions on purpose: a test needs state images that
    // disagree in size.
    const Image images[] = {
        {"round_normal", 20, 20, true},      {"round_hover", 20, 20, true},
        {"round_pressed", 20, 20, true},     {"plate_base", 24, 24, false},
        {"odd_normal", 20, 20, false},       {"odd_hover", 20, 20, false},
        {"odd_pressed", 22, 20, false},      {"box_normal", 16, 16, false},
        {"box_hover", 16, 16, false},        {"box_pressed", 16, 16, false},
        {"box_mark", 16, 16, false},         {"edit_caret", 2, 14, false},
        {"track_fill_base", 200, 20, false}, {"track_fill_top", 200, 20, false},
        {"track_fill", 200, 20, false},      {"track_thumb_normal", 20, 20, true},
        {"track_thumb_hover", 20, 20, true}, {"track_thumb_pressed", 20, 20, true},
    };
    std::string textures;
    for (const Image& image : images)
    {
        WriteImage(Folder.File(std::string(image.name) + ".png"), image.width, image.height, image.round);
        textures += "<Texture name=\"" + std::string(image.name) + "\" path=\"" +
                    Folder.File(std::string(image.name) + ".png") + "\" mask=\"true\"/>";
    }
    Folder.Write("Textures.xml", "<Textures>" + textures + "</Textures>");

    // "Tahoma14": O 12, n 8, a 7, b 7, x 6 wide; "V" after "A"... here "b" after "a" is kerned by -2.
    PngFixture atlas;
    atlas.width = 128;
    atlas.height = 64;
    atlas.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    atlas.pixels.assign(128 * 64 * 4, 255);
    atlas.Write(Folder.File("Tahoma14.png"));
    // Each x is the sum of the widths before it: 12, 12 + 8 = 20, 27, 34.
    Folder.Write("Tahoma14.xml",
                 "<Font name=\"Tahoma14\" height=\"14\" kerning=\"false\"><Spacing x=\"0\" y=\"0\"/>"
                 "<Chars count=\"5\"><Char code=\"79\" width=\"12\" x=\"0\" y=\"0\"/>"
                 "<Char code=\"110\" width=\"8\" x=\"12\" y=\"0\"/>"
                 "<Char code=\"97\" width=\"7\" x=\"20\" y=\"0\"/>"
                 "<Char code=\"98\" width=\"7\" x=\"27\" y=\"0\"/>"
                 "<Char code=\"120\" width=\"6\" x=\"34\" y=\"0\"/></Chars>"
                 "<Pairs count=\"1\"><Pair a=\"97\" b=\"98\" offset=\"-2\"/></Pairs></Font>");
    Folder.Write("Fonts.xml", "<Fonts><Font path=\"" + Folder.File("Tahoma14.xml") + "\"/></Fonts>");

    Engine::ResourceManager = &Resources;
    Resources.LoadTextures(Folder.File("Textures.xml"));
    Resources.LoadFonts(Folder.File("Fonts.xml"));
    Engine::WidgetManager = &Manager;
    Manager.SetGameWidgetFactory(CreateProbe);
}

WidgetFixture::~WidgetFixture()
{
    // The widgets go first, while both globals still point to live managers; the members
    // themselves are destroyed after this body.
    Manager.Clear();
    Engine::WidgetManager = nullptr;
    Engine::ResourceManager = nullptr;
}

void WidgetFixture::LoadWidgets(const std::string& body)
{
    // A later call overwrites the file, but widgets loaded before stay in the manager and can
    // still be found.
    Folder.Write("Widgets.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Widgets>" + body + "</Widgets>");
    Manager.LoadWidgets(Folder.File("Widgets.xml"));
}

void WidgetFixture::Click(const Engine::Point& point)
{
    Manager.OnMouseMove(point);
    Manager.OnMouseDown(point, 0);
    // Without an update between press and release a button would not notice the click at all.
    Manager.Update(0.01f);
    Manager.OnMouseUp(point);
    Manager.Update(0.01f);
}

} // namespace TestSupport
