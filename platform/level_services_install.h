// Gives the levels layer its platform services (adverts, haptics, links, analytics).
#pragma once

namespace platform {

// Installs the services into LevelServices::Installed(); registering the platform components
// does it, and a test that calls the settings holder's routines directly may too.
void InstallLevelServices();

}  // namespace platform
