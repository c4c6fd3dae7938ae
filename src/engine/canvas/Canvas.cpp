/*
 * Gathers the widgets under a canvas into layers by sorting order, fills a draw list for each
 * layer and finds the object under a screen point. Work is put off by two flags: `itemsStale`
 * makes Layers collect the tree again, which sets `listsStale`, and that makes Submit refill the
 * lists. Collect hands a state down the tree with the clip, mask, tint and order that hold for
 * each widget; drawing and hit testing both read it from the items. Outside World mode,
 * FitToScreen keeps a root canvas matched to the screen.
 */
#include "engine/canvas/Canvas.h"

#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Graphic.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Register.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/scene/Application.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

Color32 Tinted(Color32 color, const Color& tint) {
  return tint == Color::White() ? color : Color32::From(color.ToColor() * tint);
}

/// By how much finer a graphic is rasterised for its scale. Whole steps, so that a pulse asks for no new raster.
float Magnification(const Mat4& toCanvas) {
  // The longer axis decides. A scale of 1.2 gives ceil(0.85) = 1, one of 1.5 gives ceil(1.15) = 2.
  const float scale = std::max(glm::length(Vec3(toCanvas[0])), glm::length(Vec3(toCanvas[1])));
  return std::clamp(std::ceil(scale - 0.35f), 1.f, 4.f);
}

} // namespace

void Canvas::SetMode(CanvasMode value) {
  mode = value;
  FitToScreen();
}

// Invalidates nothing, since the camera is read afresh by WorldCamera and Submit and is not kept
// in the items.
void Canvas::SetCamera(Ref<Camera> value) {
  camera = std::move(value);
}

// The order is copied into the items' state and picks their layer, so setting the field alone
// would not move what is already collected.
void Canvas::SetSortingOrder(int value) {
  sortingOrder = value;
  GetRect().InvalidateDrawing();
}

void Canvas::SetReceivesPointer(bool value) {
  receivesPointer = value;
  GetRect().InvalidateDrawing();
}

Ref<Camera> Canvas::WorldCamera() const {
  if (mode != CanvasMode::World)
    return {};
  return camera ? camera : Camera::Main();
}

Vec2 Canvas::WorldToScreen(const Vec3& point) const {
  const Ref<Camera> eye = WorldCamera();
  // Without a camera, x and y are taken as screen pixels already, which fits a root canvas placed
  // by FitToScreen.
  return eye ? eye->WorldToScreenPoint(point) : point;
}

Ray Canvas::ScreenToRay(Vec2 point) const {
  const Ref<Camera> eye = WorldCamera();
  return eye ? eye->ScreenPointToRay(point) : Ray{Vec3(point, 0)};
}

void Canvas::OnEnable() {
  Widget::OnEnable();
  App().Get<CanvasSystem>().canvases.emplace_back(this);
  FitToScreen();
}

void Canvas::OnDisable() {
  Widget::OnDisable();
  std::erase(App().Get<CanvasSystem>().canvases, this);
  // Drops the lists and items now, and has them collected anew once the canvas is used again.
  layers.clear();
  itemsStale = true;
}

// A nested canvas leaves the clip and mask of the outer one behind and sets its own order, but it
// cannot take pointers again where an outer canvas refuses them.
void Canvas::Affect(CanvasState& state) {
  state.sortingOrder = sortingOrder;
  state.blocksPointer = state.blocksPointer && receivesPointer;
  state.clip.reset();
  state.mask.reset();
}

