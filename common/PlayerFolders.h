#pragma once

#include <functional>
#include <string>

namespace Common
{

// The player's own folders, where a game keeps the player's files when it is installed or its own
// folder refuses new files, and the environment that names them.
class PlayerFolders
{
public:
    // Reads an environment variable: its value as UTF-8, null when it is not set.
    using Environment = std::function<const char*(const char*)>;

    // The system's environment as UTF-8, for Environment: Windows hands narrow values out in the
    // ANSI code page, so its wide ones are read and converted. The text stays valid until the same
    // variable is read again.
    static const char* SystemVariable(const char* name);

    // The folder `variable` names (XDG_DATA_HOME, APPDATA) where it is an absolute path (a relative
    // value is ignored, as the base directory rules say), else `fallback` under HOME. Empty, with
    // the reason, when there is none: no fallback, no HOME, or a home folder that does not exist.
    static std::string Find(const Environment& environment, const char* variable, const char* fallback,
                            std::string& reason);

    // Makes the folder and its missing parents, each new one private to its owner
    // (MakePrivateFolder); one that is there already, made by another instance meanwhile included,
    // is taken as it is. The root is never made: the browser's runtime refuses it as an invalid
    // argument. False, with the reason, when that fails.
    static bool Make(const std::string& folder, std::string& reason);
};

} // namespace Common
