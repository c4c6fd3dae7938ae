/*
 * Keeps one table for the whole application from id to object, which tags enter when created and
 * leave when destroyed. Find reads that table, while ForceFind walks the tags in the scenes and
 * does not use it.
 */
#include "core/scene/GUIDTag.h"

#include "engine/base/AppStatic.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Scene.h"

using namespace Engine;

namespace Kivo4 {

ENGINE_REGISTER(GUIDTag, type) {
  type.Base<Component>().Field("guid", &GUIDTag::guid);
}

namespace {
AppStatic<std::unordered_map<std::string, Ref<GameObject>>> guidLookup;
}

Ref<GameObject> GUIDTag::Find(const std::string& guid) {
  const auto found = guidLookup->find(guid);
  // Tags without an id enter the table too, under the empty text, so an empty id is refused here.
  return guid.empty() || found == guidLookup->end() ? nullptr : found->second;
}

Ref<GameObject> GUIDTag::ForceFind(const std::string& guid) {
  for (const Ref<GUIDTag>& tag : Scenes::FindAll<GUIDTag>())
    if (tag->guid == guid)
      return &tag->Owner();
  return {};
}

void GUIDTag::OnCreate() {
  // With a duplicate id the first entry stays, as try_emplace does not overwrite.
  guidLookup->try_emplace(guid, &Owner());
}

void GUIDTag::OnDestroy() {
  guidLookup->erase(guid);
}

} // namespace Kivo4
