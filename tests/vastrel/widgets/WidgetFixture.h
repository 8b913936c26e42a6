#pragma once

#include "LogCapture.h"
#include "RecordingDevice.h"
#include "TempFolder.h"
#include "resources/ResourceManagerClass.h"
#include "widgets/WidgetManagerClass.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport
{

// A widget that records every input call it receives; built by the game's factory hook for
// elements with the attribute "probe".
class ProbeWidget : public Engine::Widget
{
public:
    explicit ProbeWidget(const std::string& name, std::vector<std::string>& journal)
        : Widget(name), Journal(journal)
    {
    }

    void Draw() override { Journal.push_back(Name + ".Draw"); }
    // Raises the event named by the attribute "raise" at its first update.
    void Update(float) override
    {
        Journal.push_back(Name + ".Update");
        if (!Raise.empty())
            Notify(Engine::WidgetMessage(std::exchange(Raise, std::string())));
    }
    void OnFocus() override { Journal.push_back(Name + ".OnFocus"); }
    void OnFocusLost() override { Journal.push_back(Name + ".OnFocusLost"); }
    void OnMouseLeave() override { Journal.push_back(Name + ".OnMouseLeave"); }
    void OnMouseWheel(int up) override { Journal.push_back(Name + ".OnMouseWheel " + std::to_string(up)); }
    void OnMouseDown(const Engine::Point& p, int button) override
    {
        Journal.push_back(Name + ".OnMouseDown " + Text(p) + " " + std::to_string(button));
    }
    void OnMouseUp(const Engine::Point& p) override { Journal.push_back(Name + ".OnMouseUp " + Text(p)); }
    void OnMouseMove(const Engine::Point& p) override { Journal.push_back(Name + ".OnMouseMove " + Text(p)); }
    void OnKeyDown(int key) override { Journal.push_back(Name + ".OnKeyDown " + std::to_string(key)); }
    bool CanFocus() override { return Focusable; }
    void Load(const TiXmlElement* element) override;

    static std::string Text(const Engine::Point& p)
    {
        return std::to_string(p.x) + "," + std::to_string(p.y);
    }

    bool Focusable = false;
    std::string Raise;

private:
    std::vector<std::string>& Journal;
};

// A temporary working folder with small images, a font "Tahoma14", the texture and font
// catalogues loaded into a resource manager, and a widget manager for the widget file a test
// writes. Images are decoded for real; uploads go to a recording device.
class WidgetFixture : public testing::Test
{
protected:
    WidgetFixture();
    ~WidgetFixture() override;

    // Loads "<Widgets>" + body + "</Widgets>" into the manager.
    void LoadWidgets(const std::string& body);
    Engine::Widget* Find(const std::string& path) { return Manager.FindWidget(path); }
    // Writes an RGBA image of an orange-brown colour; when round, the pixels outside the inscribed
    // circle are fully transparent.
    static void WriteImage(const std::string& path, int width, int height, bool round);
    // Moves the mouse to the point, presses and releases there, then runs one update.
    void Click(const Engine::Point& point);

    LogCapture Log;
    TempFolder Folder;
    RecordingDevice Device;
    Engine::ResourceManagerClass Resources;
    Engine::WidgetManagerClass Manager;

public:
    // What the probe widgets received, in order.
    static std::vector<std::string> Journal;
};

} // namespace TestSupport
