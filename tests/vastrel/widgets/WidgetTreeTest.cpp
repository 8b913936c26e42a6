/*
 * Loads small widget files from strings and checks the tree that results: lookup by path and by
 * name, attaching and moving children, default and out-of-range settings, hit tests, visibility
 * and messages. Most tests load, fetch widgets with Find and compare their state, then count the
 * errors and assertions in Log. Those counts add up over a test, and a failed Find adds to them
 * too, so the order of checks matters. The later tests also push a screen or raise messages to see
 * that the loaded widgets behave.
 */
#include "WidgetFixture.h"
#include "widgets/WidgetGroup.h"

#include <filesystem>

using namespace Engine;
using TestSupport::WidgetFixture;

namespace
{

// Adds nothing to the base; gtest names a suite after its fixture class, so these tests need a
// class of their own.
class WidgetTreeTest : public WidgetFixture
{
};

TEST_F(WidgetTreeTest, PathsFindWidgetsAtAnyDepthBelowTheTopLevel)
{
    LoadWidgets("<Widget group=\"main\"><Widget group=\"panel\"><Widget group=\"inner\">"
                "<Widget probe=\"game\"/></Widget></Widget></Widget>"
                "<Widget group=\"other\"><Widget probe=\"game\"/></Widget>");
    // The first name must be a top-level widget, while each later one may lie at any depth below
    // the one before: "main::game" passes over panel and inner.
    Widget* game = Find("main::game");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetParent()->GetName(), "inner");
    EXPECT_EQ(Find("main::::game"), game) << "a doubled separator counts as one";
    EXPECT_EQ(Find("::main::panel::game::"), game);
    EXPECT_NE(Find("other::game"), game);
    // Successful lookups write nothing, so the error counts below start from an empty log.
    EXPECT_EQ(Log.Body(), "");

    // "game" exists, but not at the top level. "main::nothing::game" fails at its middle name,
    // although main does have a game below it. "::" holds no name at all, and the message quotes
    // the path as it was given.
    const std::pair<const char*, const char*> missing[] = {
        {"", "Widget '' not found!"},
        {"game", "Widget 'game' not found!"},
        {"main::nothing::game", "Widget 'main::nothing::game' not found!"},
        {"::", "Widget '::' not found!"}};
    for (const auto& [path, message] : missing)
    {
        EXPECT_EQ(Find(path), nullptr) << path;
        EXPECT_EQ(Log.Errors(message), 1) << path;
    }
    // One assertion for each of the four failed lookups, besides its error line.
    EXPECT_EQ(Log.Assertions("false"), 4);
}

TEST_F(WidgetTreeTest, FindChildPrefersDirectChildrenThenDepthFirstInFileOrder)
{
    LoadWidgets("<Widget group=\"root\">"
                "<Widget group=\"a\"><Widget group=\"deep\"><Widget probe=\"b\"/></Widget></Widget>"
                "<Widget group=\"c\"><Widget probe=\"b\" focus=\"true\"/></Widget>"
                "</Widget>");
    Widget* root = Find("root");
    // Root has no direct child "b", so the search goes down through a and deep before it looks
    // into c, even though the b in c is nearer to root.
    Widget* first = root->FindChild("b");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetParent()->GetName(), "deep") << "the first child's subtree is searched first";
    EXPECT_EQ(root->FindChild("c")->FindChild("b")->GetParent()->GetName(), "c");
    EXPECT_EQ(root->FindChild("nothing"), nullptr);
}

TEST_F(WidgetTreeTest, DuplicateChildNameReportsAndKeepsTheEarlierWidget)
{
    LoadWidgets("<Widget group=\"root\"><Widget group=\"x\"><Position x=\"1\"/></Widget>"
                "<Widget group=\"x\"><Position x=\"2\"/></Widget></Widget>");
    Widget* root = Find("root");
    EXPECT_EQ(Log.Errors("Widget 'x' already present among childs of 'root'!"), 1);
    EXPECT_EQ(Log.Assertions("false"), 1);
    ASSERT_EQ(root->GetChilds().size(), 2u) << "the duplicate is still attached";
    // Both widgets are in the child list, but the name leads to the earlier one, whose x is 1; the
    // second can be reached only through the list.
    EXPECT_EQ(root->FindChild("x")->GetPosition().x, 1);
    EXPECT_EQ(root->GetChilds()[1]->GetParent(), root);
}

