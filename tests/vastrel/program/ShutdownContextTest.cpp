#include "LogCapture.h"
#include "frame/Log.h"
#include "frame/OpenGLDevice.h"
#include "platform/SdlPlatform.h"
#include "program/Startup.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

// The whole program on the real platform, in a copy of its working folder under the virtual
// display: every call of the graphics device, from the first upload to the last deletion at
// shutdown, is made while an OpenGL context is current. (The renderer's own OpenGL calls, made
// around the device, are not watched here.)

namespace
{

// The OpenGL device, noting each of its calls (all sixteen) made with no current context.
class ContextCheckingDevice : public Engine::OpenGLDevice
{
public:
    ContextCheckingDevice() { Engine::GraphicsDevice::SetCurrent(this); }
    ~ContextCheckingDevice() override { Engine::GraphicsDevice::SetCurrent(nullptr); }

    bool IsNonPowerOfTwoSupported() override
    {
        Note("IsNonPowerOfTwoSupported");
        return OpenGLDevice::IsNonPowerOfTwoSupported();
    }
    std::uint32_t CreateTexture(std::uint32_t format, int width, int height, const void* pixels) override
    {
        Note("CreateTexture");
        ++Created;
        Pixels += static_cast<long long>(width) * height;
        return OpenGLDevice::CreateTexture(format, width, height, pixels);
    }
    std::uint32_t GetError() override
    {
        Note("GetError");
        return OpenGLDevice::GetError();
    }
    void BindTexture(std::uint32_t id) override
    {
        Note("BindTexture");
        OpenGLDevice::BindTexture(id);
    }
    void DeleteTexture(std::uint32_t id) override
    {
        Note("DeleteTexture");
        ++Deleted;
        OpenGLDevice::DeleteTexture(id);
    }
    void DrawQuad(float x, float y, float w, float h, const Engine::TexCoords& coords) override
    {
        Note("DrawQuad");
        ++Drawn;
        OpenGLDevice::DrawQuad(x, y, w, h, coords);
    }
    void SetColor(const Engine::ColorF& color) override
    {
        Note("SetColor");
        OpenGLDevice::SetColor(color);
    }
    void SetTexturing(bool on) override
    {
        Note("SetTexturing");
        OpenGLDevice::SetTexturing(on);
    }
    void SetBlending(bool on) override
    {
        Note("SetBlending");
        OpenGLDevice::SetBlending(on);
    }
    void PushTransform() override
    {
        Note("PushTransform");
        OpenGLDevice::PushTransform();
    }
    void PopTransform() override
    {
        Note("PopTransform");
        OpenGLDevice::PopTransform();
    }
    void Translate(float x, float y) override
    {
        Note("Translate");
        OpenGLDevice::Translate(x, y);
    }
    void Rotate(float degrees) override
    {
        Note("Rotate");
        OpenGLDevice::Rotate(degrees);
    }
    void Scale(float x, float y) override
    {
        Note("Scale");
        OpenGLDevice::Scale(x, y);
    }
    void GetTransform(float matrix[16]) override
    {
        Note("GetTransform");
        OpenGLDevice::GetTransform(matrix);
    }
    void ClearViewport(const Engine::ColorF& color) override
    {
        Note("ClearViewport");
        OpenGLDevice::ClearViewport(color);
    }

    int Created = 0;
    long long Pixels = 0; // of the textures created
    int Deleted = 0;
    int Drawn = 0;
    std::map<std::string, int> Calls;
    std::vector<std::string> WithoutContext;

private:
    void Note(const char* call)
    {
        ++Calls[call];
        if (SDL_GL_GetCurrentContext() == nullptr)
            WithoutContext.push_back(call);
    }
};

// The real platform, with the window closed as the player closes it once a few frames are drawn.
class ClosingPlatform : public Engine::SdlPlatform
{
public:
    bool PollEvent(Engine::PlatformEvent& event) override
    {
        return Close(event) || SdlPlatform::PollEvent(event);
    }
    bool WaitEvent(Engine::PlatformEvent& event) override
    {
        Taken = CloseAfter; // an inactive window is closed at once rather than waited on
        return Close(event) || SdlPlatform::WaitEvent(event);
    }

private:
    bool Close(Engine::PlatformEvent& event)
    {
        if (Closed || ++Taken < CloseAfter)
            return false;
        Closed = true;
        event = Engine::PlatformEvent::Make(Engine::PlatformEvent::Kind::Close);
        return true;
    }

    static constexpr int CloseAfter = 20;
    int Taken = 0;
    bool Closed = false;
};

// The whole program in a copy of its working folder, holding the settings file given (none when
// empty), drawing through the current device until the platform closes it. The log capture's
// folder is the working folder, so that the program's "Log.html" is the captured one.
void RunProgram(const std::string& settings)
{
    TestSupport::LogCapture log;
    const std::string folder = log.Path().substr(0, log.Path().rfind('/'));
    std::filesystem::copy(VASTREL_RUN_DIR, folder,
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::skip_existing);
    if (!settings.empty())
        std::ofstream(folder + "/Settings.ini") << settings;
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(folder.c_str()), 0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        ClosingPlatform platform;
        EXPECT_EQ(Startup(platform), 0);
        EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr) << "the context is released with the renderer";
    }
    Engine::Log.Close();
    EXPECT_EQ(chdir(previous), 0);
    EXPECT_EQ(log.Text().find("#BF0000"), std::string::npos) << "a report in the log: " << log.Text();
}

TEST(ShutdownContext, EveryDeviceCallFromStartToShutdownHasACurrentContext)
{
    ContextCheckingDevice device;
    RunProgram("");

    EXPECT_GT(device.Created, 20);
    EXPECT_EQ(device.Deleted, device.Created);
    EXPECT_GT(device.Drawn, 0) << "no frame was drawn";
    // The run shows the menu alone: it makes ten of the sixteen calls, each checked above. The
    // other six (the fills' ClearViewport, SetTexturing and SetBlending, GetTransform, and the
    // game screen's Rotate and Scale) are watched too but not reached by this run.
    for (const char* call :
         {"IsNonPowerOfTwoSupported", "CreateTexture", "GetError", "BindTexture", "DeleteTexture", "DrawQuad",
          "SetColor", "PushTransform", "PopTransform", "Translate"})
        EXPECT_GT(device.Calls[call], 0) << call << " was never made, so it was never checked";
    std::string calls;
    for (const auto& [name, count] : device.Calls)
        calls += " " + name + "=" + std::to_string(count);
    EXPECT_TRUE(device.WithoutContext.empty())
        << device.WithoutContext.size() << " calls without a context, the first "
        << (device.WithoutContext.empty() ? "" : device.WithoutContext.front()) << "; calls made:" << calls;
}

// A remembered window large enough for the denser pictures has them uploaded once, at start-up:
// the density is known before the pictures are loaded, so showing the window changes nothing.
// (The display of the tests is smaller than the remembered size: the window shrinks to it, still
// more than one and a half times the logical size.)
TEST(ShutdownContext, RememberedLargeWindowUploadsEachPictureOnce)
{
    int created = 0;
    long long pixels = 0;
    {
        ContextCheckingDevice plain;
        RunProgram("");
        created = plain.Created;
        pixels = plain.Pixels;
    }
    ContextCheckingDevice large;
    RunProgram("window=1600x1200\n");
    EXPECT_EQ(large.Created, created) << "pictures uploaded again when the window was shown";
    EXPECT_GT(large.Pixels, pixels) << "no denser picture was uploaded";
    EXPECT_EQ(large.Deleted, large.Created);
}

} // namespace
