/*
 * Checks each part as it is read from JSON and bakes the parts into triangles when `Baked` is
 * first asked. The result is kept until `OnFieldsChanged` drops it.
 */
#include "engine/render/Mesh.h"

#include "engine/reflect/Register.h"
#include "engine/render/model/Baking.h"
#include "engine/render/model/MeshPart.h"

namespace Engine {

ENGINE_REGISTER(Mesh, type) {
  type.Base<Asset>().Field("parts", &Mesh::parts);
}

// These stand here because the header only declares `MeshPart`, and its vector needs the whole
// type.
Mesh::Mesh() = default;
Mesh::Mesh(std::vector<MeshPart> parts) : parts(std::move(parts)) {}
Mesh::~Mesh() = default;

// This refers to the cache itself, so a caller that keeps the geometry past a field change must
// copy the pointer.
const std::shared_ptr<const Geometry>& Mesh::Baked() const {
  if (!baked) {
    baked = std::make_shared<Geometry>(Bake(parts));
    ++*bakes;
  }
  return baked;
}

void PartList::ReadJson(const JsonReader& reader) {
  mesh = reader.IsNull() ? nullptr : std::make_shared<Mesh>(reader.As<std::vector<MeshPart>>());
}

void MeshPart::ReadJson(const JsonReader& reader) {
  RecordFields(*this).Read(reader);
  // A list counts once however long it is: a box and a lathe of five points give 2.
  const auto given = [](const auto&... shape) { return (static_cast<bool>(shape) + ...); };
  if (given(box, sphere, dome, capsule, cylinder, cone, torus, roof, star, plane, disc, shadow, lathe.size(),
            extrude.size(), patch.size(), tube.size(), parts.size(), mesh) != 1)
    reader.Fail("a part needs exactly one shape, such as \"box\", \"sphere\" or \"parts\"");
  if (lathe.size() == 1 || tube.size() == 1 ||
      (given(extrude.size(), patch.size()) && extrude.size() + patch.size() < 3))
    reader.Fail("too few points");
  if (mirror.find_first_not_of("xyz") != mirror.npos)
    reader.Fail("\"mirror\" takes the letters x, y and z");
  if (std::min(repeat, ring) < 1 || std::max(repeat, ring) > 200)
    reader.Fail("\"repeat\" and \"ring\" go from 1 to 200");
}

} // namespace Engine
