/*
 * Checks where the canvas layout puts rectangles, in whole screen pixels measured from the bottom
 * left. Tests spawn JSON under a canvas, change sizes, order or the screen, and compare boxes of
 * x, y, width and height. Box asks a RectTransform for its screen rectangle, so scaling and
 * parents are included. The last test uses a driver of its own, because it needs an unsafe margin
 * and several screen shapes.
 */
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/Text.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Transform.h"
#include "support/Driver.h"

#include <glm/gtx/string_cast.hpp>
#include <gmock/gmock.h>

namespace {

using namespace Engine;

/// A unit is a pixel on this screen.
class CanvasLayout : public testing::Test {
protected:
  // Rounds to whole pixels, so boxes can be compared exactly. The height is in w.
  Vec4 Box(std::string_view path) const {
    const Rect rect = driver.Get<RectTransform>(path)->ScreenRect();
    return glm::round(Vec4(rect.Min(), rect.Size()));
  }

  Testing::Driver driver{{.screen = {1080, 1920}}};
};

// Compares text rather than vectors, so a failure prints readable numbers.
#define EXPECT_BOX(path, ...) EXPECT_EQ(glm::to_string(Box(path)), glm::to_string(Vec4(__VA_ARGS__)))

TEST_F(CanvasLayout, AnchorsPlaceARectangle) {
  // The pivot follows the anchor unless it is given: with "top" and a position of -80, the upper
  // edge is at 1840 and the lower at 1700. Four margins run left, bottom, right, top. An axis that
  // fills ignores its size, as the 77 shows.
  const std::vector<std::pair<std::string, Vec4>> cases{
      {R"({})", {0, 0, 1080, 1920}},
      {R"({"size": [200, 100]})", {440, 910, 200, 100}},
      {R"({"margin": [10, 20, 30, 40]})", {10, 20, 1040, 1860}},
      {R"({"size": [600, 140], "position": [0, -80], "anchor": "top"})", {240, 1700, 600, 140}},
      {R"({"anchor": "bottom-right", "size": 100, "margin": [30, 10]})", {950, 10, 100, 100}},
      {R"({"anchor": "top-fill", "size": [77, 100], "margin": 20})", {20, 1800, 1040, 100}},
      {R"({"pivot": 0.5, "anchor": "top-left", "size": 100})", {-50, 1870, 100, 100}},
      {R"({"anchorMin": [0.5, 0], "anchorMax": [1, 0.25]})", {540, 0, 540, 480}},
  };
  for (const auto& [rect, box] : cases) {
    SCOPED_TRACE(rect);
    const Ref<GameObject> group = driver.SpawnOnCanvas(R"({"children": [{"name": "It", "rect": )" + rect + "}]}");
    EXPECT_BOX("It", box);
    // Each round finds its rectangle by the same name, so the last one has to be gone first.
    group->DestroyNow();
  }
}

TEST_F(CanvasLayout, AMoveOfTheTransformSurvivesAResizeAndACopy) {
  const auto coin = driver.SpawnOnCanvas(R"({"name": "Coin", "rect": {"anchor": "top", "size": 100}})");
  coin->GetTransform().SetPosition({100, 1820, 0});
  // The anchor is the middle of the top edge, (540, 1920), and the offset is what leads from there
  // to (100, 1820).
  EXPECT_EQ(coin->GetComponent<RectTransform>()->AnchoredPosition(), Vec2(-440, -100));
  Instantiate(coin, coin->Parent())->SetName("Copy");
  driver.Resize({1080, 2520});
  EXPECT_BOX("Coin", 50, 2320, 100, 100);
  EXPECT_BOX("Copy", 50, 2320, 100, 100);
}

TEST_F(CanvasLayout, LayoutsWrapAndFollowTheirChildrenWithoutAFrame) {
  driver.SpawnOnCanvas(R"({"name": "List", "rect": {"anchor": "top-left", "size": [500, 0]},
    "Column": {"spacing": 10, "padding": 20}, "children": [
      {"name": "Head", "rect": {"size": [100, 50]}},
      {"name": "Line", "Row": {"spacing": 10}, "children": [
        {"name": "Icon", "rect": {"size": 80}}, {"name": "Wide", "rect": {"flex": 2}}, {"name": "Slim", "rect": {"flex": 1}}]},
      {"name": "Badge", "rect": {"anchor": "top-right", "size": 30, "ignoreLayout": true}},
      {"name": "Cells", "Grid": {"cell": [200, 100], "spacing": 20}, "children": [{}, {}, {"name": "Third"}]}]})");
  // The height is the sum of the rows 50, 80 and 220, two gaps of 10 and the padding of 20 at both
  // ends. The badge ignores the layout and adds nothing.
  EXPECT_BOX("List", 0, 1510, 500, 410);
  EXPECT_BOX("Head", 200, 1850, 100, 50);
  // Of the 460 units inside the padding, the icon and two gaps take 100. The other 360 are shared
  // 2 to 1.
  EXPECT_BOX("Wide", 110, 1760, 240, 80);
  EXPECT_BOX("Slim", 360, 1760, 120, 80);
  EXPECT_BOX("Badge", 470, 1890, 30, 30);
  // Two cells of 200 and a gap fit into 460, a third does not, so it starts a second row.
  EXPECT_BOX("Third", 40, 1530, 200, 100);