void Canvas::FitToScreen() {
  if (mode == CanvasMode::World || !IsRoot())
    return;
  const Vec2 pixels = Screen::Size();
  const Ref<CanvasScaler> scaler = GetComponent<CanvasScaler>();
  const float scale = scaler && scaler->Enabled() ? scaler->ScaleFor(pixels) : 1;

  Transform& transform = GetTransform();
  // Puts the pivot where it belongs on the screen: a pivot of 0.5, 0.5 on 1920 x 1080 lies at 960,
  // 540.
  const Vec3 centre(pixels * GetRect().Pivot(), 0);
  if (glm::distance(transform.Position(), centre) > 0.01f)
    transform.SetPosition(centre);
  if (transform.LocalScale() != Vec3(scale))
    transform.SetLocalScale(Vec3(scale));

  // Comes after the position and scale are checked, so those are put right even when the screen is
  // unchanged.
  if (scale == scaleFactor && pixels == fittedSize && Screen::SafeArea() == fittedSafeArea)
    return;
  scaleFactor = scale;
  fittedSize = pixels;
  fittedSafeArea = Screen::SafeArea();
  // The size is in canvas units: 1920 x 1080 at scale 2 is 960 x 540.
  GetRect().SetSize(pixels / scale);
  GetRect().Place(true);
}

std::map<int, Canvas::Layer>& Canvas::Layers() {
  if (!std::exchange(itemsStale, false))
    return layers;
  // Kept apart from `itemsStale` because VisibleGraphics may get here before Submit, which must
  // still learn that its lists are out of date.
  listsStale = true;
  for (auto& [order, layer] : layers)
    layer.items.clear();
  // A canvas scaled to nothing has no inverse. Nothing is collected then, and the layers, left
  // empty, are erased below.
  if (const Mat4& toWorld = GetTransform().LocalToWorld(); glm::determinant(toWorld) != 0)
    Collect(Owner(), {.toCanvas = glm::inverse(toWorld)});
  std::erase_if(layers, [](const auto& entry) { return entry.second.items.empty(); });
  return layers;
}

// The state is passed by value, so what a widget changes reaches its descendants but not its
// siblings. Parents are added before children, and later items lie on top.
void Canvas::Collect(const GameObject& object, CanvasState state) {
  if (const RectTransform* placed = RectTransform::Of(object)) {
    const auto forEachWidget = [placed](auto visit) {
      for (const Ref<Widget>& widget : placed->widgets)
        if (widget && widget->IsActiveAndEnabled())
          visit(*widget);
    };
    bool hidden = false;
    // Three passes, so that the order of widgets on one object does not matter to the items: all
    // of them affect the state first, then items record it, and what is meant for children alone
    // is applied last.
    forEachWidget([&](Widget& widget) {
      widget.Affect(state);
      hidden = hidden || widget.HidesGraphic();
    });
    forEachWidget([&](Widget& widget) {
      if (widget.AsGraphic() || widget.CatchesPointer())
        layers[state.sortingOrder].items.push_back({&widget, state, hidden});
    });
    forEachWidget([&](Widget& widget) { widget.AffectChildren(state); });
  }
  for (const auto& child : object.ChildrenView())
    if (child->ActiveSelf())
      Collect(*child, state);
}

Ref<GameObject> Canvas::HitTest(const Layer& layer, Vec2 screenPoint) const {
  const std::optional<Vec2> point = GetRect().ScreenToLocal(screenPoint);
  if (!point)
    return {};
  // Goes backwards to meet the topmost item first. The clip is tested in canvas space, the
  // widget's rectangle in its own space.
  for (auto item = layer.items.rbegin(); item != layer.items.rend(); ++item) {
    const auto& [widget, state, hidden] = *item;
    if (!widget || !state.blocksPointer || !widget->CatchesPointer() || (state.clip && !state.clip->Contains(*point)))
      continue;
    const std::optional<Vec2> local = widget->GetRect().PlacedPointUnder(ScreenToRay(screenPoint));
    if (local && widget->GetRect().PlacedRect().Contains(*local))
      return &widget->Owner();
  }
  return {};
}

