#pragma once

#include "Zorvane.h"

// The engine objects the game holds from binding until exit: all ten that the engine hands out,
// of which the game calls the window, render, input, texture and vector objects.
extern ZvEngine* Engine;
extern ZvLog* EngineLog;
extern ZvWindow* Window;
extern ZvRender* Render;
extern ZvInput* Input;
extern ZvTimer* Timer;
extern ZvTexture* Texture;
extern ZvFont* Font;
extern ZvMatrix* Matrix;
extern ZvColor* Color;
extern ZvVector* Vector;

// Starts the engine with the log "log.txt" and takes its ten objects. False when the engine
// cannot be had; nothing is held then and the engine has said why on standard error.
bool BindEngine(int flags);

// Releases every object taken by BindEngine, the engine last; safe to call when unbound.
void ReleaseEngine();
