/*
 * Runs scripted platform events through the real window, application and widget manager and
 * compares what arrives at a recording screen with an expected journal. The fixture loads that
 * screen from a small XML file, publishes the three objects through the engine's global pointers
 * and hooks the renderer's callbacks to the application. The window's run loop then consumes the
 * script until the close event, and the order of the journal entries is part of the check.
 */
#include "app/ApplicationClass.h"
#include "LogCapture.h"
#include "ScriptedPlatform.h"
#include "TempFolder.h"
#include "app/WindowClass.h"
#include "widgets/WidgetManagerClass.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

using Engine::PlatformEvent;
using Kind = Engine::PlatformEvent::Kind;
using Strings = std::vector<std::string>;

// Platform events travel through the window and the application object into the real widget
// manager, down to a screen that records what it receives.

namespace
{

// Shared by all probe screens because the widget manager creates them from XML; SetUp empties it
// so that no entries carry over between tests.
Strings Journal;

class ProbeScreen : public Engine::Widget
{
public:
    using Widget::Widget;

    void Draw() override { Journal.push_back("Draw"); }
    void Update(float time) override { Journal.push_back("Update " + std::to_string(time)); }
    void OnChar(int character) override { Journal.push_back("OnChar " + std::to_string(character)); }
    void OnKeyDown(int key) override { Journal.push_back("OnKeyDown " + std::to_string(key)); }
    void OnKeyUp(int key) override { Journal.push_back("OnKeyUp " + std::to_string(key)); }
    void OnMouseLeave() override { Journal.push_back("OnMouseLeave"); }
    void OnMouseWheel(int up) override { Journal.push_back("OnMouseWheel " + std::to_string(up)); }
    void OnMouseDown(const Engine::Point& p, int button) override
    {
        Journal.push_back("OnMouseDown " + Text(p) + " " + std::to_string(button));
    }
    void OnMouseUp(const Engine::Point& p) override { Journal.push_back("OnMouseUp " + Text(p)); }
    void OnMouseMove(const Engine::Point& p) override { Journal.push_back("OnMouseMove " + Text(p)); }
    // Key and character events are expected in the journal, so the probe declares itself able to
    // take focus.
    bool CanFocus() override { return true; }

private:
    static std::string Text(const Engine::Point& p)
    {
        return std::to_string(p.x) + "," + std::to_string(p.y);
    }
};

Engine::Widget* CreateProbe(const TiXmlElement* element)
{
    const char* name = element->Attribute("probe");
    // The attribute's value becomes the widget's name, by which SetUp pushes it. An element
    // without the attribute yields null.
    return name != nullptr ? new ProbeScreen(name) : nullptr;
}

class ApplicationForwarding : public testing::Test
{
protected:
    void SetUp() override
    {
        Journal.clear();
        Folder.Write("Widgets.xml",
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Widgets><Widget probe=\"screen\">"
                     "<Position w=\"800\" h=\"600\"/></Widget></Widgets>");
        // The factory must be in place before loading, or the probe element would not become a
        // ProbeScreen.
        Manager.SetGameWidgetFactory(CreateProbe);
        Manager.LoadWidgets(Folder.File("Widgets.xml"));
        Manager.PushWidget("screen", false);
        Engine::WidgetManager = &Manager;
        Engine::Application = &Application;
        Engine::Window = &Window;
        ASSERT_TRUE(Window.Create());
        // The callbacks look up the global application when they are called, so it has to stay set
        // for as long as the window runs.
        Window.GetRenderer()->SetUpdateCallback([](float seconds) { Engine::Application->Update(seconds); });
        Window.GetRenderer()->SetDrawCallback([] { Engine::Application->Draw(); });
        Window.Show(800, 600, false);
    }
    void TearDown() override
    {
        // The globals point at members of this fixture and are reset before those members are
        // destroyed.
        Engine::Window = nullptr;
        Engine::Application = nullptr;
        Engine::WidgetManager = nullptr;
        Manager.Clear();
    }

    static PlatformEvent Event(Kind kind, int x = 0, int y = 0)
    {
        PlatformEvent event = PlatformEvent::Make(kind);
        event.X = x;
        event.Y = y;
        return event;
    }

    TestSupport::LogCapture Log;
    TestSupport::TempFolder Folder;
    TestSupport::ScriptedPlatform Platform;
    Engine::WidgetManagerClass Manager;
    Engine::ApplicationClass Application;
    // Holds a reference to Platform, so it is declared after it and destroyed before it.
    Engine::WindowClass Window{Platform};
};

TEST_F(ApplicationForwarding, InputFramesAndFocusLossReachTheScreen)
{
    PlatformEvent wheel = Event(Kind::MouseWheel);
    wheel.Wheel = 1;
    PlatformEvent key = Event(Kind::KeyDown);
    key.Key = 'A';
    PlatformEvent text = Event(Kind::Text);
    text.Text = "ф";
    // The single scripted clock reading accounts for the one frame in the journal, an update of
    // 0.020 seconds and a draw.
    Platform.Ticks = {1020};
    Platform.Events = {Event(Kind::MouseMove, 10, 590),
                       Event(Kind::MouseDown, 10, 590),
                       wheel,
                       Event(Kind::MouseUp, 30, 500),
                       key,
                       text,
                       Event(Kind::FocusLost),
                       Event(Kind::Close)};
    Window.Run();

    // Mouse y is flipped against the window height of 600: 590 arrives as 10 and 500 as 100. The
    // frame falls between the move and the press. The UTF-8 text arrives as one code point, 1092
    // for ф, and the loss of focus as the mouse leaving.
    EXPECT_EQ(Journal,
              (Strings{"OnMouseMove 10,10", "Update 0.020000", "Draw", "OnMouseDown 10,10 0",
                       "OnMouseWheel 1", "OnMouseUp 30,100", "OnKeyDown 65", "OnChar 1092", "OnMouseLeave"}));
    // Losing focus also has to drop the manager's hover and capture, not just notify the screen.
    EXPECT_EQ(Manager.GetHover(), nullptr);
    EXPECT_EQ(Manager.GetCapture(), nullptr);
    EXPECT_EQ(Log.Body(), "");
}

} // namespace
