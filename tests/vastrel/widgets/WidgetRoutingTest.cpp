/*
 * Sends mouse, key and screen-stack calls straight to the widget manager and checks which widget
 * each one reaches. Probe widgets write the calls they get into Journal, so a test loads widgets,
 * pushes screens, sends events and compares the entries in order. Hover, capture and focus carry
 * over between events: a press settles the hover, takes the capture and may move the focus, and
 * later releases, wheel turns and keys follow that state. Move and press entries hold points local
 * to the widget, release entries the point as given. Journal only grows, so tests clear it between
 * steps.
 */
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
        // Loading puts nothing on the stack; each test pushes the groups it needs. The button
        // spans 100 to 150 and the dialog 300 to 400 on both axes, so a point on the button always
        // misses the dialog.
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
    // The button's origin (100, 100) is subtracted for move and press: (110, 120) becomes 10,20.
    // The release at (111, 121) arrives unconverted.
    EXPECT_EQ(Journal, (std::vector<std::string>{"button.OnMouseMove 10,20", "button.OnFocus",
                                                 "button.OnMouseDown 10,20 0", "button.OnMouseUp 111,121"}));

    Journal.clear();
    Manager.PopWidget();
    // The dialog is pushed again below, so an Update runs first to let the manager finish the pop.
    // The second clear then drops whatever that Update wrote.
    Manager.Update(0.0f);
    Journal.clear();
    Manager.PushWidget("dialog", true);
    Manager.OnMouseMove(Point(110, 120));
    Manager.OnMouseDown(Point(110, 120), 2);
    EXPECT_EQ(Journal, std::vector<std::string>{}) << "a modal top takes the mouse exclusively";
    // The modal screen blocks the hover as well as the calls, so the button below is not even
    // remembered as being under the pointer.
    EXPECT_EQ(Manager.GetHover(), nullptr);
    Manager.OnMouseMove(Point(350, 301));
    EXPECT_EQ(Journal, std::vector<std::string>{"ok.OnMouseMove 50,1"});
}

TEST_F(WidgetRoutingTest, ReleaseGoesToThePressedWidgetWhereverTheMouseIs)
{
    LoadScreens();
    Manager.PushWidget("menu", false);
    Manager.OnMouseDown(Point(120, 120), 1);
    // The press alone is enough to capture: no move came before it, and the manager supplies the
    // OnMouseMove entry that opens the journal.
    EXPECT_EQ(Manager.GetCapture()->GetName(), "button");
    Manager.OnMouseWheel(1);
    Manager.OnMouseUp(Point(700, 500));
    Manager.OnMouseWheel(0); // no button held: goes nowhere
    // The first release ended the capture, so this one has no receiver and adds no entry.
    Manager.OnMouseUp(Point(1, 1));
    EXPECT_EQ(Journal, (std::vector<std::string>{"button.OnMouseMove 20,20", "button.OnFocus",
                                                 "button.OnMouseDown 20,20 1", "button.OnMouseWheel 1",
                                                 "button.OnMouseUp 700,500"}));
    EXPECT_EQ(Manager.GetCapture(), nullptr);
}

TEST_F(WidgetRoutingTest, PressWhileACaptureIsHeldIsReported)
{
    LoadScreens();
    Manager.PushWidget("menu", false);
    Manager.OnMouseDown(Point(120, 120), 0);
    Manager.OnMouseDown(Point(500, 500), 0);
    EXPECT_EQ(Log.Assertions("WidgetCapture == NULL"), 1);
    // (500, 500) is inside the 800 by 600 menu but off the button, so the group itself becomes the
    // capture. The dialog plays no part because it was never pushed.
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

    // The group is only 200 high, so y = 500 hits nothing and the focus stays. The press at (500,
    // 100) further down does hit the group, and that clears the focus.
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
    // Nothing has the focus yet, so the key reaches no probe, although the button's screen is on
    // the stack.
    Manager.OnKeyDown(13);
    EXPECT_TRUE(Journal.empty());
    Manager.OnMouseDown(Point(120, 120), 0);
    Manager.OnMouseUp(Point(120, 120));
    Journal.clear();
    Manager.OnKeyDown(13);
    Manager.PushWidget("dialog", true);
    Manager.OnKeyDown(27);
    // Key 27 still reaches the button under a modal dialog, since modality limits the mouse and
    // not the focus. The leave entry between the keys comes from the push dropping the hover;
    // there is no release entry because the button was already up.
    EXPECT_EQ(Journal,
              (std::vector<std::string>{"button.OnKeyDown 13", "button.OnMouseLeave", "button.OnKeyDown 27"}))
        << "a screen change does not take the focus away";
}

// The screen's own keys: each press once, whatever the platform repeats, unless a focused widget
// takes the keys itself; the focused widget gets every key as before.
std::vector<std::string> ScreenKeys;

