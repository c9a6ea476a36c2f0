// The one set of platform services the levels layer was given.
#include "levels/level_services.h"

LevelServices& LevelServices::Installed() {
  static LevelServices services;
  return services;
}
