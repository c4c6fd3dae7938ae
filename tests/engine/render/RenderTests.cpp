/*
 * Draws small scenes and 2D lists and reads back pixels, along with counters of the work done and
 * of what the device holds. A picture is made by Screenshot or Capture, which first collects the
 * submitted lists. Many tests let a scene stand or move for about twelve pictures, change
 * something, and compare the partly redrawn picture, pixel for pixel, with one drawn whole after
 * the camera was switched off and on. DrawCalls, Triangles and Uploads speak of the last picture,
 * so they are read before the next one is made. Tests that need another screen or other settings
 * build a driver of their own.
 */
#include "engine/animation/IdleMotion.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/content/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/model/Geometry.h"
#include "engine/render/model/MeshPart.h"
#include "engine/scene/Transform.h"
#include "support/Driver.h"

#include <cstring>

using namespace Engine;

namespace {

constexpr Color red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1};
// The whole of a texture, as the area of it that AddRect takes. Some tests name a local Bitmap the
// same, which hides this one from there on.
constexpr Rect whole{0, 0, 1, 1};

// Compares all four channels at once, alpha included, so black and clear differ. The tolerance of
// 0.03 is about 7 steps of 255 in a single channel; where exactness matters the tests compare the
// pixels of two pictures instead.
MATCHER_P(Is, color, "is #" + color.ToHex()) {
  *result_listener << "#" << arg.ToColor().ToHex();
  return glm::distance(arg.ToColor().ToVec4(), color.ToVec4()) < 0.03f;
}

/// A screen of 100 by 100 pixels, on which a unit of the camera's world is 10 pixels.
class RenderTest : public testing::Test {
protected:
  RenderTest() {
    // The overlay is taken by reference at each collecting, so a test changes what is drawn over
    // the scene simply by editing it between two pictures. While empty it adds nothing.
    graphics.onCollect += [this] { graphics.Submit(overlay, {}); };
  }

  // The camera stands at z = -10 and looks towards larger z, so things with smaller z are nearer.
  // World (0, 0) is at pixel (50, 50) and (3, 3) at (80, 80), with y growing upwards. The fields
  // follow a comma in the JSON, so at least one must be given.
  Ref<Camera> AddCamera(std::string_view fields) {
    return driver.Spawn(fmt::format(R"({{"position": [0, 0, -10], "Camera": {{"orthographic": true, {}}}}})", fields))
        ->GetComponent<Camera>();
  }
  // Takes one part, or several separated by commas; the brackets of the list are already there.
  Ref<GameObject> AddModel(std::string_view parts) {
    return driver.Spawn(fmt::format(R"({{"MeshRenderer": {{"glow": 1, "parts": [{}]}}}})", parts));
  }

