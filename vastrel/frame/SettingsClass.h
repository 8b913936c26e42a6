#pragma once

#include "common/SettingsFile.h"

namespace Engine
{

// The rotation puzzle's settings file (see Common::SettingsFile), its problems said in the log.
class SettingsClass : public Common::SettingsFile
{
public:
    using Common::SettingsFile::SettingsFile;

protected:
    void Say(const Report& report) const override;
};

// The game's settings, made at start-up before the window; null in programs that keep none.
extern SettingsClass* Settings;

} // namespace Engine
