#include "Startup.h"

#include "app/ApplicationClass.h"
#include "app/WindowClass.h"
#include "common/FrameScaling.h"
#include "frame/FileSystem.h"
#include "frame/LanguageChoice.h"
#include "frame/Log.h"
#include "frame/Math.h"
#include "frame/PlatformInterface.h"
#include "frame/SettingsClass.h"
#include "frame/StartupTrace.h"
#include "frame/TextsClass.h"
#include "game/GameClass.h"
#include "resources/ResourceManagerClass.h"
#include "resources/SoundClass.h"
#include "resources/UploadBatch.h"
#include "widgets/WidgetManagerClass.h"

#include <cstdint>
#include <cstdio>
#include <memory>

using namespace Engine;

namespace
{

// The sound device and the tracks, which are loaded through it; without a device the game goes on
// silently.
void OpenSound()
{
    Sound->Init();
    StartupTrace::Mark("sound device");
    ResourceManager->LoadTracks("Tracks.xml");
    StartupTrace::Mark("sounds");
}

void ShowStartupFailure(PlatformInterface& platform, const char* text)
{
    platform.MessageBox("Initializing", text, PlatformInterface::Icon::Warning);
}

// Start-up failed at window creation: the display mode is put back, the window (if any) goes,
// and so does the window object. The box says what failed, as it always has; the system's reason
// goes to standard error and to the log, where a box that cannot be shown does not hide it.
void AbandonWindow(PlatformInterface& platform, const std::string& reason)
{
    const char* text = "Unable to initialize OpenGL!";
    if (!Window->IsRegistered())
        text = "Function 'RegisterClassEx' failed!";
    else if (!Window->HasHandle())
        text = "Function 'CreateWindowEx' failed!";
    const std::string account =
        std::string(text) + (reason.empty() ? " The system gave no reason." : " Reason: " + reason);
    std::fprintf(stderr, "vastrel: %s\n", account.c_str());
    Log.Error(account);

    if (Window->IsRegistered())
        platform.RestoreDesktopMode();
    ShowStartupFailure(platform, text);
    if (Window->HasHandle())
        Window->Destroy();
    delete Window;
    Window = nullptr;
}

} // namespace

#ifdef __EMSCRIPTEN__
bool SoundAfterFirstFrame = true;
#else
bool SoundAfterFirstFrame = false;
#endif

void CreateObjects(PlatformInterface& platform, const std::string& progressPath,
                   const std::string& progressSeed)
{
    // The objects: the game object, sound, the application, the widget manager, the resource manager.
    Game::GameObject = new Game::GameClass;
    Game::GameObject->SetProgressPath(progressPath, progressSeed);
    Sound = new SoundClass;
    Sound->SetMessageBox([&platform](const std::string& caption, const std::string& text)
                         { platform.MessageBox(caption, text, PlatformInterface::Icon::Information); });
    Application = new ApplicationClass;
    WidgetManager = new WidgetManagerClass;
    ResourceManager = new ResourceManagerClass;

    // Sound starts with the window, or after its first frame.
    if (SoundAfterFirstFrame)
        Window->AfterFirstFrame(OpenSound);
    else
        OpenSound();
    {
        // Where the uploads' errors are asked for by batch (the page), the start-up's pictures and
        // fonts are one: the browser's graphics process copies the pictures while the fonts decode,
        // and only the last upload is waited for.
        const UploadBatch batch("the pictures and fonts of the start-up");
        // The pictures at the density the window will show them at; the window follows later changes.
        ResourceManager->SetDensity(ResourceManagerClass::DensityFor(Window->PredictScale(800, 600)));
        // The resource manager reads the other catalogues.
        ResourceManager->LoadTextures("Textures.xml");
        StartupTrace::Mark("pictures");
        ResourceManager->LoadFonts("Fonts.xml");
    }
    StartupTrace::Mark("fonts");
    // The widget manager reads "Widgets.xml"; the game object builds the game's own screens.
    WidgetManager->SetGameWidgetFactory([](const TiXmlElement* element)
                                        { return Game::GameObject->CreateGameWidget(element); });
    WidgetManager->LoadWidgets("Widgets.xml");
    StartupTrace::Mark("widget file");
    // The game object wires its command handlers to the buttons.
    Game::GameObject->RegisterHandlers();
    StartupTrace::Mark("handlers");
}

void DestroyObjects()
{
    // The game object, the widget manager (its game screen writes the player's progress),
    // the application, the resource manager and the sound object, in this order.
    delete Game::GameObject;
    Game::GameObject = nullptr;
    delete WidgetManager;
    WidgetManager = nullptr;
    delete Application;
    Application = nullptr;
    delete ResourceManager;
    ResourceManager = nullptr;
    delete Sound;
    Sound = nullptr;
}

