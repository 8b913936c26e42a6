#pragma once

#include "app/ApplicationClass.h"

#include <functional>
#include <string>
#include <vector>

namespace TestSupport
{

// Stands in for the application object and writes each call it receives, in order, to Calls:
// "OnMouseDown 0,600 button 0", "OnChar 1082", "Update 0.004", ...
class RecordingApplication : public Engine::ApplicationClass
{
public:
    std::vector<std::string> Calls;
    // Runs inside OnDeactivate and Update, so that a test can look at the state at that moment.
    std::function<void()> OnDeactivateHook;
    std::function<void(float)> OnUpdateHook;

    void Draw() override { Calls.push_back("Draw"); }
    void Update(float seconds) override
    {
        Calls.push_back("Update " + std::to_string(seconds));
        if (OnUpdateHook)
            OnUpdateHook(seconds);
    }
    void OnChar(char16_t character) override { Calls.push_back("OnChar " + std::to_string(int(character))); }
    void OnKeyDown(int key) override { Calls.push_back("OnKeyDown " + std::to_string(key)); }
    void OnKeyUp(int key) override { Calls.push_back("OnKeyUp " + std::to_string(key)); }
    void OnMouseMove(const Engine::Point& point) override { Calls.push_back("OnMouseMove " + Text(point)); }
    void OnMouseDown(const Engine::Point& point, int button) override
    {
        Calls.push_back("OnMouseDown " + Text(point) + " button " + std::to_string(button));
    }
    void OnMouseUp(const Engine::Point& point) override { Calls.push_back("OnMouseUp " + Text(point)); }
    void OnMouseWheel(bool direction) override
    {
        Calls.push_back(std::string("OnMouseWheel ") + (direction ? "away" : "towards"));
    }
    void OnDeactivate() override
    {
        Calls.push_back("OnDeactivate");
        if (OnDeactivateHook)
            OnDeactivateHook();
    }

private:
    static std::string Text(const Engine::Point& point)
    {
        return std::to_string(point.x) + "," + std::to_string(point.y);
    }
};

} // namespace TestSupport
