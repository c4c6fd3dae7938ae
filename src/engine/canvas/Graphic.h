#pragma once

#include "engine/canvas/Widget.h"
#include "engine/render/DrawList.h"

namespace Engine {

/// What a graphic draws, relative to its pivot and in painting order.
struct GraphicMesh {
  struct Part {
    Paint paint;
    /// Four to a quad: bottom-left, top-left, top-right, bottom-right.
    std::vector<Vertex2D> vertices;
  };

  /// The list to which quads of this paint are appended. Good until the next call.
  std::vector<Vertex2D>& Quads(const Paint& paint);
  void AddRect(const Paint& paint, const Rect& rect, const Rect& uv, Color color);
  /// Empties it for a mesh `pixelsPerUnit` and lets go of its pictures, keeping the room of its lists for the next.
  void Clear(float pixelsPerUnit);

  /// How many screen pixels one unit will cover.
  float pixelsPerUnit = 1;
  std::vector<Part> parts;

private:
  /// Lists of parts that went, emptied, for the parts to come.
  std::vector<std::vector<Vertex2D>> room;
};

/// Something that a canvas draws, above its parent and its earlier siblings.
class Graphic : public Widget {
public:
  Color GetColor() const { return color; }
  void SetColor(Color value);
  float Alpha() const { return color.a; }
  void SetAlpha(float value) { SetColor(color.WithAlpha(value)); }

  /// Whether it keeps the pointer from what lies beneath, even when clear. A control that it is part of gets the
  /// pointer either way.
  bool BlocksPointer() const { return blocksPointer; }
  void SetBlocksPointer(bool value) { blocksPointer = value; }

  /// Built anew only after a change.
  const GraphicMesh& Mesh(float pixelsPerUnit);
  /// Drops the mesh and the pictures it holds, to build it again when it is next asked for.
  void LetGoOfMesh();
  /// Its outline for a `Mask`, with `toUnit` taking its local space to the unit square.
  virtual std::optional<AlphaMask> MaskShape(float /*pixelsPerUnit*/) { return {}; }

  void OnFieldsChanged() override;

protected:
  /// Fills `GetRect().PlacedRect()`, in `GetColor()`. Called only when a picture is drawn.
  virtual void BuildMesh(GraphicMesh& mesh) = 0;
  /// It looks different.
  void InvalidateMesh();
  /// It looks different and may prefer another size.
  void InvalidateSize();

  static Mat4 ToUnitSquare(const Rect& area);

  void OnRectChanged() override { InvalidateMesh(); }
  /// What is not shown holds no pictures, so that the atlas may let go of a large one.
  void OnDisable() override;

  Color color;
  bool blocksPointer = true;

private:
  bool CatchesPointer() const override { return blocksPointer; }
  Graphic* AsGraphic() override { return this; }

  /// A graphic that changes is built again into its room.
  GraphicMesh builtMesh;
  bool meshStale = true;

  ENGINE_TYPE(Graphic);
};

} // namespace Engine
