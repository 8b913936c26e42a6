#include "ScreenFixture.h"

#include <filesystem>
#include <tinyxml.h>
#include <unistd.h>

namespace TestSupport
{

namespace
{

// Every printable ASCII code, the Cyrillic block and the punctuation of the texts, 8 wide.
std::string CalibriDescription()
{
    // Gathered first because the Chars element states its count ahead of the entries: 95 ASCII
    // codes, 96 Cyrillic ones and 5 punctuation marks make 196.
    std::vector<int> codes;
    for (int c = 32; c < 127; ++c)
        codes.push_back(c);
    for (int c = 0x400; c <= 0x45F; ++c)
        codes.push_back(c);
    for (int c : {0xAB, 0xBB, 0x2013, 0x2014, 0x2026})
        codes.push_back(c);
    std::string chars;
    // All glyphs point at the same corner of the image, so they differ in code only, not in
    // picture or width.
    for (int code : codes)
        chars += "<Char code=\"" + std::to_string(code) + "\" width=\"8\" x=\"0\" y=\"0\"/>";
    return "<Font name=\"Calibri18\" height=\"18\"><Spacing x=\"0\" y=\"0\"/><Chars count=\"" +
           std::to_string(codes.size()) + "\">" + chars + "</Chars></Font>";
}

} // namespace

ScreenFixture::ScreenFixture()
{
    // Has to be read before the switch below, or the destructor would have no way back.
    previousFolder = std::filesystem::current_path().string();
    std::filesystem::current_path(Folder.Path());

    WriteImage(Folder.File("field_plate.png"), 64, 64, false);
    WriteImage(Folder.File("field_hint.png"), 64, 64, false);
    WriteImage(Folder.File("button.png"), 64, 64, false);
    WriteImage(Folder.File("Calibri18.png"), 64, 64, false);
    Folder.Write("Calibri18.xml", CalibriDescription());
    // Two texture names may share one image file, as field_plate and field_glow do here.
    std::string textures = "<Texture name=\"field_plate\" path=\"field_plate.png\"/>"
                           "<Texture name=\"field_glow\" path=\"field_plate.png\"/>"
                           "<Texture name=\"field_hint\" path=\"field_hint.png\"/>";
    // The widget descriptions say just "button"; the textures carry that name plus a suffix for
    // each state.
    for (const char* state : {"_normal", "_hover", "_pressed"})
        textures += std::string("<Texture name=\"button") + state + "\" path=\"button.png\"/>";
    Folder.Write("GameTextures.xml", "<Textures>" + textures + "</Textures>");
    Folder.Write("GameFonts.xml", "<Fonts><Font path=\"Calibri18.xml\"/></Fonts>");
    // These names are relative, so the calls work only after the switch of folder and once the
    // files and images are written.
    Resources.LoadTextures("GameTextures.xml");
    Resources.LoadFonts("GameFonts.xml");

    // Points the global at the fixture's own member. The factory below captures nothing and reads
    // this pointer at each call, so it must be set before any widgets are loaded.
    Game::GameObject = &GameObject;
    Manager.SetGameWidgetFactory([](const TiXmlElement* element)
                                 { return Game::GameObject->CreateGameWidget(element); });
}

ScreenFixture::~ScreenFixture()
{
    Manager.Clear(); // the game screen writes Player.xml into the working folder
    // Comes after Clear, so the pointer is still valid while the screens are torn down.
    Game::GameObject = nullptr;
    // Folder is a member and is destroyed after this body ends, by which time the process has left
    // the directory.
    std::filesystem::current_path(previousFolder);
}

void ScreenFixture::WriteLevels(const std::vector<Level>& levels)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Levels>";
    for (const Level& level : levels)
    {
        // Ids, names and rows go into the XML unescaped, so they must not contain quotes,
        // ampersands or angle brackets.
        text += "<Level id=\"" + level.id + "\" name=\"" + level.name + "\">";
        for (int row = 0; row < 12; ++row)
        {
            // Pads each level to 12 by 12: a row of two characters gains ten spaces, a longer one
            // is cut, and a level with three rows gets nine blank lines. Rows past the twelfth are
            // ignored.
            std::string line = row < static_cast<int>(level.rows.size()) ? level.rows[row] : "";
            line.resize(12, ' ');
            text += "<Line v=\"" + line + "\"/>";
        }
        text += "</Level>";
    }
    // Succeeds as well when the folder already exists, so levels can be written again within a
    // test.
    std::filesystem::create_directories(Folder.File("Levels"));
    Folder.Write("Levels/Levels.xml", text + "</Levels>");
}