TEST_F(WidgetTreeTest, RemovingAndReparenting)
{
    LoadWidgets("<Widget group=\"a\"><Widget group=\"child\"/></Widget><Widget group=\"b\"/>");
    Widget* a = Find("a");
    Widget* b = Find("b");
    Widget* child = Find("a::child");

    EXPECT_EQ(a->RemoveChild("missing"), nullptr);
    EXPECT_EQ(Log.Errors("There is no widget 'missing' among childs of 'a'!"), 1);

    b->AddChild(child); // SetParent detaches it from a
    EXPECT_EQ(child->GetParent(), b);
    EXPECT_EQ(a->FindChild("child"), nullptr);
    EXPECT_TRUE(a->GetChilds().empty());
    EXPECT_EQ(Find("b::child"), child);

    // A null parent is refused with an assertion, and the child stays where it was. Detaching is
    // therefore not done this way.
    child->SetParent(nullptr);
    EXPECT_EQ(Log.Assertions("widget != NULL"), 1);
    EXPECT_EQ(child->GetParent(), b);
}

// A widget is detached from its old parent by identity: a sibling of the same name stays, and each
// widget ends up in exactly one list (the manager's clean-up would free a doubly listed one twice).
TEST_F(WidgetTreeTest, MovingADuplicateNamedChildDetachesThatVeryWidget)
{
    const std::string file = "<Widget group=\"root\"><Widget group=\"x\"><Position x=\"1\"/></Widget>"
                             "<Widget group=\"x\"><Position x=\"2\"/></Widget></Widget><Widget group=\"b\"/>";
    struct Case
    {
        const char* Name;
        int Moved;        // which of the two, by file order
        bool ToOwnParent; // added to "root" again instead of to "b"
        // Indexes by file order, listed in the order root's children should have after the move.
        std::vector<int> RootKeeps;
        int RootFinds; // the x that root's lookup finds
    };
    // Adding a child to its own parent again moves it to the end of the list: moving 0 gives {1,
    // 0}, while moving 1 leaves {0, 1}. In the last case the name still finds widget 0, although
    // it now comes second. Once widget 0 goes to another parent, the name finds widget 1 instead.
    const Case cases[] = {
        {"the duplicate to another parent", 1, false, {0}, 0},
        {"the one the name finds to another parent", 0, false, {1}, 1},
        {"the duplicate to its own parent", 1, true, {0, 1}, 0},
        {"the one the name finds to its own parent", 0, true, {1, 0}, 0},
    };
    for (const Case& test : cases)
    {
        Manager.Clear();
        LoadWidgets(file);
        Widget* root = Find("root");
        Widget* b = Find("b");
        // A copy taken before the move, so that the indexes keep meaning file order while root's
        // own list changes.
        const std::vector<Widget*> xs = root->GetChilds();
        ASSERT_EQ(xs.size(), 2u);
        Widget* moved = xs[test.Moved];

        (test.ToOwnParent ? root : b)->AddChild(moved);

        std::vector<Widget*> keeps;
        for (int index : test.RootKeeps)
            keeps.push_back(xs[index]);
        EXPECT_EQ(root->GetChilds(), keeps) << test.Name;
        EXPECT_EQ(root->FindChild("x"), xs[test.RootFinds]) << test.Name;
        EXPECT_EQ(moved->GetParent(), test.ToOwnParent ? root : b) << test.Name;
        // With two widgets, 1 - Moved is the index of the one that must stay put.
        EXPECT_EQ(xs[1 - test.Moved]->GetParent(), root) << test.Name;
        if (!test.ToOwnParent)
        {
            // Exactly one entry: the widget must be neither missing from the new list nor in it
            // twice.
            EXPECT_EQ(b->GetChilds(), std::vector<Widget*>{moved}) << test.Name;
            EXPECT_EQ(b->FindChild("x"), moved) << test.Name;
        }
    }
}

