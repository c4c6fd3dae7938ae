/*
 * Checks what canvas components put on the screen by comparing single pixels of a screenshot with
 * expected colours. A test describes its objects in JSON, Show spawns them under a black canvas,
 * and ColorsAt reads the points, often again after a component or the order of siblings has
 * changed. Points count from the bottom left, with y upwards. A few tests also look at the size of
 * a camera's texture or the number of draw calls, which are read after a screenshot has drawn the
 * scene.
 */
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RawImage.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "support/Driver.h"

#include <gtest/gtest.h>

namespace {

using namespace Engine;

class CanvasDrawing : public testing::Test {
protected:
  /// On black, and a unit is a pixel.
  void Show(const std::string& children) {
    // The text goes into the array as it is, so a caller passes JSON objects with commas between
    // them.
    driver.Spawn(R"({"Canvas": {}, "Image": {"color": "#000"}, "children": [)" + children + "]}");
  }

  /// One hexadecimal digit for each channel, separated by spaces for each point.
  std::string ColorsAt(std::initializer_list<glm::ivec2> points) const {
    const Bitmap picture = driver.Screenshot();
    std::vector<std::string> colors;
    for (const glm::ivec2& point : points) {
      const Color32 pixel = picture.At(point.x, point.y);
      // Dividing by 16 keeps the upper four bits, which hides small rounding differences: white at
      // an opacity of 0.6 over black is 153 and reads as 9, like everything from 144 to 159.
      colors.push_back(fmt::format("{:X}{:X}{:X}", pixel.r / 16, pixel.g / 16, pixel.b / 16));
    }
    return fmt::to_string(fmt::join(colors, " "));
  }

  Testing::Driver driver{{.screen = {200, 200}}};
};

TEST_F(CanvasDrawing, OrderOpacityAndLaterChangesShow) {
  Show(R"({"name": "Red", "rect": {"size": 100}, "Image": {"color": "#F00"}},
          {"name": "Blue", "rect": {"anchor": "left-fill", "size": 100}, "Image": {"color": "#00F"}},
          {"CanvasGroup": {"alpha": 0.6}, "children": [{"rect": {"anchor": "top-fill", "size": 20}, "Image": {}}]})");
  // Red covers x from 50 to 150 and Blue from 0 to 100. They overlap at 75, where the later
  // sibling wins.
  EXPECT_EQ(ColorsAt({{75, 100}, {125, 100}, {150, 190}}), "00F F00 999");
  driver.Find("Blue")->SetAsFirstSibling();
  EXPECT_EQ(ColorsAt({{75, 100}}), "F00");
  driver.Get<Image>("Red")->SetColor({0, 1, 0, 1});
  EXPECT_EQ(ColorsAt({{75, 100}}), "0F0");
  driver.Find("Red")->DestroyNow();
  EXPECT_EQ(ColorsAt({{75, 100}}), "00F");
}

TEST_F(CanvasDrawing, MasksCutToABoxOrASlicedShape) {
  Show(R"({"rect": {"anchor": "top-left", "size": 50}, "RectMask": {}, "children": [
            {"rect": {"size": 400}, "Image": {"color": "#F00"}}]},
          {"rect": {"anchor": "bottom-fill", "size": 100}, "Image": {"sprite": "SampleTile"}, "Mask": {"showGraphic": false},
           "children": [{"rect": {"anchor": "left", "size": [100, 400]}, "Image": {"color": "#0F0"}}]})");
  // The box spans x from 0 to 50 and y from 150 to 200, so the second point misses it sideways and
  // the third from below.
  EXPECT_EQ(ColorsAt({{45, 155}, {55, 155}, {45, 145}}), "F00 000 000");
  // The corner at (4, 4) is cut away while (42, 3), even nearer the bottom edge, is kept. The last
  // point lies within the mask but beyond the child, and stays black because the mask's own
  // graphic is hidden.
  EXPECT_EQ(ColorsAt({{50, 50}, {4, 4}, {42, 3}, {50, 110}, {150, 50}}), "0F0 000 0F0 000 000");
}

TEST_F(CanvasDrawing, ARawPictureShowsItsTextureAndMasksByIt) {
  Show(R"({"name": "Masking", "rect": {"anchor": "left-fill", "size": 100}, "RawImage": {},
           "Mask": {"showGraphic": false}, "children": [{"rect": {"size": 400}, "Image": {"color": "#0F0"}}]},
          {"name": "Plain", "rect": {"anchor": "right-fill", "size": 100}, "RawImage": {}})");
  // Without a texture a RawImage draws nothing, yet a mask on it lets its whole rectangle through.
  EXPECT_EQ(ColorsAt({{10, 100}, {90, 100}, {110, 100}}), "0F0 0F0 000");
  const auto halfRed = std::make_shared<Texture>(2, 1);
  halfRed->SetPixels(std::vector{Color{1, 0, 0, 1}, Color{0, 0, 0, 0}});
  for (const char* picture : {"Masking", "Plain"})
    driver.Get<RawImage>(picture)->SetTexture(halfRed);
  EXPECT_EQ(ColorsAt({{10, 100}, {90, 100}, {110, 100}, {190, 100}}), "0F0 000 F00 000");
}

