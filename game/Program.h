#pragma once

#include "DebugDraw.h"
#include "Level.h"
#include "Player.h"
#include "RopeManager.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

// The game's module state. The world owns every body and joint; the rest only refer to them.
extern std::unique_ptr<b2World> World;
extern std::unique_ptr<TDebugDraw> DebugDraw;
extern std::unique_ptr<TRopeManager> Ropes;
extern std::vector<b2Fixture*> Hits;    // the last point query, at most 32
extern std::vector<int> NearRopes;      // the last rope search, as rope slots
extern std::unique_ptr<TLevel> Level;   // none after the last room
extern std::unique_ptr<TPlayer> Player; // none after the last room
extern int32_t LevelNumber;             // 0 before the first room, 4 when all are done
extern float MousePos[2];               // last mouse position, client pixels
extern bool Picking;                    // a rope's first end is chosen
extern b2Fixture* FirstShape;
extern b2Vec2 FirstAnchor;
extern bool Lengthening;  // Q held
extern bool Shortening;   // E held
extern int LanguageShown; // steps left to show the language just chosen

constexpr int LastRoom = 3;

// Every body whose bounding box overlaps the tiny square around the mouse point, into Hits.
void QueryAtPoint(const float mouse[2]);
// Destroys the world (with its bodies and joints) and the game objects that refer to it, then
// makes an empty world with its debug drawer and rope manager.
void ResetWorld();
// Moves to the next room; after the last one shows the final message and ends the loop.
void NextLevel();
// L: the next language the game has texts in, alphabetically and round, remembered in the
// settings; its name is shown for three seconds.
void SwitchLanguage();
// Throws a box from above the top left corner of the room.
b2Body* ThrowBox();

// The handlers the engine calls.
void OnUpdate(uint32_t, uint32_t, uint32_t);
void OnRender(uint32_t, uint32_t, uint32_t);
void OnMessage(uint32_t message, uint32_t first, uint32_t second);
void OnInit(uint32_t, uint32_t, uint32_t);
void OnIdle(uint32_t, uint32_t, uint32_t);

// Registers the five handlers with the engine.
void RegisterHandlers();