TEST_F(WidgetRoutingTest, ScreenKeysComeOncePerPressAndNotWhileAWidgetTakesTheKeys)
{
    // The handler is a lambda without captures, so it records into a list at namespace scope,
    // which outlives a single test and has to be emptied first.
    ScreenKeys.clear();
    LoadWidgets("<Widget group=\"screen\"><Position w=\"800\" h=\"200\"/>"
                "<Widget edit=\"name\"><Position x=\"10\" y=\"10\" w=\"100\" h=\"20\"/></Widget></Widget>");
    Manager.SetScreenKeyHandler([](Widget* screen, int key)
                                { ScreenKeys.push_back(screen->GetName() + " " + std::to_string(key)); });
    Manager.PushWidget("screen", false);
    Manager.OnKeyDown(37);
    Manager.OnKeyDown(37); // repeats of the held key
    Manager.OnKeyDown(37);
    Manager.OnKeyUp(37);
    Manager.OnKeyDown(37);
    Manager.OnKeyUp(37);
    // Three downs without an up count as one press; the up re-arms the key, and the fourth down
    // gives the second entry.
    EXPECT_EQ(ScreenKeys, (std::vector<std::string>{"screen 37", "screen 37"}));
    EXPECT_FALSE(Manager.IsKeyHeld(37));

    Manager.OnKeyDown(16);
    EXPECT_TRUE(Manager.IsKeyHeld(16));
    Manager.ReleaseKeys(); // the window lost the focus before the release came
    EXPECT_FALSE(Manager.IsKeyHeld(16));

    ScreenKeys.clear();
    auto* edit = static_cast<WidgetEdit*>(Find("screen::name"));
    Manager.OnMouseMove(Point(20, 15));
    Manager.OnMouseDown(Point(20, 15), 0);
    Manager.OnMouseUp(Point(20, 15));
    // Without the focus on the edit box, key 8 would go to the screen and the last check would
    // fail for a misleading reason, so the test stops here.
    ASSERT_EQ(Manager.GetFocus(), edit);
    Manager.OnKeyDown(8); // the edit box's own key, never the screen's
    Manager.OnKeyUp(8);
    EXPECT_TRUE(ScreenKeys.empty());
}

TEST_F(WidgetRoutingTest, PushAndPopReleaseTheMouse)
{
    LoadScreens();
    Manager.PushWidget("menu", false);
    Manager.OnMouseMove(Point(120, 120));
    Manager.OnMouseDown(Point(120, 120), 0);
    Journal.clear();
    Manager.PushWidget("dialog", false);
    // Even a non-modal push ends the hover and the capture, leave before release. The release has
    // no real pointer position behind it and carries 0,0.
    EXPECT_EQ(Journal, (std::vector<std::string>{"button.OnMouseLeave", "button.OnMouseUp 0,0"}));
    EXPECT_EQ(Manager.GetHover(), nullptr);
    EXPECT_EQ(Manager.GetCapture(), nullptr);

    Manager.OnMouseMove(Point(310, 310));
    Manager.OnMouseDown(Point(310, 310), 0);
    Journal.clear();
    Manager.PopWidget();
    // The entries are there without an Update in between, so the mouse is let go during the pop
    // call itself.
    EXPECT_EQ(Journal, (std::vector<std::string>{"ok.OnMouseLeave", "ok.OnMouseUp 0,0"}));
}

// A press is routed by what lies under the pointer at the press: a hover that a screen change
// dropped, or that no move has brought up to date, is made good first, as the move would have.
TEST_F(WidgetRoutingTest, PressHoversWhatLiesUnderItFirst)
{
    struct Case
    {
        const char* Name;
        Point Moved;   // the last move before the press; (-1, -1): none
        bool Pushed;   // "dialog" pushed and popped after the move
        Point Pressed; // where the press comes
        std::vector<std::string> Journal;
    };
    // In the last case the press at (500, 500) lands on the menu group, which writes no journal,
    // so the button's leave is all that shows.
    const Case cases[] = {
        {"no move since the screen change",
         Point(110, 120),
         true,
         Point(110, 120),
         {"button.OnMouseMove 10,20", "button.OnFocus", "button.OnMouseDown 10,20 0"}},
        {"no move at all",
         Point(-1, -1),
         false,
         Point(120, 101),
         {"button.OnMouseMove 20,1", "button.OnFocus", "button.OnMouseDown 20,1 0"}},
        {"hovered already: no second move",
         Point(110, 120),
         false,
         Point(110, 120),
         {"button.OnFocus", "button.OnMouseDown 10,20 0"}},
        {"the pointer left unseen", Point(110, 120), false, Point(500, 500), {"button.OnMouseLeave"}},
    };
    for (const Case& test : cases)
    {
        // Every case loads the same names again, so the widgets of the previous one have to go
        // first.
        Manager.Clear();
        LoadScreens();
        Manager.PushWidget("menu", false);
        if (test.Moved != Point(-1, -1))
            Manager.OnMouseMove(test.Moved);
        if (test.Pushed)
        {
            Manager.PushWidget("dialog", false);
            Manager.PopWidget();
            Manager.Update(0.0f);
        }
        // Setup entries are dropped here, so that the comparison covers the press alone.
        Journal.clear();
        Manager.OnMouseDown(test.Pressed, 0);
        std::vector<std::string> seen;
        for (const std::string& entry : Journal)
            if (entry.find(".Update") == std::string::npos)
                seen.push_back(entry);
        EXPECT_EQ(seen, test.Journal) << test.Name;
        // Ends the capture the press took, so that none is held when the next case begins.
        Manager.OnMouseUp(test.Pressed);
    }
}

TEST_F(WidgetRoutingTest, PopOnAnEmptyStackIsReported)
{
    LoadScreens();
    Manager.PopWidget();
    EXPECT_EQ(Log.Assertions("!WidgetsStack.empty()"), 1);
    // An unknown name adds no entry to the stack, not even an empty one.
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
    // A lambda without captures can reach only static data, and a static keeps its value if the
    // test is repeated in one process, hence the reset.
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
    // Update goes from the bottom screen up: first, then the switch, whose child swaps the top,
    // then second within the same call. Draw sees only the new stack.
    EXPECT_EQ(Journal, (std::vector<std::string>{"first.Update", "switch_child.Update", "second.Update",
                                                 "first.Draw", "second.Draw"}));
    ASSERT_EQ(Manager.GetStack().size(), 2u);
    // The mark of a pending pop is reset once the screen is off the stack, so it does not linger
    // on a widget that could be pushed again.
    EXPECT_FALSE(Find("switch")->PopPending);
}

} // namespace
