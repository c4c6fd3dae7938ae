#pragma once

#include "engine/base/Math.h"
#include "engine/reflect/Record.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Mesh;

/// One line of a hand-written model. docs/rendering.md explains each field.
struct MeshPart {
  // The shape. Solids are given by the size of their bounding box, and are centred.
  std::optional<Vec3> box, sphere, dome, capsule, cylinder, cone, torus, roof, star;
  std::optional<Vec2> plane, disc, shadow;
  std::vector<Vec2> lathe, extrude, patch;
  std::vector<Vec3> tube;
  std::vector<MeshPart> parts;
  std::shared_ptr<Mesh> mesh;

  // Its details.
  std::optional<float> round;
  float depth = 0.2f;
  float radius = 0.05f;
  std::optional<float> endRadius;
  float arc = 360;
  int sides = 0;
  std::optional<bool> smooth;
  bool flat = false;
  float taper = 1;
  float bend = 0;
  float lumps = 0;

  // Its look. What a part leaves open it takes from the group around it.
  std::optional<Color> color, topColor;
  std::vector<Color> colors;
  std::optional<float> glow, gloss;

  // Its place, and its copies.
  Vec3 position;
  Vec3 rotation;
  Vec3 scale{1};
  int repeat = 1;
  Vec3 step;
  int ring = 1;
  Vec3 ringTurn{0, 360, 0};
  std::vector<Vec3> places;
  float vary = 0;
  std::string mirror;

  /// Refuses a part that has not exactly one shape.
  void ReadJson(const JsonReader& reader);

  ENGINE_RECORD(box, sphere, dome, capsule, cylinder, cone, torus, roof, star, plane, disc, shadow, lathe, extrude,
                patch, tube, parts, mesh, round, depth, radius, endRadius, arc, sides, smooth, flat, taper, bend, lumps,
                color, topColor, colors, glow, gloss, position, rotation, scale, repeat, step, ring, ringTurn, places,
                vary, mirror);
};

} // namespace Engine
