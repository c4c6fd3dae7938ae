#pragma once

#include "engine/base/AppStatic.h"
#include "engine/content/Asset.h"

#include <vector>

namespace Engine {

class JsonReader;
struct Geometry;
struct MeshPart;

/// A model of many simple parts, baked into one set of triangles when it is first needed.
class Mesh final : public Asset {
public:
  Mesh();
  explicit Mesh(std::vector<MeshPart> parts);
  ~Mesh() override;

  const std::vector<MeshPart>& Parts() const { return parts; }
  const std::shared_ptr<const Geometry>& Baked() const;

  void OnFieldsChanged() override { baked.reset(); }

  /// How many meshes this application has baked.
  static std::int64_t Bakes() { return *bakes; }

private:
  std::vector<MeshPart> parts;
  mutable std::shared_ptr<const Geometry> baked;
  static inline AppStatic<std::int64_t> bakes;

  ENGINE_TYPE(Mesh);
};

/// A mesh that content writes as a bare list of parts. Copies share it.
struct PartList {
  std::shared_ptr<Mesh> mesh;

  void ReadJson(const JsonReader& reader);
};

} // namespace Engine
