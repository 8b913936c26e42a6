/*
 * Turns the engine's events into play in a Box2D world. The init handler builds the first room;
 * after that each update steps the world, adjusts ropes and moves on once the ball reaches the
 * exit, while rendering only reads the game's state. Messages act on the world at once or set
 * flags, such as those for rope length, that the next update obeys. The handlers share the globals
 * below, many of which point into the current world, so a room may only be replaced through
 * ResetWorld, which clears them together.
 */
#include "Program.h"

#include "Box2DHelpers.h"
#include "Camera.h"
#include "Resources.h"
#include "System.h"
#include "Texts.h"
#include "Utils.h"

#include <GL/gl.h>

std::unique_ptr<b2World> World;
std::unique_ptr<TDebugDraw> DebugDraw;
std::unique_ptr<TRopeManager> Ropes;
std::vector<b2Fixture*> Hits;
std::vector<int> NearRopes;
std::unique_ptr<TLevel> Level;
std::unique_ptr<TPlayer> Player;
int32_t LevelNumber = 0;
float MousePos[2] = {0, 0};
bool Picking = false;
// Null exactly when Picking is false. It points into the current world, so it must be cleared
// whenever that world goes.
b2Fixture* FirstShape = nullptr;
b2Vec2 FirstAnchor(0, 0);
bool Lengthening = false;
bool Shortening = false;
int LanguageShown = 0;

// Each update advances the world by this fixed time, whatever the clock says: 25 updates are one
// simulated second.
static const float StepSeconds = 0.04f;
static const int StepIterations = 10;
static const size_t MaxHits = 32;
static const int WindowWidth = 400;
static const int WindowHeight = 300;
// Three seconds of steps.
static const int LanguageShownSteps = 75;

namespace
{
// Collects the fixtures the broad phase finds, stopping at MaxHits.
class HitCollector : public b2QueryCallback
{
public:
    // Adds first and checks afterwards: after the 31st fixture it returns true and the search goes
    // on; the 32nd is still kept, but false tells Box2D to stop.
    bool ReportFixture(b2Fixture* fixture) override
    {
        Hits.push_back(fixture);
        return Hits.size() < MaxHits;
    }
};
} // namespace

void QueryAtPoint(const float mouse[2])
{
    // Cleared before the world is checked, so that without a world the caller finds no hits
    // instead of stale ones.
    Hits.clear();
    if (World == nullptr)
        return;
    const b2Vec2 point = ScreenToWorld(mouse[0], mouse[1]);
    b2AABB box;
    box.lowerBound = point - b2Vec2(0.01f, 0.01f);
    box.upperBound = point + b2Vec2(0.01f, 0.01f);
    HitCollector collector;
    // Box2D compares bounding boxes here, not exact shapes, so a point just beside a round or
    // turned body can still hit it.
    World->QueryAABB(&collector, box);
}

void ResetWorld()
{
    // The world goes first and takes its bodies and joints along. The objects dropped after it
    // still hold pointers to them, so their destructors must not follow those pointers.
    World.reset();
    DebugDraw.reset();
    Ropes.reset();
    NearRopes.clear();
    Hits.clear();
    Level.reset();
    Player.reset();
    // A pending rope end belonged to the old world.
    Picking = false;
    FirstShape = nullptr;

    World = std::make_unique<b2World>(b2Vec2(0, -9.8f));
    // Changing a distance joint's length does not wake its bodies; as nothing sleeps, a rope made
    // longer or shorter acts on them from the next step.
    World->SetAllowSleeping(false);
    DebugDraw = std::make_unique<TDebugDraw>();
    DebugDraw->SetFlags(b2Draw::e_shapeBit | b2Draw::e_jointBit);
    // The world keeps this raw pointer, so the drawer must live as long as the world is drawn.
    World->SetDebugDraw(DebugDraw.get());
    Ropes = std::make_unique<TRopeManager>(World.get());
}