  driver.Find("Third")->SetActive(false);
  driver.Find("Head")->SetAsLastSibling();
  // No frame has run since the changes, so asking for a box must bring the layout up to date by
  // itself.
  EXPECT_BOX("List", 0, 1630, 500, 290);
  EXPECT_BOX("Head", 200, 1650, 100, 50);
}

TEST_F(CanvasLayout, AGrowingLabelPushesWhatFollows) {
  driver.SpawnOnCanvas(R"({"rect": {"anchor": "top", "size": [400, 0]}, "Column": {}, "children": [
    {"name": "Body", "Text": {"text": "Short"}}, {"name": "Below", "rect": {"size": 50}}]})");
  const float line = Box("Body").w;
  driver.Get<Text>("Body")->SetText("A much longer text that needs three lines or more");
  driver.RunFrames();
  // Two and a half lines leave some slack below the three that the longer text should take.
  EXPECT_LT(driver.Find("Below")->GetTransform().Position().y, 1920 - 2.5f * line);
}

TEST_F(CanvasLayout, AScaledChildFitsOrCoversItsParentAndFollowsItsChanges) {
  driver.SpawnOnCanvas(R"({"name": "Box", "rect": {"size": [540, 960]}, "children": [
    {"name": "Fit", "rect": {"size": [100, 400]}, "ScaleToFit": {}},
    {"name": "Cover", "rect": {"size": [100, 400]}, "ScaleToFit": {"cover": true, "maxScale": 4}}]})");
  // The factors are 5.4 across and 2.4 up. Fitting takes the smaller; covering takes the larger,
  // here held at 4.
  EXPECT_BOX("Fit", 420, 480, 240, 960);
  EXPECT_BOX("Cover", 340, 160, 400, 1600);
  driver.Get<RectTransform>("Box")->SetSize({540, 480});
  driver.RunFrames();
  EXPECT_BOX("Fit", 480, 720, 120, 480);
}

TEST(CanvasScaling, TheDesignStaysWholeAndABackdropCoversEveryScreen) {
  Testing::Driver driver({.configure = [](ApplicationSettings& settings) {
    settings.Options<ScreenOptions>().unsafeMargins = {0, 0, 0, 0.05f};
  }});
  driver.SpawnOnCanvas(R"({"name": "Panel", "rect": {}, "children": [
    {"name": "Popup", "rect": {"size": 500}, "children": [{"name": "Backdrop", "rect": {"anchor": "screen"}}]}]})");
  for (const Vec2& screen : {Vec2(540, 1260), Vec2(1024, 768), Vec2(1280, 720), Vec2(1, 1), Vec2(540, 960)}) {
    driver.Resize(screen);
    const Vec2 size = driver.Get<RectTransform>("Panel")->Size();
    // The width stays between 1080 and 1440 units even on a wide screen, and the height never
    // falls below 95% of 1920, which is 1824.
    EXPECT_THAT(size.x, testing::AllOf(testing::Gt(1079), testing::Lt(1441)));
    EXPECT_GT(size.y, 1823);
    EXPECT_NEAR(driver.Get<RectTransform>("Panel")->ScreenRect().Max().y, screen.y * 0.95f, 0.1f);
    const Rect backdrop = driver.Get<RectTransform>("Backdrop")->ScreenRect();
    // The backdrop must reach the edges of the screen, though its ancestors are smaller and keep
    // clear of the margin.
    EXPECT_TRUE(backdrop.Contains(Vec2(0.1f)) && backdrop.Contains(screen - 0.1f));
  }
}

} // namespace
