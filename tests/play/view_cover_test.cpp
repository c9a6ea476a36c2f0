// The view footprint on a backdrop plane and the growth that makes a backdrop cover it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "play/view_cover.h"

namespace {

TEST(ViewCover, FootprintOfStraightTiltedAndBehindPoses) {
  // 90 degrees of view at aspect 1: the plane 10 ahead is seen 10 to each side.
  const CameraPose straight{{0, 0, -10}, glm::quat(1, 0, 0, 0)};
  std::vector<CameraPose> one{straight};
  ViewRect r = ViewFootprint(one, 90.0f, 1.0f, 0.0f);
  ASSERT_FALSE(r.empty);
  EXPECT_NEAR(r.lo.x, -10.0f, 1e-4f);
  EXPECT_NEAR(r.hi.y, 10.0f, 1e-4f);

  // Tilted up by 20 degrees: the far (upper) edge reaches further than the lower one comes short.
  const CameraPose tilted{{0, 0, -10}, glm::angleAxis(glm::radians(-20.0f), glm::vec3(1, 0, 0))};
  std::vector<CameraPose> two{straight, tilted};
  const ViewRect both = ViewFootprint(two, 90.0f, 1.0f, 0.0f);
  ASSERT_FALSE(both.empty);
  EXPECT_GT(both.hi.y, 10.0f + 1.0f);
  EXPECT_NEAR(both.lo.y, -10.0f, 1e-4f);  // the straight pose still sets the lower edge
  EXPECT_GT(both.hi.x, 10.0f);            // the far corners spread wider

  // A plane behind the camera, or one its top edge never reaches, cannot be covered.
  std::vector<CameraPose> behind{{{0, 0, 5}, glm::quat(1, 0, 0, 0)}};
  EXPECT_TRUE(ViewFootprint(behind, 90.0f, 1.0f, 0.0f).empty);
  std::vector<CameraPose> skyward{{{0, 0, -10}, glm::angleAxis(glm::radians(-60.0f), glm::vec3(1, 0, 0))}};
  EXPECT_TRUE(ViewFootprint(skyward, 90.0f, 1.0f, 0.0f).empty);
}

TEST(ViewCover, GrowthAboutAnOffCentrePivot) {
  struct Case {
    glm::vec2 pivot;
    ViewRect have, need;
    float grow;
  };
  const Case cases[] = {
      {{0, 0}, {{-1, -1}, {1, 1}, false}, {{-0.5f, -0.5f}, {0.5f, 0.5f}, false}, 1.0f},  // covered already
      {{0, 0}, {{-1, -1}, {1, 1}, false}, {{-3, -1}, {1, 1}, false}, 3.0f},              // one side short
      {{0, 0}, {{-1, -2}, {1, 2}, false}, {{-1, -1}, {1, 5}, false}, 2.5f},              // the top decides
      {{0, 1}, {{-1, 0}, {1, 2}, false}, {{-1, -2}, {1, 2}, false}, 3.0f},               // pivot off centre
      {{0, 0}, {{-1, -1}, {1, 1}, false}, {{0, 0}, {0, 0}, true}, 1.0f},                 // nothing to cover
  };
  for (const Case& c : cases) EXPECT_NEAR(CoverScale(c.pivot, c.have, c.need), c.grow, 1e-5f);
}

}  // namespace