std::vector<Ref<Graphic>> Canvas::VisibleGraphics() {
  // Layout comes first, as the bounds below depend on it.
  App().Get<CanvasSystem>().UpdateLayout();
  std::vector<Ref<Graphic>> visible;
  for (const auto& [order, layer] : Layers()) {
    for (const Item& item : layer.items) {
      Graphic* graphic = DrawnGraphic(item);
      if (!graphic || graphic->Alpha() <= 0)
        continue;
      Rect bounds = item.state.BoundsOf(graphic->GetRect());
      if (mode != CanvasMode::World)
        bounds = bounds.Intersection(GetRect().PlacedRect());
      // Without a clip the bounds are tested against themselves, so that only empty ones drop out.
      if (!bounds.Intersection(item.state.clip.value_or(bounds)).IsEmpty())
        visible.emplace_back(graphic);
    }
  }
  return visible;
}

// The one rule for what is drawn, shared by Fill and VisibleGraphics. The widget may have been
// destroyed since it was collected.
Graphic* Canvas::DrawnGraphic(const Item& item) {
  return item.widget && !item.hidden && item.state.tint.a > 0 ? item.widget->AsGraphic() : nullptr;
}

void Canvas::Submit(Graphics& graphics) {
  using Space = DrawPlacement::Space;
  const Space space = mode == CanvasMode::World ? Space::World : IsOverlay() ? Space::Overlay : Space::Camera;
  // What draws a retired page takes its pictures again, masks too, and then the page can go.
  for (const auto& [order, layer] : layers)
    if (std::ranges::any_of(layer.list.Batches(), [](const DrawList::Batch& batch) { return batch.paint.Retired(); }))
      itemsStale = true;
  // Called for its effect on `listsStale`, so it must precede the exchange below.
  Layers();
  const bool refill = std::exchange(listsStale, false);
  for (auto& [order, layer] : layers) {
    if (refill)
      Fill(layer);
    if (!layer.list.IsEmpty())
      graphics.Submit(layer.list, {space, GetTransform().LocalToWorld(), order, camera, Owner().Layer()});
  }
}

void Canvas::Fill(Layer& layer) const {
  layer.list.Clear();
  // Something on the canvas that moves has it filled again in every frame, into room kept from the last.
  thread_local std::vector<Vertex2D> vertices;
  for (const Item& item : layer.items) {
    Graphic* graphic = DrawnGraphic(item);
    if (!graphic) {
      // What is not shown holds no pictures, so that the atlas may let go of their pages.
      if (Graphic* unshown = item.widget ? item.widget->AsGraphic() : nullptr)
        unshown->LetGoOfMesh();
      continue;
    }
    const CanvasState& state = item.state;
    const Mat4 toCanvas = state.toCanvas * graphic->GetTransform().LocalToWorld();
    // The first two columns are the axes and the fourth is the origin; depth is dropped, which
    // flattens the graphic onto the canvas.
    const Vec2 right = toCanvas[0], up = toCanvas[1], origin = toCanvas[3];
    for (const GraphicMesh::Part& part : graphic->Mesh(scaleFactor * Magnification(toCanvas)).parts) {
      // Works on a copy, so that the graphic's own mesh stays in its local space and untinted.
      vertices.assign(part.vertices.begin(), part.vertices.end());
      for (Vertex2D& vertex : vertices) {
        // With axes (2, 0) and (0, 2) and origin (100, 50), the vertex (3, 4) lands on (106, 58).
        vertex.position = origin + right * vertex.position.x + up * vertex.position.y;
        vertex.color = Tinted(vertex.color, state.tint);
      }
      Paint paint = part.paint;
      paint.mask = state.mask;
      layer.list.AddQuads(paint, vertices, state.clip);
    }
  }
}

ENGINE_REGISTER(Canvas, type) {
  // Binds the members themselves, so a value written this way does not pass through the setters.
  type.Base<Widget>()
      .Field("mode", &Canvas::mode)
      .Field("camera", &Canvas::camera)
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("receivesPointer", &Canvas::receivesPointer);
}

} // namespace Engine