int Startup(PlatformInterface& platform, const std::string& language)
{
    // Start-up's messages, the log's own included, are the platform's modal boxes.
    Log.SetMessageBox([&platform](const std::string& caption, const std::string& text)
                      { platform.MessageBox(caption, text, PlatformInterface::Icon::Information); });

    // The data folder becomes the working folder; an installed game writes the player's files in
    // the player's own folders, and one that cannot make them says so and plays on.
    const FileLocations files = platform.PrepareFiles();
    if (!files.Problems.empty())
    {
        std::string text;
        for (const std::string& problem : files.Problems)
            text += (text.empty() ? "" : "\n\n") + problem;
        platform.MessageBox("Initializing", text, PlatformInterface::Icon::Warning);
    }

    // Seed the game's own 15-bit generator, from which every random choice is drawn. The tick
    // count has not started yet (it reads 0 on every run); the precise clock, counted from before
    // the program, differs between runs, and all of it goes into the seed.
    SeedRandom(SeedFromClock(platform.GetPreciseClock()));
    // Open the log (on failure it shows its own message and drops everything later); without
    // its folder there is no log.
    if (!files.LogPath.empty())
        Log.Open(files.LogPath);
    StartupTrace::Mark("player's folders and log");
    // The log's first lines.
    Log.Info("Application start!");
    Log.EmptyLine();
    // Where the player's files went, when not in the program's folder: once, without a box.
    for (const std::string& note : files.Notes)
    {
        std::fprintf(stderr, "vastrel: %s\n", note.c_str());
        Log.Info(note);
    }
    // The player's own settings (window, language), read before the window that follows them;
    // whoever changes one saves them.
    std::unique_ptr<SettingsClass> settings =
        std::make_unique<SettingsClass>(files.SettingsPath, files.SettingsSeedPath);
    settings->Load();
    StartupTrace::Mark("settings");
    Settings = settings.get();

    // The window's remembered size, and the density of pictures it calls for as far as the size
    // alone tells (the screen is not known yet).
    int rememberedWidth = 0, rememberedHeight = 0;
    if (!Settings->GetSize("window", SettingsClass::LargestWindowSide, rememberedWidth, rememberedHeight))
        rememberedWidth = rememberedHeight = 0;
    const bool rememberedFullscreen = Settings->GetSwitch("fullscreen");
    const int expectedDensity = rememberedFullscreen || rememberedWidth == 0
                                    ? 1
                                    : ResourceManagerClass::DensityFor(
                                          Common::FrameScaling(800, 600, rememberedWidth, rememberedHeight,
                                                               rememberedWidth, rememberedHeight)
                                              .GetScale());

    // The images and font descriptions that CreateObjects loads are read on a worker thread while
    // the window and its OpenGL context are made; the loaders take them from it.
    std::unique_ptr<ResourcePrefetcher> prefetcher =
        ResourceManagerClass::Prefetch("Textures.xml", "Fonts.xml", expectedDensity);
    StartupTrace::Mark("catalogues, worker started");

    // The window, and with it the renderer, its modes and extensions.
    Window = new WindowClass(platform);
    if (!Window->Create())
    {
        // Asked at once: whatever runs next may replace the system's account.
        const std::string reason = platform.GetFailureReason();
        prefetcher.reset();
        AbandonWindow(platform, reason);
        Settings = nullptr;
        Log.SetMessageBox(nullptr);
        return 1;
    }

    // The size to open at: the remembered one, windowed unless fullscreen was remembered.
    Window->SetPreferredSize(rememberedWidth, rememberedHeight, rememberedFullscreen);

    // The objects, the catalogues, the widget file and the buttons' handlers. Progress that the
    // program's folder holds from earlier runs is where the player's own file starts.
    CreateObjects(platform, files.ProgressPath, files.ProgressSeedPath);
    prefetcher.reset();
    StartupTrace::Mark("worker stopped");

    // The language: the option's, else the player's last choice, else the user's.
    LanguageSources sources;
    sources.Option = language;
    sources.Remembered = Settings->Get("language");
    sources.User = platform.GetUserLanguage();
    const std::string spoken = ChooseLanguage(sources, Texts());
    if (spoken != Texts().GetLanguage())
        Game::GameObject->SetLanguage(spoken);
    StartupTrace::Mark("texts and language");

    // The menu goes on screen.
    Game::GameObject->ShowMenu();
    StartupTrace::Mark("menu");

    // The frame callbacks.
    OpenGLClass* renderer = Window->GetRenderer();
    renderer->SetDrawCallback([] { Application->Draw(); });
    renderer->SetUpdateCallback([](float seconds) { Application->Update(seconds); });

    // Show the window: 800 x 600 scaled into the size remembered or chosen; it takes the focus,
    // which resumes the clock.
    Window->Show(800, 600, false);
    StartupTrace::Mark("window shown");

    // The timer period: the platform's tick needs no raised resolution, so nothing is requested
    // now and nothing is released at shutdown.

    // The message loop.
    Log.Info("Entering message loop...");
    Window->Run();
    Log.Info("Message loop left.");
    Settings->RememberWindow(Window->GetPlayerSize(), Window->IsDesktopFullscreen());

    // The objects, in the shutdown's order.
    DestroyObjects();

    // The window object with its renderer. The window closed in the loop, but its context stayed
    // current for DestroyObjects, which deletes the textures; it is released only here.
    delete Window;
    Window = nullptr;

    Settings->Save();
    Settings = nullptr;

    // The log writes its tail when the process exits.
    Log.Info("Application shutdown!");
    // The platform may be gone when the log closes at process exit.
    Log.SetMessageBox(nullptr);
    return 0;
}