void NextLevel()
{
    // Done even after the last room: Level and Player then stay null, which keeps OnUpdate from
    // coming here again, while the empty world can still be stepped and drawn.
    ResetWorld();
    ++LevelNumber;
    if (LevelNumber >= 1 && LevelNumber <= LastRoom)
    {
        Level = std::make_unique<TLevel>(World.get(), LevelNumber);
        Player = std::make_unique<TPlayer>(World.get(), Level->Start);
        if (EngineLog != nullptr)
            EngineLog->Write(("room " + std::to_string(LevelNumber)).c_str());
        return;
    }
    if (EngineLog != nullptr)
        EngineLog->Write("all rooms done");
    ShowMessage(Texts().Get("end.text").c_str(), Texts().Get("end.caption").c_str());
    Engine->Quit();
}

b2Body* ThrowBox()
{
    b2Body* box = CreateBox(World.get(), b2Vec2(-15, 15), false, 0.5f, 0.5f, 1.0f, false);
    box->SetBullet(true);
    // The impulse is applied at the world point (0, 0), and its direction runs from (-15, 15)
    // straight to that point. For a box centred at (-15, 15) the torque is 15 * -50 - (-15) * 50 =
    // 0, so it flies without spin.
    box->ApplyLinearImpulse(b2Vec2(50, -50), b2Vec2(0, 0), true);
    return box;
}

static void ChangeRopeLengths()
{
    NearRopes.clear();
    const b2Vec2 centre = Player->Body->GetWorldCenter();
    Ropes->FindNear(NearRopes, centre.x, centre.y, 2.0f);
    for (int slot : NearRopes)
    {
        // Not checked for null: FindNear reports filled slots only, and this loop removes none.
        TRope* rope = Ropes->At(slot);
        const float length = Ropes->RopeLength(*rope);
        if (Lengthening)
            Ropes->SetRopeLength(slot, length + 0.5f);
        // The limit is tested before the cut, so a rope of 1.2 still becomes 0.7 and then stays.
        // The cut starts from the length read above: with both keys held, 3 goes to 3.5 and ends
        // at 2.5.
        if (Shortening && Ropes->RopeLength(*rope) > 1.0f)
            Ropes->SetRopeLength(slot, length - 0.5f);
    }
}

void OnUpdate(uint32_t, uint32_t, uint32_t)
{
    World->Step(StepSeconds, StepIterations, StepIterations);
    FreezeEscapedBodies(World.get());
    if (Player != nullptr && (Lengthening || Shortening))
        ChangeRopeLengths();
    if (Player != nullptr && Level != nullptr && Level->Exit != nullptr)
    {
        const b2Vec2 ball = Player->Body->GetPosition();
        const b2Vec2 exit = Level->Exit->GetPosition();
        // The ball counts as a square of half-size 1 and the exit's centre is turned into its
        // lower left corner. With the exit at (10, 5) the box spans 8 to 12 and 2.5 to 7.5, so a
        // ball at (7, 5) just touches it and wins.
        if (BoxOverlap(ball.x, ball.y, 1.0f, exit.x - 2.0f, exit.y - 2.5f, 4.0f, 5.0f))
            NextLevel();
    }
    if (LanguageShown > 0)
        --LanguageShown;
    if (Input->KeyDown(27))
        Engine->Quit();
}

void OnRender(uint32_t, uint32_t, uint32_t)
{
    Render->Clear(1, 1, 0);
    glColor4f(1, 1, 1, 1);
    Render->Set2D(0, 0, float(Window->Width()), float(Window->Height()));
    ApplyCamera();
    Texture->Disable(0);
    DebugDraw->DrawWorld(World.get());
    TextBegin();
    TextLine("Level", LevelNumber);
    if (LanguageShown > 0)
        TextLine(Texts().Get("screen.language"));
}

void SwitchLanguage()
{
    const std::vector<std::string> languages = Texts().GetLanguages();
    std::size_t next = 0;
    for (std::size_t i = 0; i < languages.size(); ++i)
    {
        // The remainder leads from the last language back to the first: of "en" and "ru", "ru" at
        // index 1 gives (1 + 1) % 2 = 0, which is "en".
        if (languages[i] == Texts().GetLanguage())
            next = (i + 1) % languages.size();
    }
    // The empty list is tested first, because languages[next] would not exist then.
    if (languages.empty() || !Texts().SetLanguage(languages[next]))
        return;
    zvSetSetting("language", languages[next].c_str());
    LanguageShown = LanguageShownSteps;
}