TEST_F(WidgetTreeTest, CommonSettingsLoad)
{
    LoadWidgets("<Widget group=\"plain\"/>"
                "<Widget group=\"placed\" visible=\"false\"><Position x=\"10\" y=\"20\" w=\"30\" h=\"wide\"/>"
                "<Color a=\"128\"/></Widget>"
                "<Widget group=\"odd\" visible=\"yes\"/>");
    Widget* plain = Find("plain");
    EXPECT_EQ(plain->GetSize(), Point(0, 0));
    // Without a Color element the color is opaque black. Where only "a" is given, as for "placed",
    // the other three parts stay at 0.
    EXPECT_EQ(plain->GetColor(), Color(0, 0, 0, 255));
    EXPECT_TRUE(plain->IsVisible());
    Widget* placed = Find("placed");
    EXPECT_EQ(placed->GetPosition(), Point(10, 20));
    // "wide" is not a number and gives 0, without harm to the 30 read beside it.
    EXPECT_EQ(placed->GetSize(), Point(30, 0));
    EXPECT_EQ(placed->GetColor(), Color(0, 0, 0, 128));
    EXPECT_FALSE(placed->IsVisible());
    // Only the default is visible; a value that is not understood, such as "yes", hides the
    // widget.
    EXPECT_FALSE(Find("odd")->IsVisible());
    EXPECT_EQ(Log.Assertions("false"), 1);
}

// Numbers far outside the frame are held at 65536 and reported, so that layout and hit tests stay
// within int; the widgets still load and take input.
TEST_F(WidgetTreeTest, CoordinatesOutOfRangeAreHeldAndReported)
{
    // The numbers go past the limit on both sides, and w is exactly at it. They sit in Position,
    // Textures and Text, because each of these feeds its own numbers into the layout.
    LoadWidgets("<Widget group=\"main\"><Position x=\"-2147483648\" y=\"99999999\" w=\"65536\" h=\"70000\"/>"
                "<Widget track=\"track\"><Position x=\"2147483647\"/>"
                "<Textures name=\"track\" margin=\"2147483647\"/></Widget>"
                "<Widget check=\"check\"><Text string=\"ab\" font=\"Tahoma14\" x=\"-99999999999\" y=\"0\"/>"
                "<Textures name=\"box\"/></Widget></Widget>");
    Widget* main = Find("main");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->GetPosition(), Point(-65536, 65536));
    EXPECT_EQ(main->GetSize(), Point(65536, 65536)) << "65536 itself is kept";
    // The message quotes the number as read, not the 65536 that is kept in its place.
    for (const char* error : {"Value -2147483648 of 'x' out of range in widget 'main'!",
                              "Value 99999999 of 'y' out of range in widget 'main'!",
                              "Value 70000 of 'h' out of range in widget 'main'!",
                              "Value 2147483647 of 'x' out of range in widget 'track'!",
                              "Value 2147483647 of 'margin' out of range in widget 'track'!"})
        EXPECT_EQ(Log.Errors(error), 1) << error;
    EXPECT_EQ(Find("main::track")->GetPosition().x, 65536);

    // Main now spans x from -65536 up to but not including 0, so (5, 5) misses it. This runs
    // layout and hit tests on the held numbers and checks that no capture is left behind.
    Manager.PushWidget("main", false);
    Manager.OnMouseMove(Point(5, 5));
    Manager.OnMouseDown(Point(5, 5), 0);
    Manager.Update(0.01f);
    Manager.OnMouseUp(Point(5, 5));
    Manager.Update(0.01f);
    EXPECT_EQ(Manager.GetCapture(), nullptr);
}

// Numbers of 2^32 and more are read whole, held within int and then reported like any other number
// out of range; they never wrap to a small, plausible value.
TEST_F(WidgetTreeTest, NumbersBeyondThirtyTwoBitsAreHeldAndReportedNotWrapped)
{
    // Each number is a power of two plus a small rest: 4294967396 is 2^32 + 100 and
    // 18446744073709551716 is 2^64 + 100. Cut to 32 bits, both would pass for a harmless 100.
    LoadWidgets(
        "<Widget group=\"main\"><Position x=\"4294967396\" y=\"-4294967396\" w=\"18446744073709551716\" "
        "h=\"4294967306\"/>"
        "<Widget check=\"check\"><Text string=\"ab\" font=\"Tahoma14\" x=\"4294967320\" y=\"x\"/>"
        "<Textures name=\"box\"/></Widget></Widget>");
    EXPECT_EQ(Find("main")->GetPosition(), Point(65536, -65536));
    EXPECT_EQ(Find("main")->GetSize(), Point(65536, 65536));
    // The limits apply in two steps, first int and then 65536, so the messages show the int limits
    // and not the digits in the file. The last line is a computed width: 65536 + 14 = 65550, which
    // is checked like a loaded one.
    for (const char* error : {"Value 2147483647 of 'x' out of range in widget 'main'!",
                              "Value -2147483648 of 'y' out of range in widget 'main'!",
                              "Value 2147483647 of 'w' out of range in widget 'main'!",
                              "Value 2147483647 of 'h' out of range in widget 'main'!",
                              "Value 2147483647 of 'x' out of range in widget 'check'!",
                              "Value 65550 of 'w' out of range in widget 'check'!"})
        EXPECT_EQ(Log.Errors(error), 1) << error;
    EXPECT_EQ(Find("main::check")->GetWidth(), 65536) << "the label's 14 after the pen's held 65536";
}

