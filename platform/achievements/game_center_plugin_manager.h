// GameCenterPluginManager: reports achievements to the game-services account (stand-in: a local
// record of each reported achievement, one stored flag per achievement).
#pragma once

#include <string>

#include "engine/core/object.h"

class GameCenterPluginManager : public engine::Component {
 public:
  // Pack-complete and theme-complete achievements, by the names the game uses.
  static inline const std::string ClassicPack1Complete = "ClassicPack1Complete";
  static inline const std::string ClassicPack2Complete = "ClassicPack2Complete";
  static inline const std::string ClassicPack3Complete = "ClassicPack3Complete";
  static inline const std::string ClassicPack4Complete = "ClassicPack4Complete";
  static inline const std::string ClassicPack5Complete = "ClassicPack5Complete";
  static inline const std::string ClassicPack6Complete = "ClassicPack6Complete";
  static inline const std::string DrivePack1Complete = "DrivePack1Complete";
  static inline const std::string DrivePack2Complete = "DrivePack2Complete";
  static inline const std::string DrivePack3Complete = "DrivePack3Complete";
  static inline const std::string DrivePack4Complete = "DrivePack4Complete";
  static inline const std::string IcePack1Complete = "IcePack1Complete";
  static inline const std::string IcePack2Complete = "IcePack2Complete";
  static inline const std::string IcePack3Complete = "IcePack3Complete";
  static inline const std::string IcePack4Complete = "IcePack4Complete";
  static inline const std::string PyramidsPack1Complete = "PyramidsPack1Complete";
  static inline const std::string PyramidsPack2Complete = "PyramidsPack2Complete";
  static inline const std::string PyramidsPack3Complete = "PyramidsPack3Complete";
  static inline const std::string PyramidsPack4Complete = "PyramidsPack4Complete";
  static inline const std::string MultiPack1Complete = "MultiPack1Complete";
  static inline const std::string MultiPack2Complete = "MultiPack2Complete";
  static inline const std::string MultiPack3Complete = "MultiPack3Complete";
  static inline const std::string MultiPack4Complete = "MultiPack4Complete";
  static inline const std::string Classic100Percent = "Classic100Percent";
  static inline const std::string Drive100Percent = "Drive100Percent";
  static inline const std::string Ice100Percent = "Ice100Percent";
  static inline const std::string Multi100Percent = "Multi100Percent";
  static inline const std::string Pyramids100Percent = "Pyramids100Percent";

  // Reports an achievement once per device; repeats are ignored.
  void UnlockAchievement(const std::string& achievement);
};
