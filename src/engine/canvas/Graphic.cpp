#include "engine/canvas/Graphic.h"

#include "engine/reflect/Register.h"

namespace Engine {

std::vector<Vertex2D>& GraphicMesh::Quads(const Paint& paint) {
  if (parts.empty() || parts.back().paint != paint) {
    parts.push_back({paint});
    // Room to keep its lists in when it is emptied, made with them rather than at its first change.
    room.reserve(parts.capacity());
    if (!room.empty()) {
      parts.back().vertices = std::move(room.back());
      room.pop_back();
    }
  }
  return parts.back().vertices;
}

void GraphicMesh::Clear(float newPixelsPerUnit) {
  pixelsPerUnit = newPixelsPerUnit;
  for (Part& part : parts) {
    part.vertices.clear();
    room.push_back(std::move(part.vertices));
  }
  parts.clear();
}

void GraphicMesh::AddRect(const Paint& paint, const Rect& rect, const Rect& uv, Color color) {
  if (rect.IsEmpty())
    return;
  std::vector<Vertex2D>& vertices = Quads(paint);
  for (const Vec2& corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)})
    vertices.push_back({rect.Min() + rect.Size() * corner, uv.Min() + uv.Size() * corner, Color32::From(color)});
}

void Graphic::SetColor(Color value) {
  if (std::exchange(color, value) != value)
    InvalidateMesh();
}

const GraphicMesh& Graphic::Mesh(float pixelsPerUnit) {
  // A picture on a retired page is taken again, so that the page can go.
  const auto retired = [](const GraphicMesh::Part& part) { return part.paint.Retired(); };
  if (meshStale || builtMesh.pixelsPerUnit != pixelsPerUnit || std::ranges::any_of(builtMesh.parts, retired)) {
    // The old mesh's pictures are held until the new one has taken its share of them, and it is built again into the
    // room of its lists. The room of the holding is kept on this thread, for a graphic built from within another's.
    thread_local std::vector<Paint> held;
    const auto from = static_cast<std::ptrdiff_t>(held.size());
    for (const GraphicMesh::Part& part : builtMesh.parts)
      held.push_back(part.paint);
    builtMesh.Clear(pixelsPerUnit);
    BuildMesh(builtMesh);
    held.erase(held.begin() + from, held.end());
    meshStale = false;
  }
  return builtMesh;
}

void Graphic::LetGoOfMesh() {
  builtMesh = {};
  meshStale = true;
}

void Graphic::OnDisable() {
  Widget::OnDisable();
  LetGoOfMesh();
}

void Graphic::OnFieldsChanged() {
  InvalidateSize();
}

void Graphic::InvalidateMesh() {
  meshStale = true;
  if (HasRect())
    GetRect().InvalidateDrawing();
}

void Graphic::InvalidateSize() {
  InvalidateMesh();
  if (HasRect())
    GetRect().InvalidateLayout();
}

Mat4 Graphic::ToUnitSquare(const Rect& area) {
  return glm::translate(glm::scale(Mat4(1), Vec3(1.f / area.Size(), 1)), Vec3(-area.Min(), 0));
}

ENGINE_REGISTER(Graphic, type) {
  type.Base<Widget>()
      .Field("color", &Graphic::color)
      .Field("blocksPointer", &Graphic::blocksPointer)
      .Property("alpha", &Graphic::Alpha, &Graphic::SetAlpha);
}

} // namespace Engine