// A label measuring as much as int holds, plus the pen's x: the sum is made wide and held.
TEST_F(WidgetTreeTest, CheckBoxWiderThanIntIsHeldAndReported)
{
    // One character, code 87 or 'W', with a width of 65536. The label below repeats it 32769
    // times: 32769 * 65536 = 2147549184, more than int's 2147483647.
    Folder.Write("Wide.xml", "<Font name=\"Wide\" height=\"14\" kerning=\"false\"><Spacing x=\"0\" y=\"0\"/>"
                             "<Chars count=\"1\"><Char code=\"87\" width=\"65536\" x=\"0\" y=\"0\"/></Chars>"
                             "<Pairs count=\"0\"/></Font>");
    std::filesystem::copy_file(Folder.File("box_normal.png"), Folder.File("Wide.png"));
    Folder.Write("WideFonts.xml", "<Fonts><Font path=\"" + Folder.File("Wide.xml") + "\"/></Fonts>");
    // The font has to be loaded before the widgets, because the check box measures its label while
    // it loads.
    Resources.LoadFonts(Folder.File("WideFonts.xml"));
    LoadWidgets("<Widget check=\"wide\"><Text string=\"" + std::string(32769, 'W') +
                "\" font=\"Wide\" x=\"24\" y=\"0\"/><Textures name=\"box\"/></Widget>");
    EXPECT_EQ(Find("wide")->GetSize(), Point(65536, 16));
    // The label's measure is held at 2147483647 and the pen's 24 is added in a wider type, giving
    // 2147483671. In int this sum would overflow.
    EXPECT_EQ(Log.Errors("Value 2147483671 of 'w' out of range in widget 'wide'!"), 1);
}

TEST_F(WidgetTreeTest, WidgetFileProblems)
{
    Manager.LoadWidgets(Folder.File("absent.xml"));
    EXPECT_EQ(Log.Assertions("document.LoadFile(path)"), 1);
    // An empty file fails in the same call as an absent one. A file with only a declaration does
    // parse, and is caught by the later check for a root element.
    Folder.Write("empty.xml", "");
    Manager.LoadWidgets(Folder.File("empty.xml"));
    EXPECT_EQ(Log.Assertions("document.LoadFile(path)"), 2);
    Folder.Write("declaration.xml", "<?xml version=\"1.0\"?>");
    Manager.LoadWidgets(Folder.File("declaration.xml"));
    EXPECT_EQ(Log.Assertions("root != NULL"), 1);

    LoadWidgets(
        "<Widget group=\"same\"><Position x=\"1\"/></Widget><Widget group=\"same\"><Position x=\"2\"/>"
        "</Widget><Widget unknown=\"thing\"/><Other group=\"ignored\"/>");
    EXPECT_EQ(Log.Errors("Widget 'same' already present!"), 1);
    EXPECT_EQ(Find("same")->GetPosition().x, 1);
    EXPECT_EQ(Log.Assertions("false"), 2) << "the duplicate and the element of no known type";
    // This has to follow the count above, since the failed lookup raises the assertion "false"
    // itself and would make it three.
    EXPECT_EQ(Find("ignored"), nullptr) << "only elements named Widget are read";
}