void ScreenFixture::LoadScreens()
{
    // "back" occurs under both levels and main, so a button has to be addressed by its path. The
    // confirm and hint widgets start hidden. Buttons are placed far enough apart that a click 10
    // units inside one does not land on a neighbour.
    LoadWidgets(
        "<Widget menu=\"menu\"><Position w=\"800\" h=\"600\"/>"
        "<Widget button=\"start\"><Position x=\"300\" y=\"200\"/><Textures name=\"button\"/></Widget>"
        "<Widget button=\"levels\"><Position x=\"300\" y=\"140\"/><Textures name=\"button\"/></Widget>"
        "<Widget button=\"reset\"><Position x=\"300\" y=\"80\"/><Textures name=\"button\"/></Widget>"
        "<Widget button=\"exit\"><Position x=\"300\" y=\"0\"/><Textures name=\"button\"/></Widget>"
        "<Widget confirm=\"confirm\" visible=\"false\"><Position x=\"200\" y=\"230\" w=\"400\" h=\"130\"/>"
        "</Widget>"
        "</Widget>"
        "<Widget levels=\"levels\"><Position w=\"800\" h=\"600\"/>"
        "<Widget button=\"back\"><Position x=\"716\" y=\"20\"/><Textures name=\"button\"/></Widget>"
        "</Widget>"
        "<Widget group=\"main\"><Position w=\"800\" h=\"600\"/>"
        "<Widget game=\"game\"><Position x=\"40\" y=\"40\" w=\"720\" h=\"540\"/></Widget>"
        "<Widget button=\"left\"><Position x=\"600\" y=\"200\"/><Textures name=\"button\"/></Widget>"
        "<Widget button=\"right\"><Position x=\"680\" y=\"200\"/><Textures name=\"button\"/></Widget>"
        "<Widget button=\"undo\"><Position x=\"600\" y=\"300\"/><Textures name=\"button\"/></Widget>"
        "<Widget button=\"redo\"><Position x=\"680\" y=\"300\"/><Textures name=\"button\"/></Widget>"
        "<Widget button=\"help\"><Position x=\"640\" y=\"380\"/><Textures name=\"button\"/></Widget>"
        "<Widget button=\"replay\"><Position x=\"600\" y=\"50\"/><Textures name=\"button\"/></Widget>"
        "<Widget button=\"back\"><Position x=\"680\" y=\"50\"/><Textures name=\"button\"/></Widget>"
        "<Widget hint=\"hint\" visible=\"false\"/>"
        "</Widget>");
    GameObject.RegisterHandlers();
    GameObject.ShowMenu();
}

void ScreenFixture::CloseHint()
{
    // A failed ASSERT leaves only this helper, not the calling test, which runs on.
    ASSERT_TRUE(HintOpen());
    ASSERT_TRUE(RunUntil([&] { return Hint().GetState() == Game::HintState::HintShown; }));
    for (int i = 0; i < 20; ++i)
        Frame(); // a third of a second fully open
    // The point lies outside the game widget, which starts at (40, 40), and away from the buttons.
    // No frame runs between these events, so the state checked next results from the input alone,
    // not from time passing.
    Manager.OnMouseMove(Engine::Point(5, 5));
    Manager.OnMouseDown(Engine::Point(5, 5), 0);
    Manager.OnMouseUp(Engine::Point(5, 5));
    ASSERT_EQ(Hint().GetState(), Game::HintState::HintClosing);
    // Closing takes several frames, so the helper returns only once the hint is out of sight.
    ASSERT_TRUE(RunUntil([&] { return !Hint().IsVisible(); }));
}

void ScreenFixture::PressButton(const std::string& path)
{
    Engine::Widget* button = Find(path);
    ASSERT_NE(button, nullptr);
    Engine::Point at = button->GetPosition();
    // Positions are relative to the parent, so the offsets of all ancestors are added up to get a
    // screen point.
    for (Engine::Widget* parent = button->GetParent(); parent != nullptr; parent = parent->GetParent())
    {
        at.x += parent->GetPosition().x;
        at.y += parent->GetPosition().y;
    }
    // Moves off the corner into the button: one at (600, 200) with its parents at the origin is
    // clicked at (610, 210).
    at.x += 10;
    at.y += 10;
    ClickAt(at);
}

void ScreenFixture::ClickAt(const Engine::Point& at)
{
    // The pointer moves first so that the widget is hovered before the press, and a frame after
    // each event lets the screens react to it before the next.
    Manager.OnMouseMove(at);
    Frame();
    Manager.OnMouseDown(at, 0);
    Frame();
    Manager.OnMouseUp(at);
    Frame();
}

} // namespace TestSupport
