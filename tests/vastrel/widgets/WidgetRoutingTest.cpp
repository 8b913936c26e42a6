#include "WidgetFixture.h"
#include "widgets/WidgetButton.h"
#include "widgets/WidgetEdit.h"

using namespace Engine;
using TestSupport::WidgetFixture;

namespace
{

class WidgetRoutingTest : public WidgetFixture
{
protected:
    // "menu": a full-screen group with a probe "button" at (100, 100, 50, 50);
    // "dialog": a group at (300, 300, 100, 100) with a probe "ok" filling it.
    void LoadScreens()
    {
        LoadWidgets("<Widget group=\"menu\"><Position w=\"800\" h=\"600\"/>"
                    "<Widget probe=\"button\" focus=\"true\"><Position x=\"100\" y=\"100\" w=\"50\" "
                    "h=\"50\"/></Widget>"
                    "</Widget>"
                    "<Widget group=\"dialog\"><Position x=\"300\" y=\"300\" w=\"100\" h=\"100\"/>"
                    "<Widget probe=\"ok\"><Position w=\"100\" h=\"100\"/></Widget></Widget>");
    }
};

TEST_F(WidgetRoutingTest, LowerScreensAreReachedUnlessTheTopIsModal)
{
    LoadScreens();
    Manager.PushWidget("menu", false);
    Manager.PushWidget("dialog", false);
    Manager.OnMouseMove(Point(110, 120));
    Manager.OnMouseDown(Point(110, 120), 0);
    Manager.OnMouseUp(Point(111, 121));
    EXPECT_EQ(Journal, (std::vector<std::string>{"button.OnMouseMove 10,20", "button.OnFocus",
                                                 "button.OnMouseDown 10,20 0", "button.OnMouseUp 111,121"}));

    Journal.clear();
    Manager.PopWidget();
    Manager.Update(0.0f);
    Journal.clear();
    Manager.PushWidget("dialog", true);
    Manager.OnMouseMove(Point(110, 120));
    Manager.OnMouseDown(Point(110, 120), 2);
    EXPECT_EQ(Journal, std::vector<std::string>{}) << "a modal top takes the mouse exclusively";
    EXPECT_EQ(Manager.GetHover(), nullptr);
    Manager.OnMouseMove(Point(350, 301));
    EXPECT_EQ(Journal, std::vector<std::string>{"ok.OnMouseMove 50,1"});
}

TEST_F(WidgetRoutingTest, ReleaseGoesToThePressedWidgetWhereverTheMouseIs)
{
    LoadScreens();
    Manager.PushWidget("menu", false);
    Manager.OnMouseDown(Point(120, 120), 1);
    EXPECT_EQ(Manager.GetCapture()->GetName(), "button");
    Manager.OnMouseWheel(1);
    Manager.OnMouseUp(Point(700, 500));
    Manager.OnMouseWheel(0); // no button held: goes nowhere
    Manager.OnMouseUp(Point(1, 1));
    EXPECT_EQ(Journal, (std::vector<std::string>{"button.OnFocus", "button.OnMouseDown 20,20 1",
                                                 "button.OnMouseWheel 1", "button.OnMouseUp 700,500"}));
    EXPECT_EQ(Manager.GetCapture(), nullptr);
}

TEST_F(WidgetRoutingTest, PressWhileACaptureIsHeldIsReported)
{
    LoadScreens();
    Manager.PushWidget("menu", false);
    Manager.OnMouseDown(Point(120, 120), 0);
    Manager.OnMouseDown(Point(500, 500), 0);
    EXPECT_EQ(Log.Assertions("WidgetCapture == NULL"), 1);
    EXPECT_EQ(Manager.GetCapture()->GetName(), "menu") << "the old capture is overwritten without a release";
}

TEST_F(WidgetRoutingTest, FocusFollowsPressesOnWidgetsThatTakeIt)
{
    LoadWidgets("<Widget group=\"screen\"><Position w=\"800\" h=\"200\"/>"
                "<Widget edit=\"name\"><Position x=\"10\" y=\"10\" w=\"100\" h=\"20\"/></Widget></Widget>");
    Manager.PushWidget("screen", false);
    auto* edit = static_cast<WidgetEdit*>(Find("screen::name"));
    Manager.OnMouseMove(Point(20, 15));
    Manager.OnMouseDown(Point(20, 15), 0);
    Manager.OnMouseUp(Point(20, 15));
    EXPECT_EQ(Manager.GetFocus(), edit);
    EXPECT_TRUE(edit->IsFocused());

    Manager.OnMouseDown(Point(700, 500), 0); // empty space: no widget there
    Manager.OnMouseUp(Point(700, 500));
    EXPECT_EQ(Manager.GetFocus(), edit);

    Manager.OnMouseMove(Point(500, 100));
    Manager.OnMouseDown(Point(500, 100), 0); // the group cannot take the focus
    Manager.OnMouseUp(Point(500, 100));
    EXPECT_EQ(Manager.GetFocus(), nullptr);
    EXPECT_FALSE(edit->IsFocused());
}

TEST_F(WidgetRoutingTest, KeysGoToTheFocusOnly)
{
    LoadScreens();
    Manager.PushWidget("menu", false);
    Manager.OnKeyDown(13);
    EXPECT_TRUE(Journal.empty());
    Manager.OnMouseDown(Point(120, 120), 0);
    Manager.OnMouseUp(Point(120, 120));
    Journal.clear();
    Manager.OnKeyDown(13);
    Manager.PushWidget("dialog", true);
    Manager.OnKeyDown(27);
    EXPECT_EQ(Journal, (std::vector<std::string>{"button.OnKeyDown 13", "button.OnKeyDown 27"}))
        << "a screen change does not take the focus away";
}

TEST_F(WidgetRoutingTest, PushAndPopReleaseTheMouse)
{
    LoadScreens();
    Manager.PushWidget("menu", false);
    Manager.OnMouseMove(Point(120, 120));
    Manager.OnMouseDown(Point(120, 120), 0);
    Journal.clear();
    Manager.PushWidget("dialog", false);
    EXPECT_EQ(Journal, (std::vector<std::string>{"button.OnMouseLeave", "button.OnMouseUp 0,0"}));
    EXPECT_EQ(Manager.GetHover(), nullptr);
    EXPECT_EQ(Manager.GetCapture(), nullptr);

    Manager.OnMouseMove(Point(310, 310));
    Manager.OnMouseDown(Point(310, 310), 0);
    Journal.clear();
    Manager.PopWidget();
    EXPECT_EQ(Journal, (std::vector<std::string>{"ok.OnMouseLeave", "ok.OnMouseUp 0,0"}));
}

TEST_F(WidgetRoutingTest, PopOnAnEmptyStackIsReported)
{
    LoadScreens();
    Manager.PopWidget();
    EXPECT_EQ(Log.Assertions("!WidgetsStack.empty()"), 1);
    Manager.PushWidget("nothing", false);
    EXPECT_TRUE(Manager.GetStack().empty());
}

TEST_F(WidgetRoutingTest, ScreenSwappedDuringUpdateIsUpdatedAtOnceAndTheOldOneIsNotDrawn)
{
    LoadWidgets("<Widget probe=\"first\"/><Widget probe=\"second\"/>"
                "<Widget group=\"switch\"><Widget probe=\"switch_child\" raise=\"Pressed\"/></Widget>");
    Manager.PushWidget("first", false);
    Manager.PushWidget("switch", false);
    // The switch's child raises an event during its update; the handler swaps the top screen.
    static bool swapped;
    swapped = false;
    Manager.SetWidgetProc("switch::switch_child",
                          [](Widget*, const WidgetMessage&)
                          {
                              PopWidget();
                              PushWidget("second", false);
                              swapped = true;
                          });
    Journal.clear();
    Manager.Update(0.5f);
    ASSERT_TRUE(swapped);
    Manager.Draw();
    EXPECT_EQ(Journal, (std::vector<std::string>{"first.Update", "switch_child.Update", "second.Update",
                                                 "first.Draw", "second.Draw"}));
    ASSERT_EQ(Manager.GetStack().size(), 2u);
    EXPECT_FALSE(Find("switch")->PopPending);
}

} // namespace
