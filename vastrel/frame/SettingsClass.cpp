/*
 * Turns a problem met with the settings file into one line in the log, choosing the wording by the
 * kind of problem reported.
 */
#include "SettingsClass.h"

#include "FileSystem.h"
#include "Log.h"

namespace Engine
{

SettingsClass* Settings = nullptr;

void SettingsClass::Say(const Report& report) const
{
    const std::string file = "the settings file '" + report.Path + "'";
    switch (report.What)
    {
    case Problem::ReadFailed:
        // The message comes whole from DescribeDataFileFailure, so the phrase built above is not
        // used here.
        LogFailure(DescribeDataFileFailure(report.Path, report.Result, report.Error, MaximumSize));
        break;
    case Problem::NotReplaced:
        // Detail is a path here; it is spelled out only when it differs from Path.
        LogFailure("Unable to replace " + file + ": " +
                   (report.Detail == report.Path ? "it" : "'" + report.Detail + "', which it starts from,") +
                   " could not be read when the game started!");
        break;
    case Problem::SaveFailed:
        LogFailure("Unable to save " + file + ": " + report.Detail + "!");
        break;
    case Problem::BadValue:
        LogFailure("Ignoring '" + report.Detail + "' in " + file + ": not a value it can take!");
        break;
    }
}

} // namespace Engine