TEST_F(WidgetTreeTest, HitTestsAreHalfOpenAndLaterSiblingsWin)
{
    LoadWidgets("<Widget group=\"root\"><Position x=\"100\" y=\"100\" w=\"50\" h=\"40\"/>"
                "<Widget probe=\"under\"><Position x=\"0\" y=\"0\" w=\"30\" h=\"30\"/></Widget>"
                "<Widget probe=\"over\"><Position x=\"20\" y=\"20\" w=\"30\" h=\"20\"/></Widget></Widget>");
    Widget* root = Find("root");
    struct Case
    {
        Point point;
        const char* hit;
        Point local;
    };
    // Root covers x 100 to 149 and y 100 to 139. (125, 125) is (25, 25) inside it, where both
    // probes overlap; "over" starts at (20, 20) and gets (5, 5). (129, 119) is one row above
    // "over" and stays with "under". (150, 120) and (130, 140) lie just past the right and bottom
    // edges.
    const Case cases[] = {
        {{100, 100}, "under", {0, 0}},  {{125, 125}, "over", {5, 5}}, {{129, 119}, "under", {29, 19}},
        {{149, 139}, "over", {29, 19}}, {{150, 120}, nullptr, {}},    {{130, 140}, nullptr, {}},
        {{135, 105}, "root", {35, 5}},
    };
    for (const Case& c : cases)
    {
        // The hit test rewrites its argument to the found widget's local coordinates, so the move
        // and the press each get a copy of their own.
        Point point = c.point;
        Widget* found = root->HitTestMoveTree(point);
        Point press = c.point;
        EXPECT_EQ(root->HitTestDownTree(press, 0), found);
        if (c.hit == nullptr)
        {
            EXPECT_EQ(found, nullptr) << c.point.x << "," << c.point.y;
            // After a miss there is no widget whose local point could be compared.
            continue;
        }
        ASSERT_NE(found, nullptr) << c.point.x << "," << c.point.y;
        EXPECT_EQ(found->GetName(), c.hit);
        EXPECT_EQ(point, c.local);
    }
}

TEST_F(WidgetTreeTest, HiddenParentHidesFreezesAndDisablesItsSubtree)
{
    LoadWidgets("<Widget group=\"root\"><Position w=\"100\" h=\"100\"/>"
                "<Widget probe=\"child\"><Position w=\"50\" h=\"50\"/></Widget></Widget>");
    Manager.PushWidget("root", false);
    Widget* root = Find("root");
    root->SetVisible(false);
    Manager.Update(0.1f);
    Manager.OnMouseMove(Point(10, 10));
    Manager.OnMouseDown(Point(10, 10), 0);
    // Not even an Update entry: hiding the parent stops its child's updates as well as its input,
    // though the child itself was never hidden.
    EXPECT_TRUE(Journal.empty());
    EXPECT_EQ(Manager.GetHover(), nullptr);

    root->SetVisible(true);
    Manager.Update(0.1f);
    Manager.OnMouseMove(Point(10, 10));
    // The same tree works again once the parent is shown, with no second push.
    EXPECT_EQ(Journal, (std::vector<std::string>{"child.Update", "child.OnMouseMove 10,10"}));
}

TEST_F(WidgetTreeTest, SecondWidgetProcIsReportedAndReplacesTheFirst)
{
    LoadWidgets("<Widget group=\"g\"/>");
    static std::vector<std::string> raised;
    raised.clear();
    Widget* g = Find("g");
    // The widget has no proc yet, so the message is dropped and "raised" stays empty.
    g->Notify(WidgetMessage("Pressed")); // nothing registered: into nothing
    Manager.SetWidgetProc("g", [](Widget*, const WidgetMessage& m) { raised.push_back("first " + m.Name); });
    Manager.SetWidgetProc("g", [](Widget*, const WidgetMessage& m) { raised.push_back("second " + m.Name); });
    EXPECT_EQ(Log.Errors("Widget 'g' already have WidgetProc!"), 1);
    g->Notify(WidgetMessage("Pressed"));
    // One entry, so the second proc has replaced the first and is not called in addition to it.
    EXPECT_EQ(raised, std::vector<std::string>{"second Pressed"});
}

TEST(WidgetMessage, FiveFormsFillOnlyTheirMember)
{
    const WidgetMessage empty;
    EXPECT_EQ(empty.Name, "");
    EXPECT_EQ(empty.IntValue, 0);
    // The argument's type picks the member: 3 goes to IntValue and does not also turn BoolValue
    // true.
    const WidgetMessage level("Level", 3);
    EXPECT_EQ(level.IntValue, 3);
    EXPECT_FALSE(level.BoolValue);
    const WidgetMessage rotate("Rotate", true);
    EXPECT_TRUE(rotate.BoolValue);
    EXPECT_EQ(rotate.IntValue, 0);
    // A pointer converts to bool by a standard conversion, which C++ ranks above building a string
    // object from it. Without a form that takes the literal directly, this text would end up as
    // BoolValue true.
    const WidgetMessage line("AddLine", u"Уровень");
    EXPECT_EQ(line.TextValue, u"Уровень");
    EXPECT_FALSE(line.BoolValue);
    EXPECT_EQ(WidgetMessage("Show").Name, "Show");
}

} // namespace
