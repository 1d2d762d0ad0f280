#include "scenes.hpp"

namespace demo {

const std::vector<Scene>& Scenes() {
  static const std::vector<Scene> kScenes = {
      // The main menu; its snow box (entry 5, where the flakes of entries 7 and 15 fall and
      // the warm-boot notice shows) a night-sky blue, its lit edge (entry 13, used by nothing
      // else on this screen) a paler one.
      {"SEA.PCX", PaintDaySea, {{5, {4, 8, 22}}, {13, {22, 32, 52}}}},
      {"Sea2.PCX", PaintNightSea},         // the greeting menu
      {"Logo.PCX", PaintLogo},             // what the club's name means
      {"Girl.PCX", PaintGirl},             // the greeting
      {"S0000001.PCX", PaintStudioGroup},  // the members menu
      {"S0000002.PCX", PaintMeadowGroup},  // group pages
      {"S0000005.PCX", PaintMountainGroup},
      {"S0000006.PCX", PaintBeachGroup},
      {"S0000003.PCX", PaintHallGroup},
      {"Screen00.PCX", PaintLibrary},  // the club information menu
      {"Screen02.PCX", PaintTimelineMap},
      {"Screen03.PCX", PaintBlackboard},
      {"Screen04.PCX", PaintMosaic},
  };
  return kScenes;
}

}  // namespace demo
