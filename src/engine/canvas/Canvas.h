#pragma once

#include "engine/canvas/Widget.h"
#include "engine/render/DrawList.h"

#include <map>

namespace Engine {

class Camera;
class Graphics;

/// `Overlay` and `Camera` canvases cover the screen, above all cameras or just above their own. A `World` canvas is a
/// rectangle in the scene.
ENGINE_DEFINE_ENUM(CanvasMode, Overlay, Camera, World);

/// Draws the graphics below it in the order of the hierarchy. A canvas within another only gives its part of the
/// hierarchy a sorting order of its own, and frees it from masks.
class Canvas final : public Widget {
public:
  CanvasMode Mode() const { return mode; }
  void SetMode(CanvasMode value);
  /// A `Camera` canvas without one is an overlay; a `World` canvas without one is hit through the main camera.
  const Ref<Camera>& GetCamera() const { return camera; }
  void SetCamera(Ref<Camera> value);
  /// Higher lies above. Equals lie in the order of the hierarchy.
  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int value);
  bool ReceivesPointer() const { return receivesPointer; }
  void SetReceivesPointer(bool value);

  bool IsRoot() const { return GetRect().RootCanvas() == this; }
  /// Screen pixels to one unit.
  float ScaleFactor() const { return scaleFactor; }

  Vec2 WorldToScreen(const Vec3& point) const;
  Ray ScreenToRay(Vec2 point) const;
  /// Of a root canvas: those that are neither clear nor cut off, in painting order.
  std::vector<Ref<Graphic>> VisibleGraphics();

private:
  friend class CanvasScaler;
  friend class CanvasSystem;
  friend class RectTransform;

  struct Item {
    Ref<Widget> widget;
    CanvasState state;
    bool hidden = false;
  };
  /// All that has one sorting order.
  struct Layer {
    std::vector<Item> items;
    DrawList list;
  };

  void OnEnable() override;
  void OnDisable() override;
  void Affect(CanvasState& state) override;

  bool IsOverlay() const { return mode == CanvasMode::Overlay || (mode == CanvasMode::Camera && !camera); }
  Ref<Camera> WorldCamera() const;
  void FitToScreen();
  /// Up to date with the hierarchy.
  std::map<int, Layer>& Layers();
  void Collect(const GameObject& object, CanvasState state);
  Ref<GameObject> HitTest(const Layer& layer, Vec2 screenPoint) const;
  static Graphic* DrawnGraphic(const Item& item);
  void Submit(Graphics& graphics);
  void Fill(Layer& layer) const;

  CanvasMode mode = CanvasMode::Overlay;
  Ref<Camera> camera;
  int sortingOrder = 0;
  bool receivesPointer = true;

  float scaleFactor = 1;
  Vec2 fittedSize{0};
  Rect fittedSafeArea;
  std::map<int, Layer> layers;
  bool itemsStale = true;
  bool listsStale = true;

  ENGINE_TYPE(Canvas);
};

} // namespace Engine
