#pragma once

#include "LogLocator.h"
#include "common/SettingsFile.h"

#include <set>
#include <string>

namespace Zorvane
{

// The physics puzzle's settings file (see Common::SettingsFile). Its problems go to standard
// error: the file is read before the log exists.
class Settings : public Common::SettingsFile
{
public:
    // The store that zvInit made for the program; null before it and in programs that made none.
    static Settings* Current;

    using Common::SettingsFile::SettingsFile;

    // Where the program keeps its settings: settings.ini beside its log (logPath's folder, or the
    // working folder), or, for a program installed as PREFIX/bin/NAME with its data in
    // PREFIX/share/NAME/, $XDG_CONFIG_HOME/NAME/settings.ini (by default ~/.config/NAME/). Empty
    // when the installed program has no home folder.
    static std::string Locate(const std::string& logPath, const std::string& programPath,
                              const LogLocator::Environment& environment);
    // The seed of the settings where the folder that the log was named in (`logName`) refused new
    // files and the log went to the player's folder instead (`logMoved`: LogLocator::Locate gave a
    // note): that folder's settings.ini, the settings of runs from before it was locked. Empty
    // otherwise.
    static std::string LocateSeed(const std::string& logName, bool logMoved);

    // A lasting copy of `text`, for zvGetSetting: it reads the same until the store goes with the
    // engine, whatever is set meanwhile. Each distinct text is kept once.
    const char* Keep(const std::string& text);

protected:
    void Say(const Report& report) const override;

private:
    std::set<std::string> Kept;
};

} // namespace Zorvane
