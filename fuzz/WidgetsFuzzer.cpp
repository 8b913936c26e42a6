// The widget file: the bytes are "Widgets.xml". It is loaded with the game's factory into a widget
// manager, the handlers are wired and the menu is shown, as at start-up; then the screens get
// updates, a sweep of hover, press and release over the whole frame (which presses whatever buttons
// the file placed there), wheel turns, keys and characters. No window: textures and fonts come
// from the scratch folder through a recording device, and the game screen plays the shipped levels.
#include "FuzzAssets.h"
#include "FuzzFolder.h"
#include "RecordingDevice.h"
#include "frame/String.h"
#include "frame/VirtualKey.h"
#include "frame/XmlFile.h"
#include "game/GameClass.h"
#include "resources/ResourceManagerClass.h"
#include "widgets/WidgetManagerClass.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <tinyxml.h>
#include <unistd.h>
#include <vector>

namespace
{

TestSupport::RecordingDevice* Device = nullptr;
Engine::ResourceManagerClass* Resources = nullptr;
Game::GameClass* TheGame = nullptr;

std::string ReadShipped(const std::string& name)
{
    std::ifstream file(std::string(VASTREL_DATA_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file)
        std::abort();
    return text.str();
}

// A texture catalogue with every name of the shipped one, each a small image from FuzzAssets.
std::string TextureCatalogue()
{
    TiXmlDocument shipped;
    shipped.Parse(ReadShipped("Textures.xml").c_str());
    std::string textures;
    int index = 0;
    for (const TiXmlElement* element = shipped.RootElement()->FirstChildElement("Texture"); element;
         element = element->NextSiblingElement("Texture"), ++index)
    {
        const char* mask = element->Attribute("mask");
        textures += std::string("<Texture name=\"") + element->Attribute("name") + "\" path=\"" +
                    (index % 5 == 4 ? "rgb.png" : "rgba.png") + "\" mask=\"" + (mask ? mask : "false") +
                    "\"/>";
    }
    return "<Textures>" + textures + "</Textures>";
}

void Frames(Engine::WidgetManagerClass& manager, int count)
{
    for (int i = 0; i < count; ++i)
        manager.Update(1.0f / 60.0f);
}

// Hover, press and release at every step over the frame and a little beyond; every seventh press
// is a right one.
void Sweep(Engine::WidgetManagerClass& manager, int step)
{
    for (int y = 5; y < 620; y += step)
        for (int x = 5; x < 820; x += step)
        {
            const Engine::Point point(x, y);
            manager.OnMouseMove(point);
            Frames(manager, 1);
            manager.OnMouseDown(point, (x / step + y / step) % 7 == 0 ? 2 : 0);
            Frames(manager, 1);
            manager.OnMouseUp(point);
            Frames(manager, 1);
        }
}

// The centre of every visible widget in the subtree, in screen coordinates.
void Centres(const Engine::Widget* widget, long long x, long long y, std::vector<Engine::Point>& centres)
{
    if (!widget->IsVisible())
        return;
    x += widget->GetPosition().x;
    y += widget->GetPosition().y;
    const long long cx = x + widget->GetWidth() / 2;
    const long long cy = y + widget->GetHeight() / 2;
    if (cx > -100000 && cx < 100000 && cy > -100000 && cy < 100000)
        centres.emplace_back(static_cast<int>(cx), static_cast<int>(cy));
    for (const Engine::Widget* child : widget->GetChilds())
        Centres(child, x, y, centres);
}

// Hover, press and release at the centre of every widget of the screens on the stack (the grid
// misses small buttons), each followed by a few frames so that a started level plays a little.
void PressEveryWidget(Engine::WidgetManagerClass& manager)
{
    std::vector<Engine::Point> centres;
    for (const Engine::Widget* screen : manager.GetStack())
        Centres(screen, 0, 0, centres);
    for (const Engine::Point& point : centres)
    {
        manager.OnMouseMove(point);
        Frames(manager, 1);
        manager.OnMouseDown(point, 0);
        Frames(manager, 1);
        manager.OnMouseUp(point);
        Frames(manager, 5);
    }
}

// The names of the top-level widgets of "Widgets.xml", found as the manager finds them.
std::vector<std::string> TopLevelNames()
{
    std::vector<std::string> names;
    // Read as the manager reads it; a file the manager refuses names nothing.
    TiXmlDocument document;
    if (Engine::ReadXmlFile("Widgets.xml", document) != Engine::XmlFileResult::Parsed)
        return names;
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr)
        return names;
    for (const TiXmlElement* element = root->FirstChildElement("Widget"); element;
         element = element->NextSiblingElement("Widget"))
        for (const char* type : {"group", "button", "edit", "check", "track", "game", "menu", "hint"})
            if (const char* name = element->Attribute(type))
            {
                names.push_back(name);
                break;
            }
    return names;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const std::vector<std::string> fonts = {"Cambria20",  "Cambria30", "Cambria45",
                                            "Cambria128", "Tahoma14",  "Calibri18"};
    Fuzz::WriteAssets(fonts);
    Fuzz::FuzzFolder::Write("Levels/Levels.xml", ReadShipped("Levels/Levels.xml"));
    Fuzz::FuzzFolder::Write("Textures.xml", TextureCatalogue());
    std::string catalogue = "<Fonts>";
    for (const std::string& name : fonts)
        catalogue += "<Font path=\"" + name + ".xml\"/>";
    Fuzz::FuzzFolder::Write("Fonts.xml", catalogue + "</Fonts>");
    if (chdir(Fuzz::FuzzFolder::Path().c_str()) != 0)
        std::abort();

    Device = new TestSupport::RecordingDevice();
    Resources = new Engine::ResourceManagerClass();
    Resources->LoadTextures("Textures.xml");
    Resources->LoadFonts("Fonts.xml");
    Engine::ResourceManager = Resources;
    TheGame = new Game::GameClass();
    Game::GameObject = TheGame;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Fuzz::FuzzFolder::Write("Widgets.xml", data, size);
    // Every run starts as a first run; the game screen writes the file when it is destroyed.
    Fuzz::FuzzFolder::Remove("Player.xml");

    Engine::WidgetManagerClass manager;
    Engine::WidgetManager = &manager;
    manager.SetGameWidgetFactory([](const TiXmlElement* element)
                                 { return Game::GameObject->CreateGameWidget(element); });
    manager.LoadWidgets("Widgets.xml");
    TheGame->RegisterHandlers();
    TheGame->ShowMenu();
    Frames(manager, 3);

    Sweep(manager, 60);
    // The menu's buttons, then, once a level is on screen, the game screen's.
    PressEveryWidget(manager);
    Frames(manager, 30);
    PressEveryWidget(manager);
    manager.OnMouseWheel(1);
    manager.OnMouseWheel(0);
    for (int key : {Engine::VirtualKey::Left, Engine::VirtualKey::Right, Engine::VirtualKey::Back,
                    Engine::VirtualKey::Delete, Engine::VirtualKey::Home, Engine::VirtualKey::End,
                    Engine::VirtualKey::Return, Engine::VirtualKey::Space, Engine::VirtualKey::Escape})
    {
        manager.OnKeyDown(key);
        Frames(manager, 1);
        manager.OnKeyUp(key);
    }
    for (int character : {0x61, 0x41F, 0x8, 0x7F, 0xFFFF, 0x10000})
        manager.OnChar(character);
    manager.ReleaseMouse();
    Frames(manager, 60);
    manager.PopWidget();
    Frames(manager, 2);

    // Every top-level widget on the stack in turn, modal and not, whatever the game would show.
    bool modal = false;
    for (const std::string& name : TopLevelNames())
    {
        manager.PushWidget(name, modal);
        modal = !modal;
        Frames(manager, 1);
        Sweep(manager, 150);
        PressEveryWidget(manager);
        manager.OnKeyDown(Engine::VirtualKey::Left);
        manager.OnChar(0x62);
        manager.OnKeyDown(Engine::VirtualKey::Back);
    }
    Frames(manager, 2);

    manager.Clear();
    Engine::WidgetManager = nullptr;
    Device->Uploads.clear();
    Device->Bound.clear();
    Device->Quads.clear();
    return 0;
}