// Works in two clicks: the first stores a fixture and a world point, the second joins its own hit
// to them. A click that hits nothing leaves a pending first end as it was.
static void PickRope()
{
    QueryAtPoint(MousePos);
    if (Hits.empty())
        return;
    const b2Vec2 point = ScreenToWorld(MousePos[0], MousePos[1]);
    if (!Picking)
    {
        FirstShape = Hits.front();
        FirstAnchor = point;
        Picking = true;
        return;
    }
    // If both clicks hit one body, AddRope makes nothing, yet the pick still ends and the next
    // click starts a new one.
    Ropes->AddRope(FirstShape->GetBody(), Hits.front()->GetBody(), FirstAnchor, point, false);
    Picking = false;
    FirstShape = nullptr;
}

void OnMessage(uint32_t message, uint32_t first, uint32_t second)
{
    switch (message)
    {
    case ZV_WM_MOUSEMOVE:
        // Both coordinates come packed in one number, x in the low 16 bits and y in the high ones:
        // 0x0064012C is x = 300, y = 100.
        MousePos[0] = float(second & 0xFFFF);
        MousePos[1] = float((second >> 16) & 0xFFFF);
        break;
    case ZV_WM_LBUTTONUP:
        PickRope();
        break;
    case ZV_WM_RBUTTONUP:
        Picking = false;
        FirstShape = nullptr;
        break;
    case ZV_WM_KEYDOWN:
        switch (first)
        {
        case 'A':
            if (Player != nullptr)
                Player->SetSpeedX(-5);
            break;
        case 'D':
            if (Player != nullptr)
                Player->SetSpeedX(5);
            break;
        case 'E':
            // Only a flag is set here; OnUpdate changes the lengths on every step until the key is
            // released.
            Shortening = true;
            break;
        case 'Q':
            Lengthening = true;
            break;
        default:
            break;
        }
        break;
    case ZV_WM_KEYUP:
        switch (first)
        {
        case ' ':
            ThrowBox();
            break;
        case 'A':
        case 'D':
            if (Player != nullptr)
                Player->StopX();
            break;
        case 'E':
            Shortening = false;
            break;
        case 'F':
            if (Player != nullptr)
            {
                NearRopes.clear();
                const b2Vec2 centre = Player->Body->GetWorldCenter();
                Ropes->FindNear(NearRopes, centre.x, centre.y, 1.0f);
                // Removing a rope empties its slot without moving the others, so the numbers still
                // to come in NearRopes stay right.
                for (int slot : NearRopes)
                    Ropes->RemoveRope(slot);
            }
            break;
        case 'Q':
            Lengthening = false;
            break;
        case 'L':
            SwitchLanguage();
            break;
        case 'W':
            if (Player != nullptr)
                Player->Jump();
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void OnInit(uint32_t, uint32_t, uint32_t)
{
    Input->CaptureMouse(0);
    glClearColor(0, 0, 0, 0);
    glPointSize(1);
    // LevelNumber is still 0 here, so this builds room 1.
    NextLevel();
    Window->SetMode(0, WindowWidth, WindowHeight, 32, 75);
    // The asked-for size, not Width(): a window manager may apply the new size later.
    CentreWindow(Window->Handle(), WindowWidth, WindowHeight);
    MousePos[0] = float(Window->Width() / 2);
    MousePos[1] = float(Window->Height() / 2);
    glFlush();
}

void OnIdle(uint32_t, uint32_t, uint32_t) {}

// Needs a bound engine, and must come before Engine->Run so that OnInit can build the first room.
void RegisterHandlers()
{
    Engine->SetHandler(ZV_EVENT_UPDATE, OnUpdate);
    Engine->SetHandler(ZV_EVENT_RENDER, OnRender);
    Engine->SetHandler(ZV_EVENT_INIT, OnInit);
    Engine->SetHandler(ZV_EVENT_IDLE, OnIdle);
    Engine->SetHandler(ZV_EVENT_MESSAGE, OnMessage);
}
