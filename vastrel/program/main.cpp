#include "Startup.h"
#include "platform/SdlPlatform.h"

// The program takes no arguments; it runs in the folder that holds its data files.
int main()
{
    Engine::SdlPlatform platform;
    return Startup(platform);
}
