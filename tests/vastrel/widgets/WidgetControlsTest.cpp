/*
 * Runs a button, a check box, an edit box and a track bar through mouse, key and time input and
 * checks their states, values, textures and raised events. SetUp loads one widget file and opens
 * the group "screen"; the tests then send input through the manager or straight to a widget, and
 * updates supply the passing time that many state changes wait for. Record turns the events of the
 * button and the check box into text in one shared list, which tests compare to see what was
 * raised and in which order. The edit box and the track bar have small fixtures of their own on
 * top of the common one.
 */
#include "WidgetFixture.h"
#include "frame/Math.h"
#include "resources/Font.h"
#include "widgets/WidgetButton.h"
#include "widgets/WidgetCheckBox.h"
#include "widgets/WidgetEdit.h"
#include "widgets/WidgetTrackBar.h"

#include <filesystem>

using namespace Engine;
using TestSupport::WidgetFixture;

namespace
{

// Outlives the single test, so SetUp empties it; tests that check several cases also clear it in
// between.
std::vector<std::string> Raised;

// Gives entries such as "round Pressed" or "check Checked true"; the flag is added for "Checked"
// alone.
void Record(Widget* sender, const WidgetMessage& message)
{
    Raised.push_back(sender->GetName() + " " + message.Name +
                     (message.Name == "Checked" ? (message.BoolValue ? " true" : " false") : ""));
}

class WidgetControlsTest : public WidgetFixture
{
protected:
    void SetUp() override
    {
        Raised.clear();
        // The button asks for 5 x 5 but takes the 20 x 20 of its normal image, so its middle lies
        // at (110, 110), the point the scripts and clicks aim at. The overlay sits at x 700, clear
        // of the other controls.
        LoadWidgets(
            "<Widget group=\"screen\"><Position w=\"800\" h=\"600\"/>"
            "<Widget button=\"round\"><Position x=\"100\" y=\"100\" w=\"5\" h=\"5\"/>"
            "<Textures name=\"round\" base=\"plate\"/></Widget>"
            "<Widget check=\"check\"><Position x=\"300\" y=\"100\"/><Text string=\"On\" font=\"Tahoma14\" "
            "x=\"24\" y=\"3\"/><Textures name=\"box\"/></Widget>"
            "<Widget edit=\"edit\"><Position x=\"300\" y=\"300\" w=\"200\" h=\"20\"/></Widget>"
            "<Widget track=\"track\"><Position x=\"100\" y=\"400\"/><Textures name=\"track\" margin=\"10\"/>"
            "</Widget></Widget>"
            "<Widget group=\"overlay\"><Position x=\"700\" y=\"0\" w=\"10\" h=\"10\"/></Widget>");
        Manager.PushWidget("screen", false);
        Manager.SetWidgetProc("screen::round", Record);
        Manager.SetWidgetProc("screen::check", Record);
    }