  /// On black, a green box that stays and a red one that stands at (-3, -3) long enough to be kept, then moves to
  /// (2, -3) by way of (-2, -3). Gives the last picture.
  Bitmap MoveTheRedBox() {
    redBoxCamera = AddCamera(R"("clear": "Color", "backgroundColor": "#000")");
    AddModel(R"({"box": [2, 2, 1], "position": [3, 3, 0], "color": "#0F0"})");
    const Ref<GameObject> mover = AddModel(R"({"box": [2, 2, 1], "color": "#F00"})");
    mover->GetTransform().SetPosition({-3, -3, 0});
    // Twelve pictures alike are enough for the scene to be kept, so that the moves after them are
    // drawn as changes against something kept.
    for (int frame = 0; frame < 12; ++frame)
      graphics.Screenshot();
    // An extra stop, so that the last picture is not the one in which the box first stops being
    // still. In pixels the box goes from 10-30 across to 20-40 and then to 60-80, staying at 10-30
    // in height. Counters read after the call describe the last move alone.
    mover->GetTransform().SetPosition({-2, -3, 0});
    graphics.Screenshot();
    mover->GetTransform().SetPosition({2, -3, 0});
    return graphics.Screenshot();
  }

  /// The camera's picture drawn whole, with nothing kept from before, as once it is switched off and on again.
  Bitmap DrawnWhole(Camera& camera) {
    // Without this the next picture could be made from the kept one, and comparing the two would
    // prove nothing. The counters then describe the whole drawing, so those of the partial one
    // must be read before.
    camera.SetEnabled(false);
    camera.SetEnabled(true);
    return graphics.Screenshot();
  }

  DrawList overlay;
  /// The camera of `MoveTheRedBox`.
  Ref<Camera> redBoxCamera;
  Testing::Driver driver{{.screen = {100, 100}}};
  // Declared after the driver, since members are initialised in the order of declaration and the
  // application must exist before it can be asked for its graphics.
  Graphics& graphics = App().Get<Graphics>();
};

TEST_F(RenderTest, NearerThingsHideAndSeeThroughThingsTint) {
  AddCamera(R"("clear": "Color", "backgroundColor": "#000")");
  // The models are added from the nearest to the farthest, so painting them in the order added
  // would put the farthest on top. Right colours need the depth test, and the see-through one
  // drawn after the solid ones.
  AddModel(R"({"box": [2, 8, 1], "position": [0, 0, -3], "color": "#0000FF80"})");
  AddModel(R"({"box": [4, 4, 1], "position": [-2, 2, 0], "color": "#F00"})");
  AddModel(R"({"box": [8, 4, 1], "position": [0, 2, 3], "color": "#0F0"})");
  const Bitmap picture = graphics.Screenshot();
  EXPECT_THAT(picture.At(25, 70), Is(red));
  EXPECT_THAT(picture.At(75, 70), Is(green));
  // The bar covers 40-60 across and the red box 10-50, so here an alpha of 0x80, about a half,
  // mixes blue with red in equal parts.
  EXPECT_THAT(picture.At(45, 70), Is(Color{0.5f, 0, 0.5f}));
  EXPECT_THAT(picture.At(25, 25), Is(Color::Black()));
}

TEST_F(RenderTest, CamerasStackByDepthAndSeeOnlyTheirLayers) {
  // Added before the camera of less depth, so the order must come from the depth and not from the
  // adding. A mask of 2 is the bit of layer 1 and a mask of 1 that of layer 0.
  AddCamera(R"("depth": 1, "clear": "Depth", "cullingMask": 2)");
  AddCamera(R"("cullingMask": 1, "skyTop": "#00F", "skyBottom": "#FFF")");
  AddModel(R"({"box": [6, 6, 1], "color": "#F00"})");
  // Lies behind the red box at z = 5, yet must show: the second camera clears the depth left by
  // the first and keeps its colours.
  AddModel(R"({"box": [2, 2, 1], "position": [0, 0, 5], "color": "#0F0"})")->SetLayer(1);
  // Would hide the whole screen, but layer 2 has the bit 4, which is in neither mask.
  AddModel(R"({"box": [20, 20, 1]})")->SetLayer(2);
  const Bitmap picture = graphics.Screenshot();
  EXPECT_THAT(picture.At(50, 50), Is(green));
  EXPECT_THAT(picture.At(30, 50), Is(red));
  EXPECT_THAT(picture.At(50, 99), Is(blue));
}

TEST_F(RenderTest, TheSkyShowsOnlyBehindSolidThingsAndUnderSeeThroughOnes) {
  AddCamera(R"("skyTop": "#00F", "skyBottom": "#FFF")");
  AddModel(R"({"box": [4, 10, 1], "position": [-2.5, 0, 0], "color": "#F00"})");
  AddModel(R"({"box": [8, 2, 1], "position": [0, 0, -3], "color": "#0000FF80"})");
  const Bitmap picture = graphics.Screenshot();
  // The sky runs from white at the bottom to blue at the top, so red and green fall as the height
  // grows. Row 80 is sampled at its middle, 80.5 of 100, which gives the 0.805 below.
  const auto sky = [](float height) { return Color{1 - height, 1 - height, 1}; };
  EXPECT_THAT(picture.At(25, 80), Is(red));
  EXPECT_THAT(picture.At(75, 80), Is(sky(0.805f)));
  EXPECT_THAT(picture.At(25, 50), Is(Color{0.5f, 0, 0.5f}));
  // The sky at half height is (0.5, 0.5, 1), and half of blue over it leaves (0.25, 0.25, 1). A
  // sky drawn after the veil instead of before it would not give this.
  EXPECT_THAT(picture.At(75, 50), Is(Color{0.25f, 0.25f, 1}));
}

TEST_F(RenderTest, ThingsThatStayAlikeAreKeptAndRedrawnOnceTheyChange) {
  const Ref<Camera> camera = AddCamera(R"("skyTop": "#00F", "skyBottom": "#FFF")");
  const Ref<GameObject> box = AddModel(R"({"box": [4, 4, 1], "color": "#F00"})");
  AddModel(R"({"box": [2, 2, 1], "position": [3, 3, 0], "color": "#0F0"})");
  // Long enough for what stands still to be kept. Each change below is made only after this, so
  // that it has to undo something kept.
  const auto settle = [this] {
    for (int frame = 0; frame < 12; ++frame)
      graphics.Screenshot();
  };
  settle();
  EXPECT_THAT(graphics.Screenshot().At(50, 50), Is(red));
  EXPECT_THAT(graphics.Screenshot().At(80, 80), Is(green));

  constexpr Color darkRed{0.5f, 0, 0};
  box->GetComponent<MeshRenderer>()->SetColor({0.5f, 0.5f, 0.5f});
  // The renderer's colour multiplies that of the part: half of red. The very next picture must
  // show it.
  EXPECT_THAT(graphics.Screenshot().At(50, 50), Is(darkRed));
  settle();
  box->GetTransform().SetPosition({-3, -3, 0});
  Bitmap picture = graphics.Screenshot();
  EXPECT_THAT(picture.At(20, 20), Is(darkRed));
  // Inside the box's old place, 30-70, and outside its new one, 0-40. The sky has to be back
  // there: 1 - 0.555 is about 0.45.
  EXPECT_THAT(picture.At(55, 55), Is(Color{0.45f, 0.45f, 1}));
  settle();
  camera->GetTransform().SetPosition({3, 3, -10});
  picture = graphics.Screenshot();
  EXPECT_THAT(picture.At(50, 50), Is(green));
  // Moving the camera shifts the things but not the sky, which belongs to the screen: the height
  // of 0.055 gives 0.945, whatever the camera looks at.
  EXPECT_THAT(picture.At(15, 5), Is(Color{0.95f, 0.95f, 1}));
}

TEST_F(RenderTest, ACameraDrawsAgainOnlyWhereSomethingChangedAndShowsWhatAWholeDrawingWould) {
  const Ref<Camera> camera = AddCamera(R"("skyTop": "#00F", "skyBottom": "#FFF")");
  // See-through things are drawn in every picture that is drawn where they are.
  for (const int x : {-4, -2, 0, 2, 4})
    AddModel(fmt::format(R"({{"box": [1, 1, 1], "position": [{}, 4, 0], "color": "#00FF0080"}})", x));
  AddModel(R"({"box": [2, 2, 1], "position": [0, 0, 0], "color": "#0F0"})");
  const Ref<GameObject> mover = AddModel(R"({"box": [2, 2, 1], "color": "#F00"})");
  mover->GetTransform().SetPosition({-3, -3, 0});
  const auto settle = [this] {
    for (int frame = 0; frame < 12; ++frame)
      graphics.Screenshot();
  };
  settle();
  mover->GetTransform().SetPosition({-1, -3, 0});
  graphics.Screenshot();
  mover->GetTransform().SetPosition({3, -3, 0});
  const Bitmap changed = graphics.Screenshot();
  // Read before the whole drawing below, whose own count then stands in the message.
  const int drawn = graphics.DrawCalls();

  camera->SetEnabled(false); // It forgets its picture, and draws the next one whole.
  camera->SetEnabled(true);
  const Bitmap whole = graphics.Screenshot();
  EXPECT_LE(drawn, 3) << "of " << graphics.DrawCalls() << " for the whole picture";
  EXPECT_THAT(changed.At(80, 20), Is(red));
  // Every pixel must be equal. The veils stand at rows 85-95 and the box moves in rows 10-30, so
  // the few calls allowed above leave no room for drawing the veils one by one again.
  EXPECT_TRUE(changed.pixels == whole.pixels);
}

TEST_F(RenderTest, AModelOfCopiesFarApartIsDrawnAgainAboutEachCopyAndShowsWhatAWholeDrawingWould) {
  const Ref<Camera> camera = AddCamera(R"("skyTop": "#00F", "skyBottom": "#FFF")");
  // See-through things between the copies, where nothing changes, are not drawn again as they move.
  for (const int x : {-2, -1, 0, 1, 2})
    AddModel(fmt::format(R"({{"box": [0.5, 1, 1], "position": [{}, -3, 0], "color": "#00FF0080"}})", x));
  // One model with two copies, 80 pixels apart. A single box around both would span 5-95 across
  // and take in the five veils between them.
  const Ref<GameObject> pair = AddModel(R"({"box": [1, 1, 1], "places": [[-4, 0, 0], [4, 0, 0]], "color": "#F00"})");
  pair->GetTransform().SetPosition({0, -3, 0});
  for (int frame = 0; frame < 12; ++frame)
    graphics.Screenshot();
  // The first picture in which it moves keeps what is still apart from it, and is drawn whole.
  pair->GetTransform().SetPosition({0, -2.5f, 0});
  graphics.Screenshot();
  // The second move is the one that is measured. The copies end around row 30, at columns 10 and
  // 90.
  pair->GetTransform().SetPosition({0, -2, 0});
  const Bitmap moved = graphics.Screenshot();
  const int drawn = graphics.DrawCalls();
  EXPECT_THAT(moved.At(10, 30), Is(red));
  EXPECT_THAT(moved.At(90, 30), Is(red));

  camera->SetEnabled(false);
  camera->SetEnabled(true);
  EXPECT_TRUE(graphics.Screenshot().pixels == moved.pixels);
  // The copy and its smoothing about each, where the whole box around both would have the things between drawn too.
  EXPECT_LE(drawn, 6) << "of " << graphics.DrawCalls() << " for the whole picture";
}

TEST_F(RenderTest, AModelBakedAgainWithOtherCopiesIsDrawnAgainWhereEachWasAndIsAndShowsWhatAWholeDrawingWould) {
  const Ref<Camera> camera = AddCamera(R"("skyTop": "#00F", "skyBottom": "#FFF")");
  for (const int x : {-2, 0, 2})
    AddModel(fmt::format(R"({{"box": [0.5, 1, 1], "position": [{}, 1, 0], "color": "#00FF0080"}})", x));
  const Ref<GameObject> holder = driver.Spawn(R"({"MeshRenderer": {"glow": 1}})");
  const Ref<MeshRenderer> renderer = holder->GetComponent<MeshRenderer>();
  const auto copies = [](std::vector<Vec3> places) {
    return std::make_shared<Mesh>(std::vector{MeshPart{.box = Vec3(1), .color = red, .places = std::move(places)}});
  };
  // Places of the copies before and after the change. Between them the cases add a copy, take
  // copies away, put them elsewhere and let two overlap, so the old and the new places differ in
  // number as well as in position.
  struct Case {
    const char* name;
    std::vector<Vec3> before, after;
  };
  for (const auto& [name, before, after] :
       {Case{"two, then three", {{-4, -3, 0}, {4, -3, 0}}, {{-4, -3, 0}, {0, 3, 0}, {4, -3, 0}}},
        {"three, then two elsewhere", {{-4, -3, 0}, {0, 3, 0}, {4, -3, 0}}, {{-4, 4, 0}, {3, -4, 0}}},
        {"two, then one", {{-4, -3, 0}, {4, -3, 0}}, {{0, 0, 0}}},
        {"one, then two overlapping", {{0, 0, 0}}, {{-0.3f, 0, 0}, {0.3f, 0.2f, 0}}}}) {
    renderer->SetMesh(copies(before));
    // Moving all along, it is never kept, and the picture in which it changes is drawn again only about its copies.
    for (int frame = 0; frame < 12; ++frame) {
      holder->GetTransform().SetPosition({frame % 2 ? 0.2f : 0, 0, 0});
      graphics.Screenshot();
    }
    // Mesh and position change before the same picture. What must be cleared lies at the old
    // copies under the old transform, and what must be drawn at the new copies under the new one;
    // mixing the two would leave remains or holes.
    renderer->SetMesh(copies(after));
    holder->GetTransform().SetPosition({0.5f, 0.5f, 0});
    const Bitmap changed = graphics.Screenshot();
    camera->SetEnabled(false);
    camera->SetEnabled(true);
    EXPECT_TRUE(graphics.Screenshot().pixels == changed.pixels) << name;
  }
}

TEST_F(RenderTest, WhereTheBoxesOfTwoChangesOverlapASeeThroughThingIsDrawnOnceAsInAWholeDrawing) {
  const Ref<Camera> camera = AddCamera(R"("clear": "Color", "backgroundColor": "#000")");
  AddModel(R"({"box": [2, 2, 1], "position": [3, 3, 0], "color": "#0F0"})");
  AddModel(R"({"box": [1, 1, 1], "position": [0, 0, -1], "color": "#0000FF80"})");
  // A wide ring and a tall one that move in every frame, across each other, with the see-through box in the hole of
  // both, over the background.
  const Ref<GameObject> wide = AddModel(R"({"torus": [8, 0.2, 2.4], "rotation": [-90, 0, 0], "color": "#F00"})");
  const Ref<GameObject> tall = AddModel(R"({"torus": [2.4, 0.2, 8], "rotation": [-90, 0, 0], "color": "#F00"})");
  Bitmap changed;
  for (int frame = 0; frame < 12; ++frame) {
    const float step = frame % 2 ? 0.2f : 0;
    wide->GetTransform().SetPosition({step, 0, 1});
    tall->GetTransform().SetPosition({0, step, 1});
    changed = graphics.Screenshot();
  }

  camera->SetEnabled(false);
  camera->SetEnabled(true);
  const Bitmap whole = graphics.Screenshot();
  // Half of blue over black. Drawn once for each of the two overlapping boxes, the veil would come
  // to 0.75.
  EXPECT_THAT(changed.At(50, 50), Is(Color(0, 0, 0.5f)));
  EXPECT_TRUE(changed.pixels == whole.pixels);
}

TEST_F(RenderTest, AThingThatMovesThroughManyBoxesIsDrawnOnceOverThemAndShowsWhatAWholeDrawingWould) {
  const Ref<Camera> camera = AddCamera(R"("skyTop": "#00F", "skyBottom": "#FFF")");
  AddModel(R"({"box": [2, 2, 1], "position": [3, 3, 0], "color": "#0F0"})");
  // A tall bar and a wide one, and a see-through square where they cross, all moving in every frame: the boxes they are
  // drawn again in are cut apart where they overlap, so that the bars reach more than one each.
  const Ref<GameObject> tall = AddModel(R"({"box": [1, 8, 1], "color": "#F00"})");
  const Ref<GameObject> wide = AddModel(R"({"box": [8, 1, 1], "color": "#FF0"})");
  const Ref<GameObject> veil = AddModel(R"({"box": [2, 2, 1], "color": "#FFFFFF80"})");
  Bitmap changed;
  for (int frame = 0; frame < 12; ++frame) {
    // The step alternates between 0 and 0.2, or 2 pixels, so each picture differs from the one
    // before, the last included. Nothing that moves stays still long enough to be kept.
    const float step = frame % 2 ? 0.2f : 0;
    tall->GetTransform().SetPosition({step, 0, 1});
    wide->GetTransform().SetPosition({0, step, 1});
    veil->GetTransform().SetPosition({step, step, -1});
    changed = graphics.Screenshot();
  }
  // Taken before DrawnWhole, which makes a picture of its own.
  const int drawn = graphics.DrawCalls();

  const Bitmap whole = DrawnWhole(*camera);
  // Only the tall bar reaches row 15: the wide one stays around row 50 and the veil between 40 and
  // 62.
  EXPECT_THAT(changed.At(50, 15), Is(red));
  EXPECT_TRUE(changed.pixels == whole.pixels);
  // Each bar once, with the veil and the smoothing in each box, where box by box each bar would be drawn in every one.
  EXPECT_LE(drawn, 6) << "of " << graphics.DrawCalls() << " for the whole picture";
}

TEST_F(RenderTest, AThingAtRestThatTwoBoxesReachIsDrawnInEachAndNotOverWhatLiesOnItBetweenThem) {
  const Ref<Camera> camera = AddCamera(R"("clear": "Color", "backgroundColor": "#000")");
  AddModel(R"({"box": [2, 2, 1], "position": [3, 3, 0], "color": "#0F0"})");
  // A wide bar comes to rest, not for long enough to be kept, under a see-through square, while a small box moves over
  // each of its ends: the boxes drawn again reach the bar apart, and the square lies beside the edge of one of them.
  const Ref<GameObject> bar = AddModel(R"({"box": [8, 1, 1], "color": "#F00"})");
  AddModel(R"({"box": [2, 2, 1], "position": [-2, -3, -1], "color": "#0000FF80"})");
  const Ref<GameObject> left = AddModel(R"({"box": [1, 1, 1], "color": "#FF0"})");
  const Ref<GameObject> right = AddModel(R"({"box": [1, 1, 1], "color": "#FF0"})");
  Bitmap changed;
  for (int frame = 0; frame < 13; ++frame) {
    const float step = frame % 2 ? 0.2f : 0;
    // The bar moves up to the tenth picture and then stands still for three, while the small boxes
    // go on moving. It is thus neither a change nor part of what is kept, and has to be drawn
    // again wherever a changed box touches it.
    if (frame < 10)
      bar->GetTransform().SetPosition({step, -3, 0});
    left->GetTransform().SetPosition({-3.5f + step, -3, -0.5f});
    right->GetTransform().SetPosition({3.5f - step, -3, -0.5f});
    changed = graphics.Screenshot();
  }

  const Bitmap whole = DrawnWhole(*camera);
  // The square covers 20-40 across and the small boxes stay near 10-22 and 78-90, so this pixel
  // lies between the changed areas. A bar drawn over its full length for both boxes would leave
  // plain red here, over the square.
  EXPECT_THAT(changed.At(30, 20), Is(Color(0.5f, 0, 0.5f)));
  EXPECT_TRUE(changed.pixels == whole.pixels);
}

TEST_F(RenderTest, ACameraThatDrawsIntoATextureKeepsItsPictureThereAndDrawsAgainOnlyWhatChanged) {
  const Ref<Camera> camera =
      AddCamera(R"("clear": "Color", "backgroundColor": "#000", "targetTexture": {"width": 100, "height": 100})");
  AddModel(R"({"box": [2, 2, 1], "position": [3, 3, 0], "color": "#0F0"})");
  const Ref<GameObject> mover = AddModel(R"({"box": [2, 2, 1], "color": "#F00"})");
  mover->GetTransform().SetPosition({-3, -3, 0});
  for (int frame = 0; frame < 12; ++frame)
    graphics.Capture(*camera);
  mover->GetTransform().SetPosition({-1, -3, 0});
  graphics.Capture(*camera);
  mover->GetTransform().SetPosition({3, -3, 0});
  const Bitmap changed = graphics.Capture(*camera);
  EXPECT_LE(graphics.DrawCalls(), 3);
  EXPECT_THAT(changed.At(80, 20), Is(red));
  // Where the box stood in the picture before this one. The texture keeps its pixels from picture
  // to picture, so the old place has to be cleared in it.
  EXPECT_THAT(changed.At(40, 20), Is(Color::Black()));
  EXPECT_THAT(changed.At(80, 80), Is(green));

  camera->SetEnabled(false);
  camera->SetEnabled(true);
  EXPECT_TRUE(graphics.Capture(*camera).pixels == changed.pixels);
}

TEST_F(RenderTest, AListInTheWorldIsDrawnAgainWhereItsDepthPlacesIt) {
  // Unlike AddCamera this leaves the camera in perspective, as the place of the list on the screen
  // must depend on its depth.
  driver.Spawn(R"({"position": [0, 0, -10], "Camera": {"clear": "Color", "backgroundColor": "#000"}})");
  AddModel(R"({"box": [1, 1, 1], "position": [-3, 0, 0], "color": "#0F0"})");
  // Far behind the plane of its transform, as particles are: it shows nearer the middle and smaller.
  DrawList far;
  // The vertices are at z = 10, twice as far from the camera as the plane at z = 0, and so appear
  // half as far from the middle. Pixel 67 is 17 from the middle; an area worked out on the plane
  // would lie around 34 from it and miss the quad.
  const auto at = [](float x, float y) { return Vertex2D{.position = {x, y}, .color = {0, 0, 255, 255}, .z = 10}; };
  far.AddQuads({}, std::array{at(2, -1), at(2, 1), at(3, 1), at(3, -1)});
  graphics.onCollect += [&] { graphics.Submit(far, {.space = DrawPlacement::Space::World}); };
  for (int frame = 0; frame < 3; ++frame)
    EXPECT_THAT(graphics.Screenshot().At(67, 50), Is(blue));

  // The emptied list is still submitted, so clearing the screen depends on remembering where the
  // quad was.
  far.Clear();
  EXPECT_THAT(graphics.Screenshot().At(67, 50), Is(Color::Black()));
}

TEST_F(RenderTest, SparksOfAListThatMoveApartAreDrawnAgainWhereTheyWereAndAreAsInAWholeDrawing) {
  const Ref<Camera> camera = AddCamera(R"("clear": "Color", "backgroundColor": "#000")");
  AddModel(R"({"box": [2, 2, 1], "position": [3, 3, 0], "color": "#0F0"})");
  // Two sparks in opposite corners, one of them behind the list's plane, and the next frame one of them elsewhere.
  DrawList sparks;
  const auto spark = [&sparks](Vec2 at, float z) {
    const auto corner = [&](float x, float y) {
      return Vertex2D{.position = at + Vec2(x, y), .color = {255, 0, 0, 255}, .z = z};
    };
    sparks.AddQuads({}, std::array{corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)});
  };
  graphics.onCollect += [&] { graphics.Submit(sparks, {.space = DrawPlacement::Space::World}); };
  for (int frame = 0; frame < 12; ++frame) {
    sparks.Clear();
    spark({-4, -4}, 0);
    // Its depth of 1 keeps the list from being flat, so that its extent has to be taken from the
    // vertices themselves.
    spark({3, -4}, 1);
    graphics.Screenshot();
  }
  sparks.Clear();
  // One spark jumps from the lower left to the upper left, from rows 10-20 to 80-90, and the other
  // is gone. Both old places must be cleared, though the list now holds one quad instead of two.
  spark({-4, 3}, 0);
  const Bitmap changed = graphics.Screenshot();
  EXPECT_THAT(changed.At(15, 15), Is(Color::Black())) << "where a spark was";
  EXPECT_THAT(changed.At(15, 85), Is(red));

  camera->SetEnabled(false);
  camera->SetEnabled(true);
  EXPECT_TRUE(graphics.Screenshot().pixels == changed.pixels);
}

TEST_F(RenderTest, SparksOfManyListsThatAllMoveAreDrawnAgainWhereTheyWereAndAreAsInAWholeDrawing) {
  const Ref<Camera> camera = AddCamera(R"("clear": "Color", "backgroundColor": "#000")");
  AddModel(R"({"box": [2, 2, 1], "position": [3, 3, 0], "color": "#0F0"})");
  // Three lists of thirty sparks each, told apart spark by spark, all of which move in every frame: more pieces to draw
  // again than a camera keeps room for, gathered into a few boxes as they come.
  std::array<DrawList, 3> lists;
  const auto scatter = [&](int frame) {
    for (size_t l = 0; l < lists.size(); ++l) {
      lists[l].Clear();
      for (int s = 0; s < 30; ++s) {
        // Spreads the sparks without chance, so that every run draws the same. Spark 1 stands at 7
        // / 2 - 4.8 = -1.3 in frame 0 and at 10 / 2 - 4.8 = 0.2 in frame 1. Adding 3 modulo 19
        // never gives the same number, so each spark moves in each frame, while the row depends
        // only on the spark and its list.
        const Vec2 at{float((s * 7 + frame * 3) % 19) / 2 - 4.8f, float(s % 6) * 1.5f + float(l) * 0.4f - 4.8f};
        const auto corner = [&](float x, float y) {
          return Vertex2D{.position = at + Vec2(x, y) * 0.3f, .color = {255, 0, 0, 255}};
        };
        lists[l].AddQuads({}, std::array{corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)});
      }
    }
  };
  for (DrawList& list : lists)
    graphics.onCollect += [&] { graphics.Submit(list, {.space = DrawPlacement::Space::World}); };
  for (int frame = 0; frame < 12; ++frame) {
    // Filled anew each time with the same sparks, so the lists are rebuilt but look alike.
    scatter(0);
    graphics.Screenshot();
  }
  Bitmap moved;
  for (int frame = 1; frame < 4; ++frame) {
    scatter(frame);
    moved = graphics.Screenshot();
  }
  camera->SetEnabled(false);
  camera->SetEnabled(true);
  EXPECT_TRUE(graphics.Screenshot().pixels == moved.pixels);
}

TEST_F(RenderTest, TheScreenIsDrawnAgainWhereAListOrAPictureThatItShowsChangedAndLooksAsIfDrawnWhole) {
  const Ref<Camera> camera = AddCamera(R"("clear": "Color", "backgroundColor": "#000", "cullingMask": 1)");
  AddModel(R"({"box": [1, 1, 1], "position": [-4, 4, 0], "color": "#00F"})");
  const Ref<Camera> side = AddCamera(
      R"("depth": -1, "clear": "Color", "backgroundColor": "#000", "cullingMask": 2, "targetTexture": {"width": 32, "height": 32})");
  const Ref<GameObject> box = AddModel(R"({"box": [2, 2, 1], "color": "#F00"})");
  // Layer 1 is the bit 2, so only the side camera sees the box, and it reaches the screen solely
  // through the texture.
  box->SetLayer(1);
  const auto texture = std::make_shared<Texture>(2, 2);
  texture->Write(0, 0, Bitmap(2, 2, Color32::From(blue)));
  // A quad of which one corner moves, a picture that is written to, and one that the side camera draws.
  const auto draw = [&](Vec2 corner) {
    overlay.Clear();
    const auto at = [](Vec2 position) { return Vertex2D{.position = position, .color = {0, 255, 0, 255}}; };
    overlay.AddQuads({}, std::array{at({0, 0}), at({0, 20}), at(corner), at({20, 0})});
    overlay.AddRect({texture}, {60, 60, 20, 20}, whole, Color::White());
    overlay.AddRect({side->targetTexture}, {60, 0, 40, 40}, whole, Color::White());
    // Each call makes one picture, so each change below is seen in the first picture after it.
    return graphics.Screenshot();
  };
  for (int frame = 0; frame < 12; ++frame)
    draw({20, 20});
  EXPECT_THAT(draw({20, 20}).At(80, 20), Is(red));

  // Each alone, so that little of the screen is drawn again.
  texture->Write(0, 0, Bitmap(2, 2, Color32::From(Color{1, 1, 0})));
  EXPECT_THAT(draw({20, 20}).At(70, 70), Is(Color{1, 1, 0})) << "a picture written to";
  box->GetTransform().SetPosition({3, 3, 0});
  const Bitmap moved = draw({20, 20});
  EXPECT_THAT(moved.At(80, 20), Is(Color::Black())) << "where the side camera's box was";
  // The side camera's ten units fill 40 pixels, 4 for each unit. The box at (3, 3) is thus 12
  // pixels from the middle of its image at (80, 20), which gives (92, 32).
  EXPECT_THAT(moved.At(92, 32), Is(red));
  const Bitmap changed = draw({40, 40});
  // With its corner at (40, 40) the quad's slanted edge runs from (20, 0) and stands near x = 25
  // in row 10. Column 22 has come inside, far from the corner itself, so the area drawn again must
  // be that of the quad and not of the moved vertex.
  EXPECT_THAT(changed.At(22, 10), Is(green)) << "away from the corner that moved";
  EXPECT_THAT(changed.At(10, 90), Is(blue)) << "the camera's own";

  camera->SetEnabled(false);
  camera->SetEnabled(true);
  EXPECT_TRUE(draw({40, 40}).pixels == changed.pixels);
}

TEST_F(RenderTest, WhereTwoChangesCrossWhatIsSeeThroughOverThemIsBlendedOnce) {
  const Ref<Camera> camera = AddCamera(R"("clear": "Color", "backgroundColor": "#000")");
  AddModel(R"({"box": [1, 1, 1], "position": [4, 4, 0], "color": "#00F"})");
  // A tall bar and a wide one, both moving, under a veil over all.
  const auto draw = [&](float at) {
    overlay.Clear();
    overlay.AddRect({}, {at, 0, 10, 100}, whole, red);
    overlay.AddRect({}, {0, at, 100, 10}, whole, red);
    overlay.AddRect({}, {0, 0, 100, 100}, whole, Color{1, 1, 1, 0.5f});
    return graphics.Screenshot();
  };
  for (int frame = 0; frame < 12; ++frame)
    draw(10);
  const Bitmap moved = draw(12);
  // Both bars covered 10-20 and now cover 12-22, so the veil lies on bare black here: half of
  // white. Were the crossing drawn once for each bar, the second veil would make it 0.75.
  EXPECT_THAT(moved.At(10, 10), Is(Color{0.5f, 0.5f, 0.5f})) << "where both were";
  EXPECT_THAT(moved.At(15, 50), Is(Color{1, 0.5f, 0.5f}));

  camera->SetEnabled(false);
  camera->SetEnabled(true);
  EXPECT_TRUE(draw(12).pixels == moved.pixels);
}

TEST_F(RenderTest, ChangesFarApartAreDrawnAgainEachInABoxOfItsOwnUnderAVeilBlendedOnce) {
  const Ref<Camera> camera = AddCamera(R"("clear": "Color", "backgroundColor": "#000")");
  const Ref<GameObject> box = AddModel(R"({"box": [1, 1, 1], "color": "#00F"})");
  // Squares in the four corners and the middle, and the camera's box at the top, all moving, under a veil over all.
  const auto draw = [&](float by) {
    overlay.Clear();
    for (const Vec2& at : {Vec2(2, 2), Vec2(90, 2), Vec2(2, 90), Vec2(90, 90), Vec2(46, 46)})
      overlay.AddRect({}, {at.x + by, at.y, 6, 6}, whole, red);
    overlay.AddRect({}, {0, 0, 100, 100}, whole, Color{1, 1, 1, 0.5f});
    // A tenth of a unit for each pixel, so the camera's box moves by as many pixels as the squares
    // do.
    box->GetTransform().SetPosition({by / 10, 4, 0});
    return graphics.Screenshot();
  };
  for (int frame = 0; frame < 12; ++frame)
    draw(0);
  const Bitmap moved = draw(2);
  // The square went from 2-8 to 4-10 across, which bares column 3. The pixel at 97 below is the
  // other way round, newly covered as 90-96 becomes 92-98.
  EXPECT_THAT(moved.At(3, 5), Is(Color{0.5f, 0.5f, 0.5f})) << "where a square was";
  EXPECT_THAT(moved.At(97, 93), Is(Color{1, 0.5f, 0.5f}));
  EXPECT_THAT(moved.At(52, 90), Is(Color{0.5f, 0.5f, 1}));

  camera->SetEnabled(false);
  camera->SetEnabled(true);
  EXPECT_TRUE(draw(2).pixels == moved.pixels);
}

TEST_F(RenderTest, WhatChangesUnderAnOpaqueOverlayIsDrawnOnceItShows) {
  overlay.AddRect({}, {0, 0, 90, 60}, whole, blue);
  // The overlay hides 0-90 by 0-60 and so every place the red box visits, but not the green box at
  // (80, 80).
  EXPECT_THAT(MoveTheRedBox().At(70, 20), Is(blue));
  EXPECT_EQ(graphics.DrawCalls(), 0) << "nothing, the overlay being as it was";

  overlay.Clear();
  const Bitmap shown = graphics.Screenshot();
  // What was skipped while hidden must not be forgotten. The box shows where it went last, and its
  // stop on the way, 20-40 across, has left no trace.
  EXPECT_THAT(shown.At(70, 20), Is(red));
  EXPECT_THAT(shown.At(35, 20), Is(Color::Black()));
  EXPECT_THAT(shown.At(80, 80), Is(green));
}

TEST_F(RenderTest, ACameraWithNothingToSeeIsNotFilledUnderAnOpaqueOverlayOverAllOfIt) {
  AddCamera(R"("clear": "Sky")");
  // The layout of a rectangle over the whole screen may leave its edge a rounding's hair inside; it still paints the
  // pixels there whole. One that ends short of the middle of the last row leaves that row unpainted.
  constexpr float hair = 3e-5f;
  // One call is the overlay alone, two are the sky and the overlay. At a height of 99.4 the cover
  // ends short of the middle of row 99, which is at 99.5, so that row still shows the sky.
  for (const auto& [top, height, drawCalls] :
       {std::tuple{0.f, 100.f, 1}, {0.f, 99.f, 2}, {hair, 100.f - 2 * hair, 1}, {0.f, 99.4f, 2}}) {
    overlay.Clear();
    overlay.AddRect({}, {0, top, 100, height}, whole, blue);
    const Bitmap shown = graphics.Screenshot();
    EXPECT_EQ(graphics.DrawCalls(), drawCalls) << "of a sky under an overlay from " << top << ", " << height << " high";
    // Row 99 is not looked at, since in two of the cases the overlay does not paint it.
    for (const int y : {0, 50, 98})
      EXPECT_THAT(shown.At(50, y), Is(blue)) << y;
  }
}

TEST_F(RenderTest, ACamerasFirstPictureWaitsWhileAnOpaqueOverlayHidesAllOfItAndIsDrawnWholeOnceItShows) {
  AddCamera(R"("clear": "Color", "backgroundColor": "#000")");
  AddModel(R"({"box": [2, 2, 1], "position": [3, 3, 0], "color": "#0F0"})");
  overlay.AddRect({}, {0, 0, 100, 100}, whole, blue);
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_THAT(graphics.Screenshot().At(80, 80), Is(blue));
    EXPECT_EQ(graphics.DrawCalls(), 1) << "only the overlay";
  }
  // There is no earlier picture to build on, so the one put off must bring its background as well
  // as its box, which is why the bare middle is checked too.
  overlay.Clear();
  const Bitmap shown = graphics.Screenshot();
  EXPECT_THAT(shown.At(80, 80), Is(green));
  EXPECT_THAT(shown.At(50, 50), Is(Color::Black()));
}

TEST_F(RenderTest, ManySmallOpaqueRectanglesDoNotKeepALargeOneFromHidingAChange) {
  // Drawn first, so that a change is cut around them before the large one is reached.
  for (int x = 0; x < 90; x += 6)
    for (int y = 0; y < 60; y += 6)
      overlay.AddRect({}, {static_cast<float>(x), static_cast<float>(y), 5, 5}, whole, green);
  // The 150 small squares are 5 wide with gaps of 1, so none of them hides the red box's 20
  // pixels. It takes this rectangle, the last in the list, to do so.
  overlay.AddRect({}, {0, 0, 90, 60}, whole, blue);
  MoveTheRedBox();
  EXPECT_EQ(graphics.DrawCalls(), 0) << "nothing, the overlay being as it was";
}

TEST_F(RenderTest, WhatChangesUnderTheSeamOfTwoOpaqueRectanglesSideBySideIsHiddenAsUnderOne) {
  // The box ends at 60-80 across, over the seam at 70, so neither rectangle hides it alone.
  // Together they make one of 90 by 60.
  overlay.AddRect({}, {0, 0, 70, 60}, whole, blue);
  overlay.AddRect({}, {70, 0, 20, 60}, whole, blue);
  EXPECT_THAT(MoveTheRedBox().At(70, 20), Is(blue));
  EXPECT_EQ(graphics.DrawCalls(), 0) << "nothing, the red box having moved across the seam, under both";
}

/// The second of two opaque rectangles, the first lying from 0 to 70 across and 0 to 60 down.
class TwoRectanglesTest : public RenderTest, public testing::WithParamInterface<Rect> {};

// The three shapes touch the first rectangle's side from row 30 up, touch it in rows 0-8 only, or
// meet it in the corner (70, 60). Taking the box around both as covered would hide the part of the
// red box at 70-80 by 10-30, which lies under neither.
TEST_P(TwoRectanglesTest, ThatMeetButDoNotMakeOneTheyShowWhatChangesInTheNotchBetweenThem) {
  overlay.AddRect({}, {0, 0, 70, 60}, whole, blue);
  overlay.AddRect({}, GetParam(), whole, blue);
  // The red box ends at 60 to 80 across and 10 to 30 down, part of it beside the first and under neither.
  const Bitmap moved = MoveTheRedBox();
  EXPECT_THAT(moved.At(75, 20), Is(red));
  // MoveTheRedBox adds the camera itself, so it is reached through the fixture.
  EXPECT_TRUE(moved.pixels == DrawnWhole(*redBoxCamera).pixels);
}

INSTANTIATE_TEST_SUITE_P(LowerHigherOrAtACorner, TwoRectanglesTest,
                         testing::Values(Rect{70, 30, 20, 30}, Rect{70, 0, 20, 8}, Rect{70, 60, 20, 20}));

TEST_F(RenderTest, APictureOverAChangeHidesItWhereThePictureIsOpaqueAndShowsItWhereItIsSeeThrough) {
  // Clear about its edges, as a card with a soft border.
  const TextureRegion card =
      Sprite::FromSvg(R"(<svg viewBox="0 0 90 60"><rect x="3" y="3" width="84" height="54" fill="#00f"/></svg>)")
          ->Region(1);
  // The card is opaque from 3 to 87 across and from 3 to 57 in height, with a clear rim of 3
  // pixels. Its quad covers more than that, so the quad's outline must not be taken for the cover.
  overlay.AddRect({card.texture}, {0, 0, 90, 60}, card.uv, Color::White());
  EXPECT_THAT(MoveTheRedBox().At(70, 20), Is(blue));
  EXPECT_EQ(graphics.DrawCalls(), 0) << "nothing, the red box having moved under the card's opaque middle";

  // At each of its clear edges but that along the screen's top.
  const Ref<GameObject> mover = AddModel(R"({"box": [2, 2, 1], "color": "#F00"})");
  // Each place puts the box under one strip of the rim. At x = -4.7 it spans -7 to 13, so column 1
  // shows it; at x = 4 it begins at 80 and shows in column 87, the first clear one; at y = 0.8 it
  // spans 48-68 and shows in row 57.
  for (const auto& [at, pixel] : {std::pair{Vec3(-4.7f, -3, 0), glm::ivec2(1, 20)},
                                  {Vec3(4, -3, 0), glm::ivec2(87, 20)},
                                  {Vec3(0, 0.8f, 0), glm::ivec2(50, 57)}}) {
    mover->GetTransform().SetPosition(at);
    const Bitmap changed = graphics.Screenshot();
    EXPECT_THAT(changed.At(pixel.x, pixel.y), Is(red)) << "at " << pixel.x << ", " << pixel.y;
    EXPECT_TRUE(changed.pixels == DrawnWhole(*redBoxCamera).pixels) << pixel.x << ", " << pixel.y;
  }
}

TEST_F(RenderTest, WhatChangesAcrossTheEdgeOfAnOpaqueOverlayIsSmoothedAsInAWholeDrawing) {
  const Ref<Camera> camera = AddCamera(R"("clear": "Color", "backgroundColor": "#000")");
  const Ref<GameObject> mover = AddModel(R"({"box": [2, 2, 1], "color": "#F00"})");
  mover->GetTransform().SetPosition({0, -2, 0});
  // Ends at column 50, the middle of the box, which spans 40-60. The move of 0.4 units then
  // changes pixels on both sides of the cover's edge.
  overlay.AddRect({}, {0, 0, 50, 100}, whole, blue);
  graphics.Screenshot();
  // Half under the overlay: the edge of the picture beside it is smoothed from what lies just under it.
  mover->GetTransform().SetPosition({0, -1.6f, 0});
  const Bitmap changed = graphics.Screenshot();

  camera->SetEnabled(false);
  camera->SetEnabled(true);
  const Bitmap drawnWhole = graphics.Screenshot();
  // Column 50 is the first beside the overlay and the one that smoothing across the edge would
  // spoil. Checking it first names the row that is wrong, where the comparison of all pixels only
  // says that there is one.
  for (int y = 0; y < 100; ++y)
    ASSERT_THAT(changed.At(50, y), Is(drawnWhole.At(50, y).ToColor())) << "at 50, " << y;
  EXPECT_TRUE(changed.pixels == drawnWhole.pixels);
}

TEST_F(RenderTest, WhatLiesWhollyUnderAnOpaqueRectangleOfALaterListIsLeftOut) {
  DrawList under, over;
  under.AddRect({}, {10, 10, 20, 20}, whole, red);
  under.AddRect({}, {40, 10, 30, 20}, whole, green);
  // Reaching beyond the screen's edge, but hidden wherever the screen shows it, as a picture larger than the screen is
  // under a splash.
  under.AddRect({}, {80, 60, 40, 10}, whole, red);
  graphics.onCollect += [&] {
    graphics.Submit(under, {.order = -1});
    graphics.Submit(over, {.order = 1});
  };
  // The first cover holds all of the red square at 10-30 but only a quarter of what the green one
  // spans, 40-70. The second spans 60-100 and so hides the other red one, 80-120, as far as a
  // screen 100 wide goes.
  over.AddRect({}, {0, 0, 50, 50}, whole, blue);
  over.AddRect({}, {60, 50, 40, 30}, whole, blue);
  Bitmap picture = graphics.Screenshot();
  EXPECT_THAT(picture.At(20, 20), Is(blue));
  EXPECT_THAT(picture.At(60, 20), Is(green));
  // The green rectangle and the two covers, two triangles each.
  EXPECT_EQ(graphics.Triangles(), 6) << "the red rectangles left out";
  // On a wider screen, what lay beyond the edge shows past the cover.
  driver.Resize({140, 100});
  EXPECT_THAT(graphics.Screenshot().At(110, 65), Is(red));
  driver.Resize({100, 100});

  // At half alpha nothing may be left out under it, and the second cover is gone: three rectangles
  // below and one above make 8 triangles.
  over.Clear();
  over.AddRect({}, {0, 0, 50, 50}, whole, blue.WithAlpha(0.5f));
  picture = graphics.Screenshot();
  EXPECT_THAT(picture.At(20, 20), Is(Color{0.5f, 0, 0.5f}));
  EXPECT_EQ(graphics.Triangles(), 8);

  // A camera's target wider than the screen shows it past the same cover.
  const Ref<Camera> wide = AddCamera(R"("clear": "Color", "targetTexture": {"width": 140, "height": 100})");
  DrawList cover;
  cover.AddRect({}, {60, 50, 40, 30}, whole, blue);
  graphics.onCollect += [&] {
    // The same list is now submitted to a camera's target as well as to the screen. What is left
    // out has to be decided for each target by its own size, as the cover that is enough at 100
    // wide is not at 140.
    graphics.Submit(under, {.space = DrawPlacement::Space::Camera, .order = -1, .camera = wide});
    graphics.Submit(cover, {.space = DrawPlacement::Space::Camera, .order = 1, .camera = wide});
  };
  EXPECT_THAT(graphics.Capture(*wide).At(110, 65), Is(red));
}

TEST_F(RenderTest, AQuadWhoseCornersLieOnARectangleButDoNotFillItHidesNothing) {
  // The texture coordinates follow the positions as in a true rectangle, so only the order of the
  // corners, or a corner given twice, tells these quads from one.
  const auto at = [](float x, float y) { return Vertex2D{{x, y}, {x / 50, y / 50}, Color32::From(blue)}; };
  const struct {
    std::array<Vertex2D, 4> quad;
    Rect under;
    glm::ivec2 probe;
  } cases[] = {
      {{at(0, 0), at(0, 50), at(50, 50), at(50, 50)}, {30, 5, 15, 15}, {37, 12}}, // A triangle, its last corner twice.
      {{at(0, 0), at(50, 50), at(50, 0), at(0, 50)}, {20, 40, 10, 8}, {25, 44}},  // Crossed over itself.
  };
  DrawList below, above;
  graphics.onCollect += [&] {
    graphics.Submit(below, {.order = -1});
    graphics.Submit(above, {.order = 1});
  };
  // The first quad leaves open what is under its diagonal, as at (37, 12). In the second, one
  // triangle fills what is under the diagonal and the other what is nearer to (0, 0) than the line
  // from (50, 0) to (0, 50); (25, 44) is in neither.
  for (const auto& [quad, under, probe] : cases) {
    below.Clear(), above.Clear();
    below.AddRect({}, under, whole, red);
    above.AddQuads({}, quad);
    EXPECT_THAT(graphics.Screenshot().At(probe.x, probe.y), Is(red)) << probe.x << ", " << probe.y;
  }
}

TEST_F(RenderTest, AQuadCrossedOverItselfIsNotDrawnAsAWholeRectangleAroundAnOpaqueOneDrawnLater) {
  const auto at = [](float x, float y) { return Vertex2D{{x, y}, {}, Color32::From(blue)}; };
  // Its bounds are a square of 50, but its two triangles leave the wedge at the top open. Cutting
  // it up around the cover as if it were a rectangle would fill all of 0-50 by 25-50, the wedge
  // with it.
  const std::array quad{at(0, 0), at(50, 50), at(50, 0), at(0, 50)};
  DrawList under, over;
  under.AddQuads({}, quad);
  over.AddRect({}, {0, 0, 50, 25}, whole, green);
  graphics.onCollect += [&] {
    graphics.Submit(under, {.order = -1});
    graphics.Submit(over, {.order = 1});
  };
  const Bitmap picture = graphics.Screenshot();
  EXPECT_THAT(picture.At(25, 44), testing::Not(Is(blue))) << "where its two triangles leave it open";
  EXPECT_THAT(picture.At(44, 30), Is(blue));
}

TEST_F(RenderTest, ARectangleOfPlainColourIsDrawnOnlyAroundAnOpaqueOneDrawnLater) {
  DrawList under, over;
  under.AddRect({}, {0, 0, 100, 100}, whole, red.WithAlpha(0.5f));
  over.AddRect({}, {10, 10, 80, 80}, whole, blue);
  graphics.onCollect += [&] {
    graphics.Submit(under, {.order = -1});
    graphics.Submit(over, {.order = 1});
  };
  const Bitmap picture = graphics.Screenshot();
  // Two triangles for the cover and two for each of the four strips left around it.
  EXPECT_EQ(graphics.Triangles(), 2 + 8) << "four pieces around the cover";
  constexpr Color dim{0.5f, 0, 0};
  // The pixels on either side of each edge of the cover, and two corners, where strips could meet
  // twice or not at all. The colour is half see-through, so an overlap would show as 0.75 and a
  // gap as black.
  for (const auto [x, y] : {std::pair(5, 5), {9, 50}, {90, 50}, {50, 9}, {50, 90}, {99, 99}})
    EXPECT_THAT(picture.At(x, y), Is(dim)) << x << ", " << y;
  for (const auto [x, y] : {std::pair(10, 10), {89, 89}, {50, 50}})
    EXPECT_THAT(picture.At(x, y), Is(blue)) << x << ", " << y;
}

TEST_F(RenderTest, APictureIsDrawnOnlyAroundAnOpaqueRectangleDrawnLaterAndLooksTheSameThere) {
  const auto picture = std::make_shared<Texture>(4, 4);
  std::vector<Color> colors;
  // Red grows with the column and green with the row, so each of the 16 pixels is different and a
  // strip that takes its colours from a slightly wrong place cannot go unseen.
  for (int i = 0; i < 16; ++i)
    colors.push_back({static_cast<float>(i % 4) / 3, static_cast<float>(i / 4) / 3, 0.5f, 1});
  picture->SetPixels(colors);
  DrawList under, over;
  under.AddRect({picture}, {0, 0, 100, 100}, {0.1f, 0.2f, 0.7f, 0.6f}, Color::White());
  graphics.onCollect += [&] {
    graphics.Submit(under, {.order = -1});
    graphics.Submit(over, {.order = 1});
  };
  const Bitmap alone = graphics.Screenshot();
  // Each strip needs its own share of the picture's area. The left one ends at 10 of 100 across,
  // so its coordinates run from 0.1 to 0.1 + 0.7 * 0.1 = 0.17.
  over.AddRect({}, {10, 15, 75, 70}, whole, blue);
  const Bitmap covered = graphics.Screenshot();
  EXPECT_EQ(graphics.Triangles(), 2 + 8) << "four pieces around the cover";
  int differ = 0;
  // A pixel counts as outside when its middle is, the way coverage is decided in drawing. Outside,
  // the two pictures must be exactly equal.
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if (!Rect{10, 15, 75, 70}.Contains({x + 0.5f, y + 0.5f}))
        differ += !(covered.At(x, y) == alone.At(x, y));
  EXPECT_EQ(differ, 0);
}

TEST(Bitmap, ItsOpaqueMiddleIsARectangleOfOpaquePixelsAboutTheMiddle) {
  // An alpha of 254 is already not opaque, however little it lets through.
  const Color32 solid{9, 9, 9, 255}, faint{9, 9, 9, 254};
  const auto picture = [&](std::initializer_list<const char*> rows) {
    // The first row sets the width, so the rows must be of one length. A # is an opaque pixel,
    // anything else a faint one.
    Bitmap bitmap(static_cast<int>(std::strlen(*rows.begin())), static_cast<int>(rows.size()));
    int y = 0;
    for (const char* row : rows) {
      for (int x = 0; row[x]; ++x)
        bitmap.pixels[static_cast<size_t>(y * bitmap.width + x)] = row[x] == '#' ? solid : faint;
      ++y;
    }
    return bitmap;
  };
  // The rectangle holds the middle and is not the largest there is: the second picture gives 5 by
  // 2, though its three middle columns would make 3 by 4. A faint pixel in the middle gives an
  // empty rectangle, even with opaque ones all around.
  const struct {
    Bitmap bitmap;
    Rect middle;
  } cases[] = {
      {picture({"###", "###"}), {0, 0, 3, 2}},
      {picture({".###.", "#####", "#####", ".###."}), {0, 1, 5, 2}},
      {picture({"###", "#.#", "###"}), {}},
      {picture({"....", ".##.", ".##.", "...."}), {1, 1, 2, 2}},
  };
  for (const auto& [bitmap, middle] : cases) {
    const Rect found = bitmap.OpaqueMiddle();
    EXPECT_EQ(std::tie(found.x, found.y, found.width, found.height),
              std::tie(middle.x, middle.y, middle.width, middle.height));
  }
}

TEST_F(RenderTest, ADrawingKnowsWhereItIsOpaqueOnceItIsRasterised) {
  const auto card = Sprite::FromSvg(
      R"(<svg viewBox="0 0 40 40"><rect x="2" y="2" width="36" height="36" rx="8" fill="#f00"/></svg>)");
  const TextureRegion region = card->Region(1);
  // A square part of the drawing in shares of its region, turned into coordinates of the page it
  // lies on. So 0 to 0.5 is a quarter of the drawing, with its clear margin and a rounded corner
  // in it.
  const auto part = [&](float from, float to) {
    return Rect{region.uv.x + from * region.uv.width, region.uv.y + from * region.uv.height,
                (to - from) * region.uv.width, (to - from) * region.uv.height};
  };
  // Nothing is rasterised until a picture draws it, and until then the answer is no, which can
  // only cost drawing and never hide anything wrongly.
  EXPECT_FALSE(region.texture->IsOpaque(part(0.4f, 0.6f))) << "before it is drawn";
  overlay.AddRect({region.texture}, {0, 0, 40, 40}, region.uv, Color::White());
  graphics.Screenshot();
  EXPECT_TRUE(region.texture->IsOpaque(part(0.3f, 0.7f)));
  EXPECT_FALSE(region.texture->IsOpaque(part(0, 0.5f))) << "its rounded corner";
  EXPECT_FALSE(region.texture->IsOpaque(region.uv));

  // Filtering reaches half a pixel beyond what is drawn. A square filled to its edges, whose edge its page repeats one
  // pixel further, is opaque to a quarter of a pixel beyond its edge, and not to three quarters.
  const TextureRegion square =
      Sprite::FromSvg(R"(<svg viewBox="0 0 40 40"><rect width="40" height="40" fill="#f00"/></svg>)")->Region(1);
  overlay.AddRect({square.texture}, {50, 0, 40, 40}, square.uv, Color::White());
  graphics.Screenshot();
  const Vec2 pixel = 1.f / square.texture->Size();
  // Widens the area to the left only. Sampled a quarter of a pixel out, the filter mixes the
  // pixels whose middles are 0.5 inside and 0.5 outside, both filled. At three quarters it also
  // reaches the one 1.5 outside, past the repeated edge.
  const auto beyond = [&](float pixels) {
    return Rect{square.uv.x - pixels * pixel.x, square.uv.y, square.uv.width + pixels * pixel.x, square.uv.height};
  };
  EXPECT_TRUE(square.texture->IsOpaque(beyond(0.25f)));
  EXPECT_FALSE(square.texture->IsOpaque(beyond(0.75f)));
}

TEST_F(RenderTest, WhatTakesAPictureWhereItIsOfOneColourIsDrawnInThatColourAndLooksTheSame) {
  const auto card = Sprite::FromSvg(
      R"(<svg viewBox="0 0 40 40"><rect x="2" y="2" width="36" height="36" rx="8" fill="#f00"/></svg>)");
  const TextureRegion region = card->Region(1);
  // The middle fifth of the card, well inside its fill, where every pixel has the same red.
  // Drawing from it gives the same colour as a plain rectangle of that red.
  const Rect middle{region.uv.x + 0.4f * region.uv.width, region.uv.y + 0.4f * region.uv.height, 0.2f * region.uv.width,
                    0.2f * region.uv.height};
  // In one batch: the whole card; its middle over it, which must stay over it; and its middle apart, darker below.
  overlay.AddRect({region.texture}, {0, 0, 50, 50}, region.uv, Color::White());
  // Overlaps the card at 30-50, so it may be drawn in plain colour only if it still comes after
  // the card. The tint of 0.5 halves the red seen at (40, 40).
  overlay.AddRect({region.texture}, {30, 30, 40, 40}, middle, {0.5f, 1, 1});
  overlay.AddQuads({region.texture},
                   std::array{Vertex2D{{60, 0}, middle.Min(), {128, 255, 255, 255}},
                              Vertex2D{{60, 30}, {middle.x, middle.Max().y}}, Vertex2D{{90, 30}, middle.Max()},
                              Vertex2D{{90, 0}, {middle.Max().x, middle.y}, {128, 255, 255, 255}}});
  const Bitmap pictured = graphics.Screenshot(); // Before its raster is known.
  const int drawCalls = graphics.DrawCalls();
  const Bitmap plain = graphics.Screenshot();
  // The first picture could not know the colours yet and drew all three from the page. In the
  // second, the quad apart from the others leaves their batch, which adds one call and must change
  // no pixel.
  EXPECT_EQ(graphics.DrawCalls(), drawCalls + 1) << "the middle apart, in plain colour";
  EXPECT_THAT(plain.At(40, 40), Is(Color{0.5f, 0, 0}));
  EXPECT_TRUE(plain.pixels == pictured.pixels);
}

/// A camera drawing a red box on layer 1 into a texture, and the screen's camera, which sees only layer 0.
class TextureCameraTest : public RenderTest {
protected:
  // The members are initialised before this body runs, so the texture's camera and its box exist
  // already. The image is only filled here: each test submits it by itself, when its texture is
  // meant to show.
  TextureCameraTest() {
    AddCamera(R"("clear": "Color", "backgroundColor": "#000", "cullingMask": 1)");
    box->SetLayer(1);
    image.AddRect({side->targetTexture}, {0, 0, 50, 50}, whole, Color::White());
  }

  const Ref<Camera> side = AddCamera(
      R"("depth": -1, "clear": "Color", "backgroundColor": "#000", "cullingMask": 2, "targetTexture": {"width": 32, "height": 32})");
  const Ref<GameObject> box = AddModel(R"({"box": [2, 2, 1], "color": "#F00"})");
  DrawList image;
};

TEST_F(TextureCameraTest, ItDrawsOnlyInAPictureThatShowsItsTexture) {
  DrawList cover;
  cover.AddRect({}, {0, 0, 100, 100}, whole, blue);
  const Ref<GameObject> painted = AddModel(R"({"box": [2, 2, 1], "position": [3, 3, 0]})");
  const auto material = std::make_shared<Material>();
  material->picture = Sprite::FromTexture(side->targetTexture);
  painted->GetComponent<MeshRenderer>()->SetMaterial(material);
  painted->SetActive(false);
  // Makes a picture and gives the calls of that one alone.
  const auto drawCalls = [&] {
    graphics.Screenshot();
    return graphics.DrawCalls();
  };
  // The same scene is counted with the side camera off and then on. Having just been switched on,
  // it has no picture to fall back on, so drawing it without need would show in the count.
  side->SetEnabled(false);
  const int without = drawCalls();
  side->SetEnabled(true);
  EXPECT_EQ(drawCalls(), without) << "with nothing showing its texture";

  bool withImage = false, covered = false;
  graphics.onCollect += [&] {
    if (withImage)
      graphics.Submit(image, {.order = -1});
    if (covered)
      graphics.Submit(cover, {.order = 1});
  };
  withImage = covered = true;
  // Counted afresh, as the image and the cover change the number of calls by themselves.
  side->SetEnabled(false);
  const int coveredWithout = drawCalls();
  side->SetEnabled(true);
  EXPECT_EQ(drawCalls(), coveredWithout) << "with its image wholly under an opaque overlay";

  covered = false;
  EXPECT_GT(drawCalls(), without) << "with its image shown";
  // Now the texture is shown by a model in the scene and by no list, so a search through the lists
  // alone would leave the camera out.
  withImage = false;
  painted->SetActive(true);
  side->SetEnabled(false);
  const int paintedWithout = drawCalls();
  side->SetEnabled(true);
  EXPECT_GT(drawCalls(), paintedWithout) << "with its texture painted on a model";
  EXPECT_THAT(graphics.Screenshot().At(80, 80), Is(Color{0.96f, 0, 0})) << "its box, filtered";
}

TEST_F(TextureCameraTest, ThePictureItWasNotDrawnForIsDrawnBeforeItsTextureShowsAgain) {
  bool shown = true;
  graphics.onCollect += [&] {
    if (shown)
      graphics.Submit(image, {.order = -1});
  };
  for (int frame = 0; frame < 12; ++frame)
    graphics.Screenshot();
  EXPECT_THAT(graphics.Screenshot().At(25, 25), Is(red));
  shown = false;
  for (int frame = 0; frame < 3; ++frame)
    EXPECT_THAT(graphics.Screenshot().At(25, 25), Is(Color::Black()));
  // The box moves while nothing shows the texture, so the change happens in a picture for which
  // the side camera is not drawn.
  box->GetTransform().SetPosition({4, 4, 0});
  graphics.Screenshot();
  shown = true;
  // The first picture that shows the texture again must be right already, not the one after it.
  // The image has 5 pixels for each unit around (25, 25), so the box at (4, 4) shows at (45, 45).
  const Bitmap again = graphics.Screenshot();
  EXPECT_THAT(again.At(25, 25), Is(Color::Black())) << "where the box was";
  EXPECT_THAT(again.At(45, 45), Is(red)) << "where it went";
}

TEST_F(RenderTest, APictureOfOneSeeThroughColourLooksTheSameDrawnInThatColour) {
  const auto pane = Sprite::FromSvg(
      R"(<svg viewBox="0 0 40 40"><rect width="40" height="40" fill="#fff" fill-opacity="0.5"/></svg>)");
  const TextureRegion region = pane->Region(1);
  const Rect middle{region.uv.x + 0.4f * region.uv.width, region.uv.y + 0.4f * region.uv.height, 0.2f * region.uv.width,
                    0.2f * region.uv.height};
  // Drawn from the middle of the pane, away from its edges, so that it is of one colour
  // throughout. That colour is half see-through, and so blending has to come out the same on both
  // ways of drawing.
  overlay.AddRect({region.texture}, {0, 0, 40, 40}, middle, Color::White());
  const Bitmap pictured = graphics.Screenshot(); // Before its raster is known.
  const Bitmap plain = graphics.Screenshot();
  EXPECT_THAT(plain.At(20, 20), Is(pictured.At(20, 20).ToColor()));
  EXPECT_TRUE(plain.pixels == pictured.pixels);
}

TEST_F(TextureCameraTest, ItIsDrawnBeforeACameraOfLessDepthThatShowsItsTextureInItsOwn) {
  // By depth alone, -2 would come before the side camera's -1. But this camera sees a model
  // painted with the side camera's texture, so that one has to be drawn first.
  const Ref<Camera> outer = AddCamera(
      R"("depth": -2, "clear": "Color", "backgroundColor": "#000", "cullingMask": 4, "targetTexture": {"width": 32, "height": 32})");
  const Ref<GameObject> painted = AddModel(R"({"box": [4, 4, 1]})");
  painted->SetLayer(2);
  const auto material = std::make_shared<Material>();
  material->picture = Sprite::FromTexture(side->targetTexture);
  painted->GetComponent<MeshRenderer>()->SetMaterial(material);
  DrawList shown;
  // The red box thus passes from the side camera's texture onto the model, from there into the
  // outer camera's texture, and at last onto the screen.
  shown.AddRect({outer->targetTexture}, {0, 0, 100, 100}, whole, Color::White());
  graphics.onCollect += [&] { graphics.Submit(shown, {.order = -1}); };
  const Bitmap first = graphics.Screenshot();
  const Bitmap settled = graphics.Screenshot();
  EXPECT_THAT(settled.At(50, 50), Is(Color{0.55f, 0, 0})) << "the box, lit, through both textures";
  // Drawn in the order of depth, the first picture would show the side texture before anything was
  // in it and be right only from the second on.
  EXPECT_THAT(first.At(50, 50), Is(settled.At(50, 50).ToColor())) << "in the first picture that shows it";
}

TEST_F(RenderTest, ACameraThatIsOffKeepsNoPictureOnceCaptured) {
  const Ref<Camera> camera = AddCamera(R"("clear": "Color", "targetTexture": {"width": 32, "height": 32})");
  AddModel(R"({"box": [2, 2, 1], "color": "#F00"})");
  camera->SetEnabled(false);
  // Capture draws the camera although it is off. Done twice, so that neither the first capture nor
  // a later one leaves a scene buffer behind.
  for (int capture = 0; capture < 2; ++capture)
    EXPECT_THAT(graphics.Capture(*camera).At(16, 16), Is(red));
  EXPECT_EQ(graphics.DeviceHoldings().scratches, 0);
}

TEST_F(RenderTest, ARenderTextureKeepsItsClearBackground) {
  const Ref<Camera> camera = AddCamera(R"("clear": "Color", "targetTexture": {"width": 32, "height": 32})");
  AddModel(R"({"box": [10, 4, 1], "position": [0, 3, 0], "color": "#F00"})");
  // Lies under the texture, so blue shows wherever the texture is clear. A target that was filled
  // with an opaque background would hide it.
  overlay.AddRect({}, {0, 0, 100, 100}, whole, blue);
  overlay.AddRect({camera->targetTexture}, {0, 0, 100, 100}, whole, Color::White());
  const Bitmap picture = graphics.Screenshot();
  EXPECT_THAT(picture.At(50, 80), Is(red));
  EXPECT_THAT(picture.At(50, 20), Is(blue));
  // Read from the texture itself: row 4 of 32 is far below the box. Clear has an alpha of 0, which
  // tells it from black.
  EXPECT_THAT(graphics.Capture(*camera).At(16, 4), Is(Color::Clear()));
}

TEST_F(RenderTest, TheSceneBufferOfASizeThatIsNoLongerDrawnIsLetGo) {
  AddCamera(R"("clear": "Color")");
  const Ref<Camera> side = AddCamera(R"("depth": -1, "clear": "Color", "targetTexture": {"width": 32, "height": 32})");
  overlay.AddRect({side->targetTexture}, {0, 0, 10, 10}, whole, Color::White());
  AddModel(R"({"box": [2, 2, 1], "color": "#F00"})");
  graphics.Screenshot();
  // One buffer for the screen's 100 by 100 and one for the texture's 32 by 32.
  EXPECT_EQ(graphics.DeviceHoldings().scratches, 2);
  side->SetEnabled(false);
  // A little over three seconds of frames. The buffer is let go after a while of not being drawn,
  // not at once, so a camera that is off for a moment does not lose it.
  driver.RunFrames(200);
  graphics.Screenshot();
  EXPECT_EQ(graphics.DeviceHoldings().scratches, 1);
  side->SetEnabled(true);
  // The camera has to draw as before once its buffer was given up, making it anew.
  EXPECT_THAT(graphics.Capture(*side).At(16, 16), Is(red));
}

TEST_F(RenderTest, ACameraHiddenBehindAnOpaqueOneLetsGoOfItsSceneAfterAWhileAndDrawsItAgainWhenItShows) {
  const Ref<Camera> under = AddCamera(R"("depth": -1, "clear": "Color")");
  AddModel(R"({"box": [2, 2, 1], "color": "#F00"})");
  graphics.Screenshot();
  // Opaque and later in depth, so it hides the first camera wholly. Both buffers are still held in
  // the picture right after that.
  const Ref<Camera> over = AddCamera(R"("clear": "Color", "backgroundColor": "#00F")");
  graphics.Screenshot();
  EXPECT_EQ(graphics.DeviceHoldings().scratches, 2);
  driver.RunFrames(200);
  EXPECT_THAT(graphics.Screenshot().At(10, 10), Is(blue));
  EXPECT_EQ(graphics.DeviceHoldings().scratches, 1);
  // The hidden camera was never switched off itself, so it must notice that it shows again and
  // draw its scene without its old buffer.
  over->SetEnabled(false);
  EXPECT_THAT(graphics.Screenshot().At(50, 50), Is(red));
}

TEST_F(RenderTest, ACameraHoldsRoomToKeepItsSceneThroughAPanAndLetsItGoOnceNothingHasSettledForLong) {
  const Ref<Camera> camera = AddCamera(R"("clear": "Color", "backgroundColor": "#000")");
  const Ref<GameObject> box = AddModel(R"({"box": [2, 2, 1], "color": "#F00"})");
  // Moves first, then runs a frame, then draws, once for each count. Running the frames matters
  // here, as letting go depends on how long nothing has settled.
  const auto frames = [&](int count, const std::function<void(int)>& move) {
    Bitmap last;
    for (int frame = 0; frame < count; ++frame) {
      move(frame);
      driver.RunFrames(1);
      last = graphics.Screenshot();
    }
    return last;
  };
  const auto still = [](int) {};
  // Half a unit to and fro, so the box is somewhere else in each picture.
  const auto wobble = [&](int frame) { box->GetTransform().SetPosition({frame % 2 ? 0.5f : 0, 0, 0}); };
  const auto pan = [&](int frame) {
    // The number starts from zero in each call, so a pan always begins at 0.01 and the long one
    // reaches 6.2.
    camera->GetTransform().SetPosition({0.01f * static_cast<float>(frame + 1), 0, -10});
  };
  frames(12, wobble);
  EXPECT_THAT(frames(12, still).At(50, 50), Is(red));
  EXPECT_EQ(graphics.DeviceHoldings().kept, 1) << "once the box has settled";
  EXPECT_THAT(frames(1, pan).At(50, 50), Is(red));
  // Held on although moving the camera makes what was kept useless: giving it up at the start of
  // each pan would mean making it again at the end.
  EXPECT_EQ(graphics.DeviceHoldings().kept, 1) << "as the camera starts to pan";
  // Over ten seconds.
  frames(620, pan);
  EXPECT_EQ(graphics.DeviceHoldings().kept, 0) << "after a long pan";
  camera->GetTransform().SetPosition({3, 0, -10});
  frames(20, wobble);
  // The camera stands still again, but the box does not, so there is nothing worth keeping yet.
  EXPECT_EQ(graphics.DeviceHoldings().kept, 0) << "while the box never stays put";
  const Bitmap settled = frames(12, still);
  EXPECT_EQ(graphics.DeviceHoldings().kept, 1) << "once the box has settled again";
  // The last wobble left the box at 0.5 and the camera is at 3, so its middle is at 50 + (0.5 - 3)
  // * 10 = 25 and it covers 15-35.
  EXPECT_THAT(settled.At(20, 50), Is(red));
  EXPECT_THAT(settled.At(50, 50), Is(Color::Black()));
}

TEST_F(RenderTest, ACameraThatSeesNothingHoldsNoMeshOfWhatItDrewBefore) {
  AddCamera(R"("clear": "Color", "backgroundColor": "#000")");
  const Ref<GameObject> kept = AddModel(R"({"box": [2, 2, 1], "color": "#F00"})");
  for (int picture = 0; picture < 12; ++picture)
    graphics.Screenshot();
  EXPECT_EQ(graphics.DeviceHoldings().meshes, 1);
  // Takes effect as a frame runs, hence the one below, before the picture is made.
  kept->Destroy();
  driver.RunFrames(1);
  EXPECT_THAT(graphics.Screenshot().At(50, 50), Is(Color::Black()));
  graphics.Screenshot();
  // Read after the second picture without the box. With nothing left in view the camera must still
  // let go of the mesh it drew last, as no other mesh will come to take its place.
  EXPECT_EQ(graphics.DeviceHoldings().meshes, 0);
  AddModel(R"({"box": [2, 2, 1], "color": "#0F0"})");
  EXPECT_THAT(graphics.Screenshot().At(50, 50), Is(green));
}

TEST_F(RenderTest, ACameraListIsLeftOutUnderALaterCamerasListButNotUnderAnotherTarget) {
  const Ref<Camera> first = AddCamera(R"("clear": "Color", "backgroundColor": "#000")");
  const Ref<Camera> second = AddCamera(R"("depth": 1, "clear": "Depth")");
  const Ref<Camera> side = AddCamera(R"("depth": -1, "clear": "Color", "targetTexture": {"width": 32, "height": 32})");
  DrawList under, over, onSide;
  under.AddRect({}, {10, 10, 20, 20}, whole, red);
  over.AddRect({}, {0, 0, 50, 50}, whole, blue);
  onSide.AddRect({}, {0, 0, 10, 10}, whole, green);
  // Covers the same corner in the overlay as the side camera's green square does in its texture.
  // They share numbers but not a target, so this must not hide the green one.
  overlay.AddRect({}, {0, 0, 10, 10}, whole, Color::White());
  overlay.AddRect({side->targetTexture}, {90, 90, 10, 10}, whole, Color::White());
  bool withUnder = true;
  graphics.onCollect += [&] {
    using enum DrawPlacement::Space;
    // Lets the pictures be counted with and without the red square in the same scene. Equal counts
    // of triangles mean that it was left out when it was there.
    if (withUnder)
      graphics.Submit(under, {.space = Camera, .camera = first});
    graphics.Submit(over, {.space = Camera, .camera = second});
    graphics.Submit(onSide, {.space = Camera, .camera = side});
  };
  // With nothing in the scenes, and with a thing that the first camera draws.
  for (const bool model : {false, true}) {
    // Runs a second time with a thing for the first camera to draw, as a camera with an empty
    // scene may take another path than one that keeps its picture.
    if (model)
      AddModel(R"({"box": [2, 2, 1], "position": [3, 3, 0], "color": "#0F0"})");
    for (int frame = 0; frame < 12; ++frame)
      graphics.Screenshot();
    withUnder = false;
    graphics.Screenshot();
    const int without = graphics.Triangles();
    withUnder = true;
    const Bitmap picture = graphics.Screenshot();
    EXPECT_EQ(graphics.Triangles(), without) << "the red square under the second camera's list left out";
    EXPECT_THAT(picture.At(20, 20), Is(blue));
    EXPECT_THAT(picture.At(5, 5), Is(Color::White()));
    EXPECT_THAT(graphics.Capture(*side).At(5, 5), Is(green)) << "the overlay does not reach another target";
    // The second camera's square, the side camera's and the overlay's two make four rectangles of
    // two triangles. With the model in the scene the number would hold its triangles too, so it is
    // checked only without.
    if (!model)
      EXPECT_EQ(without, 4 * 2);
  }
}

TEST_F(RenderTest, BatchingKeepsThePaintingOrder) {
  const auto white = std::make_shared<Texture>();
  white->SetPixels(std::array{Color::White()});
  // Plain and pictured rectangles alternate, yet two batches are enough: the red one at 20
  // overlaps none of the pictures drawn so far, so it may join the first red one without being
  // painted over the wrong thing.
  for (const float x : {0.f, 20.f, 40.f}) {
    overlay.AddRect({}, {x, 0, 20, 20}, whole, red);
    overlay.AddRect({white}, {x + 5, 5, 10, 10}, whole, green);
  }
  EXPECT_EQ(overlay.Batches().size(), 2);
  // Reaches over the pictures, so it must not join the plain batch beneath them. The clip begins
  // at 20, which leaves the picture at (10, 10) green.
  overlay.AddRect({}, {0, 0, 40, 20}, whole, blue, Rect{20, 0, 80, 80});
  const Bitmap picture = graphics.Screenshot();
  EXPECT_THAT(picture.At(10, 10), Is(green));
  EXPECT_THAT(picture.At(30, 10), Is(blue));
  EXPECT_THAT(picture.At(50, 10), Is(green));
}

TEST(DrawList, AListMovedTakesItsStampAndWhatIsLeftIsStampedAsAnotherList) {
  // What the device and the covers keep of a list is known by its stamp.
  DrawList first;
  first.AddRect({}, {0, 0, 10, 10}, whole, blue);
  const std::uint64_t stamp = first.Stamp();
  DrawList second = std::move(first);
  EXPECT_EQ(second.Stamp(), stamp);
  // With the old stamp, a list filled anew after the move would be taken for the one that moved
  // away, and what is kept for that one would be drawn in its place.
  EXPECT_NE(first.Stamp(), stamp);
  DrawList third;
  third = std::move(second);
  EXPECT_EQ(third.Stamp(), stamp);
  EXPECT_NE(second.Stamp(), stamp);
  EXPECT_NE(second.Stamp(), first.Stamp());
}

TEST(DrawList, FilledAgainAfterClearingItBatchesAsANewOneAndHoldsNoPicturesOfBefore) {
  const auto before = std::make_shared<Texture>(), after = std::make_shared<Texture>();
  DrawList used, fresh;
  used.AddRect({}, {50, 0, 20, 20}, whole, red);
  used.AddRect({before}, {55, 5, 10, 10}, whole, green);
  used.Clear();
  // Clearing may keep memory for the next filling, but not the picture: the test's own pointer is
  // the only one left.
  EXPECT_EQ(before.use_count(), 1);
  // The second plain rectangle overlaps nothing that the picture covers now, only what it covered before.
  for (DrawList* list : {&used, &fresh}) {
    list->AddRect({}, {0, 0, 20, 20}, whole, red);
    list->AddRect({after}, {25, 5, 10, 10}, whole, green);
    // The used list had a picture at 55-65 before. If it still remembered that, this rectangle
    // would seem to lie over a picture and start a third batch, where the new list has two.
    list->AddRect({}, {50, 0, 20, 20}, whole, blue);
  }
  ASSERT_EQ(used.Batches().size(), fresh.Batches().size());
  for (size_t b = 0; b < fresh.Batches().size(); ++b) {
    const DrawList::Batch &again = used.Batches()[b], &anew = fresh.Batches()[b];
    EXPECT_EQ(again.paint, anew.paint);
    EXPECT_EQ(again.indices, anew.indices);
    EXPECT_EQ(again.vertices.size(), anew.vertices.size());
    EXPECT_EQ(again.polygons.size(), anew.polygons.size());
  }
  EXPECT_EQ(used.Covers().size(), fresh.Covers().size());
}

TEST(DrawList, FilledAgainAsBeforeItHoldsNoMoreMemoryThanOneFilling) {
  const auto picture = std::make_shared<Texture>();
  DrawList list;
  const auto fill = [&] {
    for (int i = 0; i < 200; ++i)
      list.AddRect({}, {float(i % 20) * 5, float(i / 20) * 5, 4, 4}, whole, red);
    // Far from the grid of 200 plain squares, and a batch of its own with a single quad. The two
    // batches differ greatly in size, so swapping their memory on refilling would make the small
    // one grow and the sum with it.
    list.AddRect({picture}, {200, 0, 4, 4}, whole, green);
  };
  // Adds up capacities, not sizes, as it is reserved memory that could grow unseen.
  const auto held = [&] {
    size_t bytes = 0;
    for (const DrawList::Batch& batch : list.Batches())
      bytes += batch.vertices.capacity() * sizeof(Vertex2D) + batch.indices.capacity() * sizeof(std::uint32_t) +
               batch.covered.capacity() * sizeof(DrawList::Bounds) +
               batch.polygons.capacity() * sizeof(batch.polygons[0]);
    return bytes;
  };
  fill();
  ASSERT_EQ(list.Batches().size(), 2u);
  const size_t once = held();
  // Each batch takes the memory of the one at its place before, not that of a smaller one that must grow.
  for (int again = 0; again < 3; ++again) {
    list.Clear();
    fill();
    EXPECT_EQ(held(), once);
  }
}

TEST_F(RenderTest, AMaskFollowsWhatIsWrittenToItsTexture) {
  // Of a page's size, and of a size of its own, which the driver samples apart.
  for (const int width : {2, 3}) {
    const auto texture = std::make_shared<Texture>(width, 1);
    // The matrix takes pixels to coordinates of the mask: 0-100 across and 0-50 in height become 0
    // to 1. A point at height 75 comes to 1.5, outside the mask, and is hidden whatever the
    // texture holds.
    const auto mask = std::make_shared<AlphaMask>(AlphaMask{texture, glm::scale(Mat4(1), {0.01f, 0.02f, 1})});
    overlay.Clear();
    overlay.AddRect({.mask = mask}, {0, 0, 100, 100}, whole, red);
    EXPECT_THAT(graphics.Screenshot().At(90, 25), Is(Color::Black()));
    std::vector<Color> pixels(width, Color::Clear());
    // Only the last pixel is white, so the right end shows and the left does not. The picture made
    // before this write was black throughout, so the mask must follow the texture and not what it
    // held at first.
    pixels.back() = Color::White();
    texture->SetPixels(pixels);
    const Bitmap picture = graphics.Screenshot();
    EXPECT_THAT(picture.At(90, 25), Is(red)) << width;
    EXPECT_THAT(picture.At(10, 25), Is(Color::Black())) << width;
    EXPECT_THAT(picture.At(90, 75), Is(Color::Black())) << width;
  }
}

TEST_F(RenderTest, ATextureThatForgetsItsPixelsStillShowsEveryWrite) {
  const auto texture = std::make_shared<Texture>(2, 2);
  texture->ForgetPixelsOnceUploaded();
  texture->Write(0, 0, Bitmap(2, 2, Color32::From(red)));
  overlay.AddRect({texture}, {0, 0, 100, 100}, whole, Color::White());
  EXPECT_THAT(graphics.Screenshot().At(25, 25), Is(red));
  // Written after the first upload, when the texture holds nothing but the new block.
  texture->Write(1, 1, Bitmap(1, 1, Color32::From(blue)));
  // Two blocks are written before the next picture, and both have to arrive, not just the later
  // one. The lower row was not written again and must stay red on the device, as the texture
  // itself no longer has it.
  texture->Write(0, 1, Bitmap(1, 1, Color32::From(green)));
  const Bitmap picture = graphics.Screenshot();
  EXPECT_THAT(picture.At(25, 25), Is(red));
  EXPECT_THAT(picture.At(75, 25), Is(red));
  EXPECT_THAT(picture.At(25, 75), Is(green));
  EXPECT_THAT(picture.At(75, 75), Is(blue));
  EXPECT_THROW(texture->Pixels(), InvalidOperationException);
  // Two pixels wide from column 1 would end at 3 in a texture 2 wide.
  EXPECT_THROW(texture->Write(1, 1, Bitmap(2, 1)), ArgumentException);
}

TEST_F(RenderTest, ADrawingIsUprightAndSharpAtAnySize) {
  Assets::Supply(
      "Flag.svg",
      R"(<svg stroke-width="9" viewBox="0 0 2 4" data-border="1"><rect width="2" height="2" fill="#f00"/></svg>)");
  const auto flag = Assets::Load<Sprite>("Flag");
  EXPECT_EQ(flag->Size(), Vec2(2, 4));
  EXPECT_EQ(flag->Border(), Vec4(1));
  // Asked for very small first, so that a later request for more pixels must bring a new raster
  // and not this one enlarged.
  flag->Region(1);
  const TextureRegion region = flag->Region(25);
  // Sizes close to each other share one raster, so a drawing that changes its size a little is not
  // made anew each time.
  EXPECT_EQ(flag->Region(22).uv, region.uv);
  overlay.AddRect({region.texture}, {0, 0, 50, 100}, region.uv, Color::White());
  const Bitmap picture = graphics.Screenshot();
  // The drawing is 2 by 4 units at 25 pixels each, red in its upper half. The edge is at row 50,
  // so checks at 52 and 47 fail if it is upside down or blurred by being enlarged.
  EXPECT_THAT(picture.At(0, 52), Is(red));
  EXPECT_THAT(picture.At(25, 47), Is(Color::Black()));
  EXPECT_THROW(Sprite::FromSvg("<html>"), FormatException);
}

TEST_F(RenderTest, ASoftDrawingIsRasterisedAtItsShareOfThePixelsItCovers) {
  const auto sharp = Sprite::FromSvg(R"(<svg viewBox="0 0 4 4"><rect width="4" height="4" fill="#f00"/></svg>)");
  const auto soft =
      Sprite::FromSvg(R"(<svg viewBox="0 0 4 4" data-detail="0.5"><rect width="4" height="4" fill="#f00"/></svg>)");
  const TextureRegion softRegion = soft->Region(16);
  // Half the detail means half the pixels across for the same request, seen in how much of the
  // page's width the region takes.
  EXPECT_FLOAT_EQ(softRegion.uv.width * 2, sharp->Region(16).uv.width);
  overlay.AddRect({softRegion.texture}, {0, 0, 100, 100}, softRegion.uv, Color::White());
  EXPECT_THAT(graphics.Screenshot().At(50, 50), Is(red));
  // The share must be a single number above 0 and no larger than 1.
  for (const char* detail : {"0", "1.5", "0.5 0.5"})
    EXPECT_THROW(Sprite::FromSvg(fmt::format(R"(<svg viewBox="0 0 4 4" data-detail="{}"></svg>)", detail)),
                 FormatException)
        << detail;
}

TEST_F(RenderTest, ADrawingIsNeverRasterisedLargerThanTheWindow) {
  Assets::Supply("Dot.svg", R"(<svg viewBox="0 0 10 10"><rect width="10" height="10" fill="#f00"/></svg>)");
  const TextureRegion region = Assets::Load<Sprite>("Dot")->Region(50);
  // Ten units at 50 pixels would make 500, on a screen of 100. The width in pixels is the region's
  // share of the page times the page's width, and the limit leaves some room above the screen's
  // own size.
  EXPECT_LE(region.uv.Size().x * static_cast<float>(region.texture->Width()), 128);
}

TEST(SpriteAtlas, ALargePictureThatLeavesTheScreenLetsItsPageGoAfterAWhile) {
  Testing::Driver driver{{.screen = {600, 600}}};
  Assets::Supply("Disc.svg", R"(<svg viewBox="0 0 10 10"><circle cx="5" cy="5" r="5" fill="#f00"/></svg>)");
  Assets::Supply("Dot.svg", R"(<svg viewBox="0 0 10 10"><rect width="10" height="10" fill="#00f"/></svg>)");
  const Ref<GameObject> canvas = driver.Spawn(R"({"Canvas": {}, "children": [
    {"name": "Disc", "rect": {"size": 560}, "Image": {"sprite": "Disc"}},
    {"name": "Dot", "rect": {"position": [280, 280], "size": 10}, "Image": {"sprite": "Dot"}}]})");
  // Draws once in each second, so what is on the screen counts as used all along.
  const auto keptFor = [&driver](int seconds) {
    for (int second = 0; second < seconds; ++second) {
      driver.RunFor(1);
      driver.Screenshot();
    }
  };
  EXPECT_THAT(driver.Screenshot().At(300, 300), Is(red));
  // The disc's 10 units over 560 pixels make 56 for each, so this asks for the very raster the
  // canvas drew. The pointer is weak, as holding the texture here would keep it from being let go.
  const std::weak_ptr<Texture> poster = Assets::Load<Sprite>("Disc")->Region(56).texture;
  ASSERT_GT(poster.lock()->Width(), 512);
  keptFor(8);
  EXPECT_FALSE(poster.expired()) << "dropped while on the screen";

  canvas->Child(0)->SetActive(false);
  keptFor(8);
  EXPECT_TRUE(poster.expired());
  // Its page is gone, so showing it again has to rasterise it anew.
  canvas->Child(0)->SetActive(true);
  EXPECT_THAT(driver.Screenshot().At(300, 300), Is(red));
}

/// Other pictures, held, fill the atlas until the page is retired.
std::vector<std::shared_ptr<Sprite>> FillPagesUntilRetired(const std::weak_ptr<Texture>& page) {
  std::vector<std::shared_ptr<Sprite>> others;
  // The page must still exist when this is called, as it is asked on each turn. Eight pictures of
  // some 500 pixels are the limit; a caller checks afterwards that the page was in fact retired.
  for (int i = 0; i < 8 && !page.lock()->Retired(); ++i) {
    others.push_back(
        Sprite::FromSvg(fmt::format(R"(<svg viewBox="0 0 {0} {0}"><rect width="{0}" height="{0}"/></svg>)", 500 + i)));
    // Asking for a region is what takes room in the atlas. The sprites are returned so that the
    // caller holds them, and their room stays taken.
    others.back()->Region(1);
  }
  return others;
}

TEST(SpriteAtlas, WhatStillDrawsARetiredPageTakesItsPicturesAgainSoThatThePageGoes) {
  Testing::Driver driver{{.screen = {600, 600}}};
  Assets::Supply("Dot.svg", R"(<svg viewBox="0 0 10 10"><rect width="10" height="10" fill="#00f"/></svg>)");
  // A dot, and a red card seen only through the shape of another: the dot's picture lies on the first page.
  driver.Spawn(
      R"({"Canvas": {}, "children": [{"rect": {"position": [-150, 0], "size": 10}, "Image": {"sprite": "Dot"}}]})");
  driver.Spawn(R"({"Canvas": {}, "children": [
    {"rect": {"position": [150, 0], "size": 20}, "Image": {"sprite": "Dot"}, "Mask": {"showGraphic": false},
     "children": [{"rect": {"size": 20}, "Image": {"color": "#f00"}}]}]})");
  driver.Screenshot();
  const std::weak_ptr<Texture> first = Assets::Load<Sprite>("Dot")->Region(1).texture;

  const auto others = FillPagesUntilRetired(first);
  ASSERT_TRUE(first.lock()->Retired());

  const Bitmap picture = driver.Screenshot();
  // One picture is enough, and both canvases have to move on in it: the image that draws the dot
  // and the mask that uses only its shape. Either one still holding the old page would keep it
  // alive.
  EXPECT_TRUE(first.expired()) << "kept by what draws it";
  EXPECT_THAT(picture.At(150, 300), Is(blue));
  EXPECT_THAT(picture.At(450, 300), Is(red));
}

TEST(SpriteAtlas, PicturesThatACanvasFadesOutAreLetGo) {
  Testing::Driver driver{{.screen = {600, 600}}};
  Assets::Supply("Disc.svg", R"(<svg viewBox="0 0 10 10"><circle cx="5" cy="5" r="5" fill="#f00"/></svg>)");
  Assets::Supply("Dot.svg", R"(<svg viewBox="0 0 10 10"><rect width="10" height="10" fill="#00f"/></svg>)");
  Assets::Supply("Spot.svg", R"(<svg viewBox="0 0 10 10"><rect width="10" height="10" fill="#0f0"/></svg>)");
  // A dot that stays, and a large disc and a spot that fade out but are still there, as a panel between showings.
  const Ref<GameObject> canvas = driver.Spawn(R"({"Canvas": {}, "children": [
    {"rect": {"position": [-280, 280], "size": 10}, "Image": {"sprite": "Dot"}},
    {"CanvasGroup": {}, "children": [{"rect": {"size": 560}, "Image": {"sprite": "Disc"}},
                                     {"rect": {"position": [280, 280], "size": 10}, "Image": {"sprite": "Spot"}}]}]})");
  EXPECT_THAT(driver.Screenshot().At(300, 300), Is(red));
  const std::weak_ptr<Texture> poster = Assets::Load<Sprite>("Disc")->Region(56).texture;
  // The spot is small and lies on a shared page, the disc on a large one of its own. The two are
  // let go in different ways: the large one after some time, the shared one once it is retired.
  const std::weak_ptr<Texture> page = Assets::Load<Sprite>("Spot")->Region(1).texture;
  ASSERT_GT(poster.lock()->Width(), 512);

  const Ref<CanvasGroup> group = canvas->Child(1)->GetComponent<CanvasGroup>();
  // Still active but drawn with no strength. The objects keep their components, so these must give
  // up their pictures without being switched off.
  group->SetAlpha(0);
  for (int second = 0; second < 8; ++second) {
    driver.RunFor(1);
    driver.Screenshot();
  }
  EXPECT_TRUE(poster.expired()) << "a large picture kept while it is not shown";
  const auto others = FillPagesUntilRetired(page);
  ASSERT_TRUE(page.lock()->Retired());
  driver.Screenshot();
  EXPECT_TRUE(page.expired()) << "a retired page kept for what is not shown";

  group->SetAlpha(1);
  const Bitmap shown = driver.Screenshot();
  // All three are back or still there, the faded ones on new pages. The dot was drawn throughout.
  EXPECT_THAT(shown.At(300, 300), Is(red));
  EXPECT_THAT(shown.At(20, 580), Is(blue));
  EXPECT_THAT(shown.At(580, 580), Is(green));
}

TEST(SpriteAtlas, AWorldPictureThatIsNoLongerDrawnLetsARetiredPageGo) {
  Testing::Driver driver{{.screen = {600, 600}}};
  Assets::Supply("Dot.svg", R"(<svg viewBox="0 0 10 10"><rect width="10" height="10" fill="#00f"/></svg>)");
  driver.Spawn(R"({"position": [0, 0, -10], "Camera": {"orthographic": true, "clear": "Color"}})");
  // Each asks for the dot at the same size: one goes out of sight, one is switched off, and a puff dies out.
  const Ref<GameObject> leaving = driver.Spawn(R"({"SpriteRenderer": {"sprite": "Dot"}})");
  const Ref<GameObject> switched = driver.Spawn(R"({"SpriteRenderer": {"sprite": "Dot"}})");
  driver.Spawn(R"({"ParticleSystem": {"sprite": "Dot", "burst": 3, "lifetime": 0.5, "speed": 0, "size": 1}})");
  driver.Screenshot();
  // The screen has 600 pixels for the camera's 10 units, 60 for each. The dot is one unit wide and
  // 10 wide as a drawing, so it is asked for at 6.
  const std::weak_ptr<Texture> first = Assets::Load<Sprite>("Dot")->Region(6).texture;
  leaving->GetTransform().SetPosition({100, 0, 0});
  switched->SetActive(false);
  // Twice the lifetime of the particles, so none is left to draw the dot.
  driver.RunFor(1);

  const auto others = FillPagesUntilRetired(first);
  ASSERT_TRUE(first.lock()->Retired());
  driver.Screenshot();
  EXPECT_TRUE(first.expired()) << "kept by what no longer draws it";
}

TEST_F(RenderTest, APictureSwelledByAPulseIsAskedForAtItsOwnSizeWhileThePulseIsOffAndMadeNoMoreAsItTurnsOnAndOff) {
  Assets::Supply("Dot.svg", R"(<svg viewBox="0 0 10 10"><rect width="10" height="10" fill="#00f"/></svg>)");
  AddCamera(R"("clear": "Color")");
  const Ref<GameObject> dot = driver.Spawn(
      R"({"IdleMotion": {"pulse": [0.1, 1], "phase": 0.75}, "SpriteRenderer": {"sprite": "Dot", "size": [2, 2]}})");
  const Ref<SpriteRenderer> renderer = dot->GetComponent<SpriteRenderer>();
  const Ref<IdleMotion> motion = dot->GetComponent<IdleMotion>();
  const auto frame = [&] {
    driver.RunFrames(1);
    graphics.Screenshot();
    return graphics.Uploads();
  };
  // Two pictures to begin with, so that the first rasterising is not counted among the uploads
  // below.
  frame();
  frame();
  // As a screen that opens switches the object, or only its motion, off and on again.
  for (const auto& [how, turn] :
       {std::pair<const char*, std::function<void(bool)>>{"the motion", [&](bool on) { motion->SetEnabled(on); }},
        {"the object", [&](bool on) { dot->SetActive(on); }}}) {
    int uploads = 0;
    // Off comes first and each state twice, so that a raster made on the first change and thrown
    // away on the next would be seen on the second round.
    for (const bool on : {false, true, false, true}) {
      turn(on);
      uploads += frame();
      // The phase is chosen so that the pulse enlarges the picture while it is on. Off, the size
      // must fall back to its own, and not stay at the value it had last.
      EXPECT_EQ(renderer->Swelling() > 1, on) << "with " << how << (on ? " on" : " off");
    }
    EXPECT_EQ(uploads, 0) << "as " << how << " was switched off and on";
  }
}

TEST_F(RenderTest, AMaterialTintsItsModelAndLaysItsPictureOnIt) {
  Assets::Supply("Red.svg", R"(<svg viewBox="0 0 4 4"><rect width="4" height="4" fill="#f00"/></svg>)");
  AddCamera(R"("clear": "Color", "backgroundColor": "#000")");
  // One material has a colour and the other a picture, on plain boxes that span 5-45 and 55-95 and
  // leave the middle of the screen bare.
  for (const auto& [x, material] : {std::pair{-2.5f, R"({"color": "#0F0"})"}, {2.5f, R"({"picture": "Red"})"}})
    driver.Spawn(fmt::format(
        R"({{"position": [{}, 0, 0], "MeshRenderer": {{"glow": 1, "parts": [{{"box": [4, 8, 1]}}], "material": {}}}}})",
        x, material));
  const Bitmap picture = graphics.Screenshot();
  EXPECT_THAT(picture.At(25, 50), Is(green));
  EXPECT_THAT(picture.At(75, 50), Is(red));
  EXPECT_THAT(picture.At(50, 50), Is(Color::Black()));
}

TEST(WarmUp, OnceTheDeviceDrawsOnTheWarmedContextItDrawsWhatItDrewBeforeAndWhatAWholeDrawingShows) {
  Testing::Driver driver{{.screen = {100, 100}, .configure = [](ApplicationSettings& settings) {
                            settings.Options<GraphicsOptions>().warmUp = true;
                          }}};
  Graphics& graphics = App().Get<Graphics>();
  Assets::Supply("Red.svg", R"(<svg viewBox="0 0 4 4"><rect width="4" height="4" fill="#f00"/></svg>)");
  const Ref<Camera> camera = driver
                                 .Spawn(R"({"position": [0, 0, -10], "Camera": {"orthographic": true,
      "skyTop": "#00F", "skyBottom": "#FFF", "targetTexture": {"width": 100, "height": 100}}})")
                                 ->GetComponent<Camera>();
  const Ref<Camera> screenCamera = driver
                                       .Spawn(R"({"position": [0, 0, -10], "Camera": {"orthographic": true,
      "clear": "Color", "backgroundColor": "#000"}})")
                                       ->GetComponent<Camera>();
  for (const char* model : {R"({"box": [2, 2, 1], "position": [3, 3, 0], "color": "#0F0"})",
                            R"({"box": [3, 1, 1], "position": [0, 3, -1], "color": "#0000FF80"})"})
    driver.Spawn(fmt::format(R"({{"MeshRenderer": {{"glow": 1, "parts": [{}]}}}})", model));
  driver.Spawn(R"({"position": [-3, 0, 0], "MeshRenderer": {"glow": 1, "parts": [{"box": [2, 2, 1]}],
      "material": {"picture": "Red"}}})");
  const Ref<GameObject> mover = driver.Spawn(
      R"({"position": [-3, -3, 0], "MeshRenderer": {"glow": 1, "parts": [{"box": [2, 2, 1], "color": "#FFF"}]}})");
  // The camera's texture shows on the screen, beside a picture, coverage and distances of the kinds that the first
  // pictures' one program reads, which must draw as the programs of the warmed context do.
  DrawList overlay;
  overlay.AddRect({}, {40, 40, 20, 20}, {0, 0, 1, 1}, Color(1, 1, 0, 0.5f));
  overlay.AddRect({.texture = camera->targetTexture}, {0, 80, 20, 20}, {0, 0, 1, 1}, Color::White());
  const auto picture = std::make_shared<Texture>(4, 4);
  std::vector<Color> halves(16, Color::White());
  // Half of the picture is partly see-through and half is opaque white, so a program that treats
  // alpha differently would show in the comparison.
  std::fill_n(halves.begin(), 8, Color(0.2f, 0.6f, 1, 0.7f));
  picture->SetPixels(halves);
  overlay.AddRect({.texture = picture}, {60, 0, 20, 20}, {0, 0, 1, 1}, Color(1, 0.5f, 0.5f, 1));
  const auto distances = std::make_shared<Texture>(4, 4, Texture::Format::Alpha);
  const std::array<std::uint8_t, 16> falling{0, 40, 90, 140, 30, 80, 130, 180, 60, 110, 160, 210, 90, 140, 190, 255};
  distances->Write(0, 0, 4, 4, falling);
  overlay.AddRect({.texture = distances, .mode = Paint::Mode::Coverage}, {80, 0, 20, 20}, {0, 0, 1, 1}, Color::White());
  overlay.AddRect({.texture = distances, .mode = Paint::Mode::DistanceField, .distanceRange = 2}, {60, 20, 40, 20},
                  {0, 0, 1, 1}, Color(0.3f, 0.1f, 0.2f, 1));
  graphics.onCollect += [&] { graphics.Submit(overlay, {}); };
  // The first picture is drawn on the window's own context, and the warm-up starts before it, to run beside it.
  bool warmingUpAtTheFirst = false;
  // Looks during the collecting of the first picture, which is before it is drawn, and remembers a
  // yes.
  graphics.onCollect += [&] { warmingUpAtTheFirst = warmingUpAtTheFirst || graphics.WarmingUp(); };
  const Bitmap before = graphics.Screenshot();
  EXPECT_TRUE(warmingUpAtTheFirst);
  ASSERT_TRUE(graphics.WarmingUp());
  // A picture waits for the look being drawn at each of its two turns, and perhaps one begun as it asked, not for the
  // rest of the warm-up; the thread may be held up before it asks.
  int pictures = 0, waitedLonger = 0;
  // Draws until the warm-up ends, with a limit of two minutes so that one that never ends fails
  // instead of hanging. Each picture on the way must equal the first.
  for (const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
       graphics.WarmingUp() && std::chrono::steady_clock::now() < end; ++pictures) {
    const int looksBefore = graphics.LooksWarmedUp();
    EXPECT_TRUE(graphics.Screenshot().pixels == before.pixels);
    // Adds one for each picture during which more than 4 looks were finished. A quarter of the
    // pictures may be that slow, as the thread can be held up by the machine.
    waitedLonger += graphics.LooksWarmedUp() - looksBefore > 4;
  }
  EXPECT_LE(waitedLonger, pictures / 4) << pictures << " pictures";
  ASSERT_FALSE(graphics.WarmingUp());
  EXPECT_TRUE(graphics.Screenshot().pixels == before.pixels);
  // Lets the cameras keep their scenes again, now on the other context, so that the move below is
  // drawn as a change and not whole.
  for (int frame = 0; frame < 12; ++frame)
    graphics.Screenshot();
  // What the cameras keep again from then on is drawn around what changes.
  mover->GetTransform().SetPosition({2, -3, 0});
  const Bitmap changed = graphics.Screenshot();
  EXPECT_THAT(changed.At(70, 20), Is(Color::White()));
  // Both cameras, as the one that draws into the texture keeps a picture of its own.
  for (const Ref<Camera>& each : {camera, screenCamera}) {
    each->SetEnabled(false);
    each->SetEnabled(true);
  }
  EXPECT_TRUE(graphics.Screenshot().pixels == changed.pixels);
}

TEST(WarmUp, TheFirstPicturesFillTheirListsInEveryWayWithOneProgramAndLookAsAfterwards) {
  std::array<int, 2> programs{};
  std::array<Bitmap, 2> pictures;
  // Without the warm-up first and then with it, each in an application of its own. The bool is the
  // index into both arrays, which outlive the two drivers.
  for (const bool warmUp : {false, true}) {
    Testing::Driver driver{{.screen = {40, 40}, .configure = [warmUp](ApplicationSettings& settings) {
                              settings.Options<GraphicsOptions>().warmUp = warmUp;
                            }}};
    Graphics& graphics = App().Get<Graphics>();
    // A list in each of the four ways of filling: a plain colour, a picture, coverage and distances.
    const auto picture = std::make_shared<Texture>(2, 2);
    const std::vector<Color> colors{Color(0.2f, 0.6f, 1, 0.7f), Color::White(), Color(1, 0, 0), Color(0, 1, 0, 0.5f)};
    picture->SetPixels(colors);
    const auto distances = std::make_shared<Texture>(2, 2, Texture::Format::Alpha);
    const std::array<std::uint8_t, 4> falling{0, 90, 160, 255};
    distances->Write(0, 0, 2, 2, falling);
    DrawList overlay;
    overlay.AddRect({}, {0, 0, 20, 20}, {0, 0, 1, 1}, Color(1, 1, 0, 0.5f));
    overlay.AddRect({.texture = picture}, {20, 0, 20, 20}, {0, 0, 1, 1}, Color(1, 0.5f, 0.5f, 1));
    overlay.AddRect({.texture = distances, .mode = Paint::Mode::Coverage}, {0, 20, 20, 20}, {0, 0, 1, 1},
                    Color::White());
    overlay.AddRect({.texture = distances, .mode = Paint::Mode::DistanceField, .distanceRange = 2}, {20, 20, 20, 20},
                    {0, 0, 1, 1}, Color(0.3f, 0.1f, 0.2f, 1));
    // And a picture of a size that is no power of two, as one of a size of its own seldom is.
    const auto uneven = std::make_shared<Texture>(3, 3);
    const std::vector<Color> stripes{red, Color::White(), blue, red, Color::White(), blue, red, Color::White(), blue};
    uneven->SetPixels(stripes);
    overlay.AddRect({.texture = uneven}, {5, 5, 10, 10}, {0, 0, 1, 1}, Color(1, 1, 1, 0.8f));
    graphics.onCollect += [&] { graphics.Submit(overlay, {}); };
    pictures[warmUp] = graphics.Screenshot();
    ASSERT_EQ(graphics.WarmingUp(), warmUp);
    programs[warmUp] = graphics.DeviceHoldings().programs;
  }
  // The four programs of the lists' fills are one while the warm-up compiles them, which draws the same pixels.
  EXPECT_EQ(programs[true], programs[false] - 3);
  EXPECT_TRUE(pictures[true].pixels == pictures[false].pixels);
}

TEST(WarmUp, AGameQuitDuringItEndsItAndLetsGoOfItsContext) {
  for (const int pictures : {1, 3}) {
    Testing::Driver driver{{.screen = {40, 40}, .configure = [](ApplicationSettings& settings) {
                              settings.Options<GraphicsOptions>().warmUp = true;
                            }}};
    Graphics& graphics = App().Get<Graphics>();
    for (int picture = 0; picture < pictures; ++picture)
      graphics.Screenshot();
    // The warm-up has to be still running here, or the quitting that follows, as the driver goes
    // out of scope, would try nothing. There is nothing more to check: a warm-up that did not end
    // would hold up the test.
    ASSERT_TRUE(graphics.WarmingUp());
  }
}

TEST(Material, ItsNamedNumbersBlendAndFadeTheTint) {
  Material material;
  material.color = red;
  material.secondColor = blue;
  for (const char* name : {"blend", "opacity", "shine"})
    material.SetFloat(name, 0.5f);
  EXPECT_EQ(material.GetFloat("opacity"), 0.5f);
  // A name the material does not know is ignored on setting and reads as 0.
  EXPECT_EQ(material.GetFloat("shine"), 0);
  // A blend of 0.5 lies halfway between red and blue, and the opacity becomes the alpha.
  EXPECT_EQ(material.Tint(), (Color{0.5f, 0, 0.5f, 0.5f}));
}

TEST_F(RenderTest, ScreenPointsRaysAndPixelsAgree) {
  // Turned about all three axes and off the middle, so that a mistake in one axis or sign cannot
  // cancel out. The narrow screen does the same for its proportions.
  const auto camera =
      driver.Spawn(R"({"position": [3, 6, -8], "rotation": [30, -15, 10], "Camera": {}})")->GetComponent<Camera>();
  AddModel(R"({"sphere": 1, "position": [1, 1, 0], "color": "#F00"})");
  for (const bool orthographic : {false, true}) {
    camera->orthographic = orthographic;
    driver.Resize({90, 240});
    const Vec3 point = camera->WorldToScreenPoint({1, 1, 0});
    EXPECT_THAT(graphics.Screenshot().At(point.x, point.y), Is(red));
    // The z of the screen point carries the depth, without which the way back to the world would
    // have no single answer.
    EXPECT_LT(glm::distance(camera->ScreenToWorldPoint(point), Vec3(1, 1, 0)), 1e-3);
    const Ray ray = camera->ScreenPointToRay(point);
    // The length of the cross product grows with the distance of the point from the ray, so near
    // zero means that the ray passes through it.
    EXPECT_LT(glm::length(glm::cross(Vec3(1, 1, 0) - ray.origin, ray.direction)), 1e-3);
  }
  driver.Resize({0, 0});
  // An empty screen still gives a picture, one pixel wide.
  EXPECT_EQ(graphics.Screenshot().width, 1);
}

// Sizes are full extents: the sphere of 2 has radius 1 and 4.19 as its volume. The capsule is a
// cylinder of height 1 and a sphere, 3.14 + 4.19 = 7.33. The torus has radii 2 and 0.5, so 2 *
// 9.87 * 2 * 0.25 = 9.87. The tube has round ends, 9.42 + 4.19. In the last case one box is set 3
// times in a ring, repeated twice and mirrored in two axes: 3 * 2 * 4 = 24.
TEST_F(RenderTest, EverySolidEnclosesItsVolume) {
  // The signed volume is right only when the surface is closed and every triangle faces out.
  const std::pair<const char*, float> cases[] = {
      {R"({"box": [1, 2, 3]})", 6},
      {R"({"sphere": 2})", 4.19f},
      {R"({"dome": [2, 1, 2]})", 2.09f},
      {R"({"cylinder": [2, 1, 4]})", 6.28f},
      {R"({"cone": [2, 3, 2]})", 3.14f},
      {R"({"capsule": [2, 3, 2], "bend": 0.3})", 7.33f},
      {R"({"torus": [5, 1, 5]})", 9.87f},
      {R"({"roof": 2})", 4},
      {R"({"lathe": [[0, 1], [1, 1], [1, 0], [0, 0]]})", 3.14f},
      {R"({"extrude": [[0, 0], [0, 2], [1, 2], [1, 1], [2, 1], [2, 0]], "depth": 1})", 3},
      {R"({"tube": [[0, 0, 0], [0, 0, 3]], "radius": 1})", 13.6f},
      {R"({"parts": [{"box": 1, "position": [2, 0, 0], "ring": 3}], "repeat": 2, "mirror": "xz"})", 24},
  };
  for (const auto& [part, expected] : cases) {
    const Geometry& geometry = *AddModel(part)->GetComponent<MeshRenderer>()->GetMesh()->Baked();
    const auto corner = [&](size_t i) { return geometry.vertices[geometry.solid[i]].position; };
    float volume = 0;
    // Each triangle makes a pyramid with the origin, whose volume is positive when it faces away
    // from it and negative otherwise. Over a closed surface the parts outside the solid cancel
    // out; a triangle turned the wrong way takes away its share twice.
    for (size_t i = 0; i < geometry.solid.size(); i += 3)
      volume += glm::dot(corner(i), glm::cross(corner(i + 1), corner(i + 2))) / 6;
    // Curved surfaces are made of flat pieces and so hold a little less than the exact shape.
    EXPECT_NEAR(volume, expected, expected * 0.07f) << part;
  }
  // No shape at all, two shapes in one part, and a mirror axis that does not exist.
  for (const char* bad : {R"({"color": "#FFF"})", R"({"box": 1, "sphere": 1})", R"({"box": 1, "mirror": "w"})"})
    EXPECT_THROW(AddModel(bad), JsonException) << bad;
}

TEST_F(RenderTest, ParticlesShowAndDieOut) {
  AddCamera(R"("clear": "Color")");
  const auto puff =
      driver
          .Spawn(
              R"({"ParticleSystem": {"burst": 3, "rate": 10, "duration": 1, "lifetime": 2, "speed": 0, "size": 4, "colors": ["#0F0"]}})")
          ->GetComponent<ParticleSystem>();
  driver.RunFor(1.5);
  // Three at once and 10 a second for one second. After 1.5 s none has reached its lifetime of 2
  // s, and the margin of 1 is for where the last one falls.
  EXPECT_NEAR(puff->ParticleCount(), 13, 1);
  EXPECT_THAT(graphics.Screenshot().At(50, 50), Is(green));
  driver.RunFor(2);
  // At 3.5 s even a particle born at the end of the first second has been gone for half a second.
  EXPECT_EQ(puff->ParticleCount(), 0);
}

} // namespace