TEST_F(CanvasDrawing, AMaskLetsGoOfItsPictureOnceItNoLongerMasksByIt) {
  Show(R"({"name": "Masking", "rect": {"anchor": "left-fill", "size": 100}, "RawImage": {},
           "Mask": {"showGraphic": false}, "children": [{"rect": {"size": 400}, "Image": {"color": "#0F0"}}]})");
  const auto masking = driver.Get<RawImage>("Masking");
  const Ref<GameObject> owner = driver.Find("Masking");
  for (const bool hidden : {false, true}) {
    auto picture = std::make_shared<Texture>(2, 1);
    picture->SetPixels(std::vector{Color{1, 0, 0, 1}, Color{0, 0, 0, 0}});
    const std::weak_ptr<Texture> watched = picture;
    // Moved, so that the test keeps only the weak pointer and the picture's lifetime depends on
    // the engine alone.
    masking->SetTexture(std::move(picture));
    EXPECT_EQ(ColorsAt({{10, 100}, {90, 100}}), "0F0 000");
    // The second round hides the mask before its texture is taken away, so the picture must be let
    // go even though the mask is no longer drawn.
    if (hidden)
      owner->SetActive(false);
    masking->SetTexture(nullptr);
    driver.Screenshot();
    EXPECT_TRUE(watched.expired()) << hidden;
    owner->SetActive(true);
  }
}

TEST_F(CanvasDrawing, ACameraPictureIsDrawnForThePixelsItCoversAndNoLargerThanItsOwnSize) {
  Show(R"({"name": "Small", "rect": {"anchor": "left", "size": [50, 25]}, "RawImage": {}},
          {"name": "Large", "rect": {"anchor": "right", "size": 150}, "RawImage": {}})");
  const auto fine = std::make_shared<RenderTexture>(480, 240), coarse = std::make_shared<RenderTexture>(64, 64);
  driver.Get<RawImage>("Small")->SetTexture(fine);
  driver.Get<RawImage>("Large")->SetTexture(coarse);
  const Ref<Camera> camera =
      driver.Spawn(R"({"Camera": {"clear": "Color", "backgroundColor": "#F00"}})")->GetComponent<Camera>();
  camera->targetTexture = fine;
  EXPECT_EQ(ColorsAt({{25, 100}, {60, 100}}), "F00 000");
  // Both axes shrink by one factor: 480 becomes 75, one and a half times the 50 pixels covered,
  // and 240 becomes 37.5, rounded to 38.
  EXPECT_EQ(fine->PixelSize(), glm::ivec2(75, 38));
  EXPECT_EQ(App().Get<Graphics>().Capture(*camera).width, 75);
  EXPECT_EQ(coarse->PixelSize(), glm::ivec2(64, 64));
  driver.Get<RawImage>("Small")->GetRect().SetSize({100, 30});
  driver.Screenshot();
  // The axis that needs more detail decides: a width of 100 asks for 150 of 480, a height of 30
  // only for 45 of 240, so the height follows to 75.
  EXPECT_EQ(fine->PixelSize(), glm::ivec2(150, 75));
}

TEST_F(CanvasDrawing, FillsGrowTheWayTheyAreTold) {
  // The quarters are listed clockwise from the top right. Round fills start at the top, so 0.7
  // reaches 252 degrees and passes the quarter centres at 45, 135 and 225, but not 315.
  const std::vector<std::tuple<std::string, float, std::string>> cases{{"Right", 0.5f, "000 000 FFF FFF"},
                                                                       {"Down", 0.5f, "FFF 000 000 FFF"},
                                                                       {"Clockwise", 0.2f, "FFF 000 000 000"},
                                                                       {"Clockwise", 0.7f, "FFF FFF FFF 000"},
                                                                       {"Anticlockwise", 0.45f, "000 000 FFF FFF"}};
  for (const auto& [fill, amount, quarters] : cases) {
    // Earlier canvases are still there; the new one's opaque black background covers them.
    Show(fmt::format(R"({{"Image": {{"sprite": "SampleTile", "fill": "{}", "fillAmount": {}}}}})", fill, amount));
    EXPECT_EQ(ColorsAt({{150, 150}, {150, 50}, {50, 50}, {50, 150}}), quarters) << fill << " " << amount;
  }
}

TEST_F(CanvasDrawing, AButtonDipsWhilePressedAndDimsWhenOff) {
  Show(R"({"name": "It", "Image": {}, "Button": {}})");
  driver.PressAt({2, 100});
  driver.RunFor(0.2);
  // The button fills the screen, so a slight shrink uncovers the background at x = 2 but not at
  // 20.
  EXPECT_EQ(ColorsAt({{2, 100}, {20, 100}}), "000 FFF");
  driver.Release();
  driver.RunFor(0.2);
  EXPECT_EQ(ColorsAt({{2, 100}}), "FFF");
  driver.Get<Button>("It")->SetInteractable(false);
  EXPECT_EQ(ColorsAt({{100, 100}}), "999");
}

TEST_F(CanvasDrawing, PicturesAndLabelsThatAlternateShareDrawCalls) {
  Show(R"({"name": "Cells", "Grid": {"cell": 40}})");
  for (int i = 0; i < 25; ++i)
    driver.Spawn(R"({"Image": {"sprite": "SampleTile"}, "Text": {"text": "a", "fontSize": 20}})", driver.Find("Cells"));
  driver.Screenshot();
  // Drawn one by one, 25 pictures and 25 labels would need 50 calls.
  EXPECT_LE(App().Get<Graphics>().DrawCalls(), 4);
}

} // namespace
