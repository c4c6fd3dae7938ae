// The steps that find their objects by `GUIDTag`. Only content names them.
#include "core/scene/GUIDTag.h"
#include "engine/base/Log.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/InputField.h"
#include "engine/reflect/Register.h"
#include "foundation/objects/DisplayText.h"
#include "tutorial/FTUEStep.h"

using namespace Engine;

namespace Kivo4 {

/// Switches objects in order, and fails at the first that cannot be found.
class SwitchObjectsStep : public FTUEStep {
protected:
  Task<> Switch(std::vector<std::string> guids, bool on) const {
    for (const std::string& guid : guids) {
      const Target target = co_await FindTagged(guid);
      if (!target)
        Fail("no object has the tag " + guid + ".");
      if (on)
        Log::Info("Target is = {}", Nimbrel::DisplayText(target.Get()));
      target->SetActive(on);
    }
  }
};

/// A tag is known only once its object has been active.
class EnableObjectsWithGUID_FTUEStep : public SwitchObjectsStep {
public:
  virtual const std::vector<std::string>& GuidTagsToDisable() const { return guidTagsToEnable; }

private:
  Task<> Run(CancellationToken) override { return Switch(guidTagsToEnable, true); }

  std::vector<std::string> guidTagsToEnable;

  ENGINE_TYPE(EnableObjectsWithGUID_FTUEStep);
};

ENGINE_REGISTER(EnableObjectsWithGUID_FTUEStep, type) {
  type.Base<SwitchObjectsStep>().Field("guidTagsToEnable", &EnableObjectsWithGUID_FTUEStep::guidTagsToEnable);
}

class DisableObjectsWithGUID_FTUEStep : public SwitchObjectsStep {
public:
  virtual const std::vector<std::string>& GuidTagsToDisable() const { return guidTagsToDisable; }

private:
  Task<> Run(CancellationToken) override { return Switch(guidTagsToDisable, false); }

  std::vector<std::string> guidTagsToDisable;

  ENGINE_TYPE(DisableObjectsWithGUID_FTUEStep);
};

ENGINE_REGISTER(DisableObjectsWithGUID_FTUEStep, type) {
  type.Base<SwitchObjectsStep>().Field("guidTagsToDisable", &DisableObjectsWithGUID_FTUEStep::guidTagsToDisable);
}

/// Gives the name field the keyboard and waits for the save button. The name itself is the card's business.
class WorldHubEnterUsername_FTUEStep : public FTUEStep {
  Task<> Run(CancellationToken cancellationToken) override {
    Log::Info("Prompting user to enter their name");
    const Target field = GUIDTag::Find(userNameField);
    const Target save = GUIDTag::Find(userNameSave);
    field->GetComponent<InputField>()->Focus();
    // The card's own close button lies within the hole.
    co_await WaitForClick(
        save->GetComponent<Button>(), [save] { return save->ActiveInHierarchy(); }, cancellationToken);
  }

  std::string userNameField;
  std::string userNameSave;

  ENGINE_TYPE(WorldHubEnterUsername_FTUEStep);
};

ENGINE_REGISTER(WorldHubEnterUsername_FTUEStep, type) {
  type.Base<FTUEStep>()
      .Field("userNameField", &WorldHubEnterUsername_FTUEStep::userNameField)
      .Field("userNameSave", &WorldHubEnterUsername_FTUEStep::userNameSave);
}

} // namespace Kivo4
