// Loaded into the rotation puzzle with LD_PRELOAD by the old-driver test: when the program reads
// the extension names of its context, the context's version and whether the names hold
// non-power-of-two textures are written to the file named by VASTREL_GL_PROBE. The program's own
// log does not name the version, and the test must show that Mesa's switch reached the context
// the program drew with.
#include <GL/gl.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

bool HasName(const char* names, const char* name)
{
    const std::size_t length = std::strlen(name);
    for (const char* at = names; (at = std::strstr(at, name)) != nullptr; at += length)
        if ((at == names || at[-1] == ' ') && (at[length] == ' ' || at[length] == 0))
            return true;
    return false;
}

} // namespace

extern "C" const GLubyte* glGetString(GLenum name)
{
    using Function = const GLubyte* (*)(GLenum);
    static const Function real = reinterpret_cast<Function>(dlsym(RTLD_NEXT, "glGetString"));
    const GLubyte* result = real(name);
    const char* path = std::getenv("VASTREL_GL_PROBE");
    if (name == GL_EXTENSIONS && path != nullptr)
        if (std::FILE* file = std::fopen(path, "a"))
        {
            const GLubyte* version = real(GL_VERSION);
            std::fprintf(file, "version %s\nnon-power-of-two %s\n",
                         version != nullptr ? reinterpret_cast<const char*>(version) : "(none)",
                         result != nullptr && HasName(reinterpret_cast<const char*>(result),
                                                      "GL_ARB_texture_non_power_of_two")
                             ? "yes"
                             : "no");
            std::fclose(file);
        }
    return result;
}
