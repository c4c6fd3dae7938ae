#pragma once

#include "engine/render/Renderer.h"

namespace Engine {

struct Geometry;

/// Draws a round, lit cord through its points.
class LineRenderer final : public Renderer {
public:
  int PositionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int count);
  /// These two throw for a bad index.
  Vec3 GetPosition(int index) const;
  void SetPosition(int index, const Vec3& position);
  bool UsesWorldSpace() const { return useWorldSpace; }

  void Collect(View& view) override;
  void OnFieldsChanged() override { cord.reset(); }

private:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;
  float width = 0.1f;
  /// Curves through the points instead of bending at them.
  bool smooth = false;
  /// 1 ignores the light.
  float glow = 0;
  std::shared_ptr<const Geometry> cord;

  ENGINE_TYPE(LineRenderer);
};

} // namespace Engine
