/*
 * Replaces the placed bean with an instance of the equipped one when the object is created. The
 * search goes from the service to the catalogue item to the model, and a miss at any step leaves
 * the scene untouched.
 */
#include "minigames/behaviours/EquippedBeanStandIn.h"

#include "engine/content/Assets.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "framework/services/Service.h"
#include "player/CollectablesService.h"

using namespace Engine;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {

ENGINE_REGISTER(EquippedBeanStandIn, type) {
  type.Base<Component>();
}

void EquippedBeanStandIn::OnCreate() {
  const auto collectables = Service::TryGet<CollectablesService>();
  const auto item = collectables ? collectables->GetBeanCatalogItem() : nullptr;
  const auto model = item ? Assets::TryLoad<Template>("CH_" + item->DisplayName() + "_01") : nullptr;
  if (!model)
    return;
  GameObject& placed = Owner();
  // Created inactive, so that its name, order and transform are set before it is switched on.
  const Ref<GameObject> bean = Instantiate(model->Root(), placed.Parent(), {.active = false});
  bean->SetName(placed.Name());
  bean->SetSiblingIndex(placed.SiblingIndex());
  const Transform& from = placed.GetTransform();
  Transform& to = bean->GetTransform();
  to.SetLocalPosition(from.LocalPosition());
  to.SetLocalRotation(from.LocalRotation());
  to.SetLocalScale(from.LocalScale());
  // Read now, because the placed object is gone after the next line.
  const bool active = placed.ActiveSelf();
  // This destroys the component as well, so from here on only locals may be used.
  placed.DestroyNow();
  bean->SetActive(active);
}

} // namespace Kivo4