    // Plays a script on the button: 'M' mouse onto its middle, 'L' mouse off it, 'D' press,
    // 'U' release, '|' one update.
    void Play(const std::string& script)
    {
        // Each call starts with the mouse off the button and sends no move for it, so a script
        // that begins with 'D' presses at (500, 500) wherever the last call left the mouse.
        Point mouse(500, 500);
        for (char step : script)
        {
            switch (step)
            {
            case 'M':
                mouse = Point(110, 110);
                Manager.OnMouseMove(mouse);
                break;
            case 'L':
                mouse = Point(500, 500);
                Manager.OnMouseMove(mouse);
                break;
            case 'D':
                Manager.OnMouseDown(mouse, 0);
                break;
            case 'U':
                Manager.OnMouseUp(mouse);
                break;
            case '|':
                Manager.Update(1.0f / 60.0f);
                break;
            }
        }
    }
};

struct ButtonCase
{
    const char* script;
    bool pressed;
    int state;
};

// The button follows the mouse at its updates: in "MD|U|" an update sees it held down, so the
// release counts as a press, while in "M|DU|" the press is over before an update can see it.
TEST_F(WidgetControlsTest, ButtonStateMachine)
{
    const ButtonCase cases[] = {
        {"M|D|U|", true, WidgetButton::StateHover},
        {"MD|U|", true, WidgetButton::StateHover},      // normal to pressed within one update
        {"M|DU|", false, WidgetButton::StateHover},     // press and release between two updates
        {"M|D|L|U|", false, WidgetButton::StateNormal}, // dragged off and released
        {"M|D|L|M|U|", true, WidgetButton::StateHover}, // dragged off and back
        {"M|L|", false, WidgetButton::StateNormal},
    };
    for (const ButtonCase& c : cases)
    {
        // Builds the widgets anew and empties the event list, so no state from the previous script
        // carries over.
        Manager.Clear();
        SetUp();
        Play(c.script);
        EXPECT_EQ(Raised.size(), c.pressed ? 1u : 0u) << c.script;
        EXPECT_EQ(static_cast<WidgetButton*>(Find("screen::round"))->GetState(), c.state) << c.script;
    }
}

TEST_F(WidgetControlsTest, ButtonShapeAndSizeComeFromTheNormalImage)
{
    auto* button = static_cast<WidgetButton*>(Find("screen::round"));
    EXPECT_EQ(button->GetSize(), Point(20, 20)) << "the image's size overrides the widget file";
    Manager.OnMouseMove(Point(100, 100)); // the transparent corner of the round image
    EXPECT_NE(Manager.GetHover(), button);
    Manager.OnMouseDown(Point(100, 100), 0);
    // The press falls through the transparent corner to the group behind, which covers the whole
    // screen.
    EXPECT_EQ(Manager.GetCapture(), Find("screen"));
    Manager.OnMouseUp(Point(100, 100));
    // Pixel (10, 1) of the image is 0.5 and 8.5 away from the centre, inside the radius of 10, so
    // it is opaque and reacts.
    Manager.OnMouseMove(Point(110, 101));
    EXPECT_EQ(Manager.GetHover(), button);
}

TEST_F(WidgetControlsTest, ButtonDrawsItsBaseUnderEveryState)
{
    auto* button = static_cast<WidgetButton*>(Find("screen::round"));
    Play("M|D|");
    ASSERT_EQ(button->GetState(), WidgetButton::StatePressed);
    // Loading has bound textures as well; from here the list holds just what this one draw binds,
    // the base before the state's picture.
    Device.Bound.clear();
    button->Draw();
    EXPECT_EQ(Device.Bound,
              (std::vector<std::uint32_t>{GetTexture("plate_base")->Id, GetTexture("round_pressed")->Id}));
}

TEST_F(WidgetControlsTest, StateImagesOfDifferentSizesAreReported)
{
    // The pressed picture is 22 wide and the other two are 20; the button reports it once and
    // keeps the size of the normal one.
    LoadWidgets("<Widget button=\"odd\"><Textures name=\"odd\"/></Widget>");
    EXPECT_EQ(Log.Assertions("same"), 1);
    EXPECT_EQ(Find("odd")->GetSize(), Point(20, 20));
}

// The menu's buttons in another language take that language's three pictures. Where they are not
// all there (no catalogue of them, a state missing, files the catalogue names but that are gone), the
// button shows its own pictures: drawn, as large as before and clickable, never blank and dead.
TEST_F(WidgetControlsTest, LanguageWithoutItsPicturesLeavesTheButtonItsOwn)
{
    // "en": all three square 24 x 24; "it": no pressed picture; "fr": listed, but no files.
    std::string catalogue;
    for (const char* name : {"en/round_normal", "en/round_hover", "en/round_pressed", "it/round_normal",
                             "it/round_hover", "fr/round_normal", "fr/round_hover", "fr/round_pressed"})
    {
        const std::string file = Folder.File(std::string(name) + ".png");
        // The names under "fr" get their catalogue entry below but no file on disk.
        if (name[0] != 'f')
        {
            std::filesystem::create_directories(std::filesystem::path(file).parent_path());
            WriteImage(file, 24, 24, false);
        }
        catalogue += "<Texture name=\"" + std::string(name) + "\" path=\"" + file + "\" mask=\"true\"/>";
    }
    Folder.Write("Labels.xml", "<Textures>" + catalogue + "</Textures>");
    Resources.LoadTextures(Folder.File("Labels.xml"));
    // Whatever loading the catalogue has logged, missing files included, is left out of the
    // comparison at the end.
    const std::string before = Log.Body();

    auto* button = static_cast<WidgetButton*>(Find("screen::round"));
    const struct
    {
        const char* Language;
        const char* Normal; // the picture drawn
        // "en" comes a second time after "de" to show that a button which fell back to its own
        // pictures can still take a language's set later.
        Point Size;
    } cases[] = {{"en", "en/round_normal", Point(24, 24)}, {"de", "round_normal", Point(20, 20)},
                 {"en", "en/round_normal", Point(24, 24)}, {"it", "round_normal", Point(20, 20)},
                 {"fr", "round_normal", Point(20, 20)},    {"", "round_normal", Point(20, 20)}};
    for (const auto& test : cases)
    {
        SCOPED_TRACE(test.Language);
        WidgetMessage language("Language");
        language.StringValue = test.Language;
        button->HandleMessage(language);
        EXPECT_EQ(button->GetSize(), test.Size);
        Device.Bound.clear();
        button->Draw();
        EXPECT_EQ(Device.Bound,
                  (std::vector<std::uint32_t>{GetTexture("plate_base")->Id, GetTexture(test.Normal)->Id}));
        Raised.clear();
        Click(Point(110, 110));
        EXPECT_EQ(Raised, std::vector<std::string>{"round Pressed"});
        // The click leaves the button hovered; moving off and updating brings it back to normal,
        // the picture the next round expects to be drawn.
        Play("L|");
    }
    // One line for each language without its pictures, and no other report.
    std::string lines;
    // The order follows the table above, since the log lines are compared as one string.
    for (const char* language : {"de", "it", "fr"})
        lines +=
            "<font color=\"#BF0000\">07:31:02</font> <font color=\"#000000\">Button 'round' has no pictures "
            "in the language '" +
            std::string(language) + "': it shows its own!</font><br />";
    EXPECT_EQ(Log.Body().substr(before.size()), lines);
}

TEST_F(WidgetControlsTest, AfterAScreenChangeAPressWithoutAMoveStillReachesTheButton)
{
    // Leaves the mouse resting on the button; no move is sent after this, so the press must find
    // its target by its own point and not by an earlier hover.
    Play("M|");
    Manager.PushWidget("overlay", false);
    Manager.Update(0.1f);
    Manager.OnMouseDown(Point(110, 110), 0);
    EXPECT_EQ(Manager.GetCapture(), Find("screen::round")) << "not the group under the button";
    Manager.Update(0.1f);
    Manager.OnMouseUp(Point(110, 110));
    Manager.Update(0.1f);
    EXPECT_EQ(Raised, std::vector<std::string>{"round Pressed"});
}

TEST_F(WidgetControlsTest, CheckBoxTogglesOnCompletedClicks)
{
    auto* check = static_cast<WidgetCheckBox*>(Find("screen::check"));
    // The label's 20 is O 12 plus n 8, and the height is the larger of box and font.
    EXPECT_EQ(check->GetSize(), Point(44, 16)) << "label 20 wide + pen x 24; box 16 over font 14";
    Click(Point(340, 105)); // on the label: the whole rectangle reacts
    Click(Point(301, 101));
    EXPECT_EQ(Raised, (std::vector<std::string>{"check Checked true", "check Checked false"}));

    // The message sets the value and does not toggle it: the two clicks left the box unchecked,
    // and sending true twice still ends in true.
    check->HandleMessage(WidgetMessage("Checked", true));
    check->HandleMessage(WidgetMessage("Checked", true));
    EXPECT_TRUE(check->GetProperty(WidgetMessage("Checked")).BoolValue);
    EXPECT_EQ(check->GetProperty(WidgetMessage("Other")).Name, "");
    EXPECT_EQ(Raised.size(), 2u) << "the operation raises nothing";
}

class EditTest : public WidgetControlsTest
{
protected:
    WidgetEdit* Edit() { return static_cast<WidgetEdit*>(Find("screen::edit")); }
    void Type(const std::u16string& text)
    {
        // Goes straight to the edit box, past the manager, so typing here does not depend on
        // focus.
        for (char16_t c : text)
            Edit()->OnChar(c);
    }
};

TEST_F(EditTest, TypingAndMovingTheCaret)
{
    Type(u"ab");
    // Moves the caret between a and b, so the x lands there and the caret ends after it, at
    // position 2.
    Edit()->OnKeyDown(0x25); // left
    Type(u"x");
    EXPECT_EQ(Edit()->GetText(), u"axb");
    EXPECT_EQ(Edit()->GetCaretPos(), 2);
    EXPECT_EQ(Edit()->GetCaretX(), 13) << "a 7 + x 6, measured without kerning";
    EXPECT_EQ(Edit()->GetProperty(WidgetMessage("Text")).TextValue, u"axb");

    Edit()->OnKeyDown(0x24); // home
    // There is nothing before the caret, so the text must stay as it is; deleting at the end below
    // is the same case on the other side.
    Edit()->OnKeyDown(8);    // backspace at 0
    EXPECT_EQ(Edit()->GetText(), u"axb");
    Edit()->OnKeyDown(0x2E); // delete
    EXPECT_EQ(Edit()->GetText(), u"xb");
    EXPECT_EQ(Edit()->GetCaretPos(), 0);
    Edit()->OnKeyDown(0x23); // end
    Edit()->OnKeyDown(0x2E); // delete at the end
    EXPECT_EQ(Edit()->GetText(), u"xb");
    Edit()->OnKeyDown(8);
    EXPECT_EQ(Edit()->GetText(), u"x");
    EXPECT_EQ(Edit()->GetCaretX(), 6);
}

TEST_F(EditTest, EveryCaretMoveRestartsTheBlink)
{
    Type(u"ab");
    const int keys[] = {0x25, 0x27, 0x24, 0x23, 8};
    for (int key : keys)
    {
        // Starting from phase 0, 1.5 seconds is past the 1.25 for which the caret is lit; the 0.01
        // left over from the previous round does not change that.
        Edit()->Update(1.5f);
        ASSERT_EQ(Edit()->GetCaret()->GetAlpha(), 0.0f);
        Edit()->OnKeyDown(key);
        EXPECT_EQ(Edit()->GetCaret()->GetPhase(), 0.0f) << key;
        Edit()->Update(0.01f);
        EXPECT_EQ(Edit()->GetCaret()->GetAlpha(), 1.0f) << key;
    }
}

TEST_F(EditTest, CaretBlinksOnForOneAndAQuarterSeconds)
{
    Edit()->OnFocus();
    // The times add up to 1.2, 1.3, 2.4 and 2.55 seconds, so the checks sit closely on both sides
    // of the change to dark and of the change back to lit.
    const std::pair<float, float> steps[] = {{1.2f, 1.0f}, {0.1f, 0.0f}, {1.1f, 0.0f}, {0.15f, 1.0f}};
    for (const auto& [time, alpha] : steps)
    {
        Edit()->Update(time);
        EXPECT_EQ(Edit()->GetCaret()->GetAlpha(), alpha);
    }
    Edit()->OnFocusLost();
    // Losing focus sets the phase itself, with no update in between, whatever time had passed.
    EXPECT_EQ(Edit()->GetCaret()->GetPhase(), 0.5f);
}

TEST_F(EditTest, CharacterMissingFromTheFontIsLoggedAndIgnored)
{
    // Z has code 90, and the test font holds only O, n, a, b and x.
    Type(u"aZ");
    EXPECT_EQ(Edit()->GetText(), u"a");
    EXPECT_EQ(Log.Errors("Typed char '90' does not exist in font 'Tahoma14'!"), 1);
    EXPECT_EQ(Log.Assertions("false"), 0);
}

TEST_F(EditTest, KerningIsOnAfterTheBoxMeasured)
{
    Font* font = GetFont("Tahoma14");
    ASSERT_FALSE(font->GetKerning()) << "the description switches it off";
    Type(u"ab");
    EXPECT_TRUE(font->GetKerning());
    // 7 + 7 - 2 for the kerned pair. The switch belongs to the font and not to the edit box, so
    // after typing it affects others that measure with this font.
    EXPECT_EQ(font->Measure(u"ab"), 12);
}

class TrackBarTest : public WidgetControlsTest
{
protected:
    WidgetTrackBar* Track() { return static_cast<WidgetTrackBar*>(Find("screen::track")); }
};

TEST_F(TrackBarTest, ValueThumbAndFill)
{
    EXPECT_EQ(Track()->GetValue(), 0.75f);
    EXPECT_EQ(Track()->GetSize(), Point(200, 20));
    Manager.Update(0.0f);
    // The thumb is 20 wide on a track of 200, which leaves 180 to travel: 0.75 * 180 = 135.
    EXPECT_EQ(Track()->GetThumbPosition(), Point(135, 0));

    // Press on the thumb and drag to the middle.
    Manager.OnMouseMove(Point(245, 410));
    // The thumb starts at 100 + 135 and is 20 wide, so 245 is its exact middle and the drag begins
    // without an offset.
    Manager.OnMouseDown(Point(245, 410), 0);
    EXPECT_TRUE(Track()->IsDragging());
    Manager.OnMouseMove(Point(200, 410));
    Manager.Update(0.0f);
    // The mouse is 100 into the track; less the margin of 10, that is 90 of 180.
    EXPECT_EQ(Track()->GetValue(), 0.5f);
    EXPECT_EQ(Track()->GetThumbPosition(), Point(90, 0));
    EXPECT_EQ(Track()->FillWidth(), 100.0f);
    Manager.OnMouseUp(Point(200, 410));
    EXPECT_FALSE(Track()->IsDragging());
}

TEST_F(TrackBarTest, DragStartingOffTheThumbDoesNotMoveTheValue)
{
    Manager.Update(0.0f);
    Manager.OnMouseMove(Point(120, 410));
    // This is 20 into the track, while the thumb covers 135 to 155. The track bar still captures
    // the mouse, but no drag starts.
    Manager.OnMouseDown(Point(120, 410), 0);
    EXPECT_EQ(Manager.GetCapture(), Track());
    EXPECT_FALSE(Track()->IsDragging());
    Manager.OnMouseMove(Point(150, 410));
    EXPECT_EQ(Track()->GetValue(), 0.75f);
}

TEST_F(TrackBarTest, HoverGlowFadesInOverAQuarterSecondAndOutAgain)
{
    Manager.OnMouseMove(Point(120, 410));
    // Each update of 0.0625 seconds adds a quarter; the fifth shows that the glow stops at 1.
    const float expected[] = {0.25f, 0.5f, 0.75f, 1.0f, 1.0f};
    for (float glow : expected)
    {
        Manager.Update(0.0625f);
        EXPECT_FLOAT_EQ(Track()->GetGlow(), glow);
    }
    EXPECT_FLOAT_EQ(EaseInOut(0.5f), 0.5f);
    Manager.OnMouseMove(Point(500, 500));
    Manager.Update(0.125f);
    EXPECT_FLOAT_EQ(Track()->GetGlow(), 0.5f);
    // Twice the time needed for the remaining half, so the glow must stop at 0.
    Manager.Update(0.25f);
    EXPECT_FLOAT_EQ(Track()->GetGlow(), 0.0f);
}

TEST_F(TrackBarTest, ShortPressStillPlaysTheWholeSwitch)
{
    Manager.Update(0.0f);
    Manager.OnMouseMove(Point(120, 410));
    Manager.OnMouseDown(Point(120, 410), 0);
    Manager.Update(0.1f);
    EXPECT_EQ(Track()->GetState(), WidgetTrackBar::StateSwitching);
    // The switch has run for 0.1 seconds and is not finished, so the release has to wait.
    Manager.OnMouseUp(Point(120, 410));
    Manager.Update(0.2f);
    EXPECT_EQ(Track()->GetState(), WidgetTrackBar::StateHeld) << "the release is seen after the switch";
    // Only now does the switch back begin, and it too takes more than one update to end.
    Manager.Update(0.1f);
    EXPECT_EQ(Track()->GetState(), WidgetTrackBar::StateSwitching);
    Manager.Update(0.2f);
    EXPECT_EQ(Track()->GetState(), WidgetTrackBar::StateReleased);
}

TEST_F(WidgetControlsTest, GroupIsOpaqueBlackByDefaultAndTransparentGroupsStillTakePresses)
{
    LoadWidgets("<Widget group=\"glass\"><Position w=\"50\" h=\"50\"/><Color a=\"0\"/></Widget>");
    // The group "screen" has no colour element, so this is the default; "glass" changes the alpha
    // alone and stays black.
    EXPECT_EQ(Find("screen")->GetColor(), Color(0, 0, 0, 255));
    EXPECT_EQ(Find("glass")->GetColor(), Color(0, 0, 0, 0));
    Manager.PushWidget("glass", false);
    Manager.OnMouseDown(Point(10, 10), 0);
    // A group takes presses by its rectangle whatever its alpha, unlike the button, whose
    // transparent pixels let them through.
    EXPECT_EQ(Manager.GetCapture(), Find("glass"));
}

} // namespace
