/*
 * Fills one quest card with its title, requirement, picture and reward, and runs the claim of that
 * reward. CreateCard starts the title and background as detached tasks and sets the reward at
 * once. The names of the required bean or environment come from the user's daily quest record, and
 * a missing one is replaced on the card and saved back into that record. EnableClaimButton wires
 * the button to Claim, which ends either in the completed overlay or in an error popup with the
 * card still claimable. The panel can destroy a card while one of its tasks waits, so members are
 * used after such a wait only once IsAlive has been checked.
 */
#include "screens/features/quests/DailyQuestsCardEntryUI.h"

#include "backend/ServerService.h"
#include "core/constants/UIPanelIds.h"
#include "core/settings/WorldSettings.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Text.h"
#include "engine/reflect/Register.h"
#include "engine/render/Sprite.h"
#include "framework/services/Service.h"
#include "player/DailyQuestsService.h"
#include "screens/LoadSprite.h"
#include "ui/labels/UILocLabelBase.h"
#include "ui/localisation/LocManager.h"
#include "ui/panels/UIPanelService.h"

using namespace Engine;
using namespace Nimbrel::Localisation;
using Nimbrel::GameFramework::Service;
using Nimbrel::UIPanels::UIPanelService;

namespace Kivo4 {
namespace {

constexpr const char* FirstEnvironment = "Grassy Forest";

/// "IcecapMountain" for both "Icecap Mountain" and "E_IcecapMountain".
std::string BareName(const std::string& environment) {
  return Replace(environment.starts_with("E_") ? environment.substr(2) : environment, " ", "");
}

/// The record holds the name as the player reads it ("Blunk World"), the table the environment's own id
/// ("E_Blunkworld"), which may differ from it in case.
std::string Translated(const std::string& environment) {
  // "Blunk World" becomes "E_BlunkWorld" here; the loop then swaps in the spelling of a known id
  // that matches apart from case, "E_Blunkworld", because the lookup below is made with exactly
  // this string.
  std::string id = "E_" + BareName(environment);
  if (const auto settings = WorldSettings::Settings())
    for (const auto& known : settings->Environments)
      if (known && EqualsIgnoreCase(known->EnvId, id))
        id = known->EnvId;
  const LocID name(id);
  // Without a row in the table the player sees the name as the record holds it, not the id built
  // above.
  return LocManager::FindRow(name) ? LocManager::GetTextViaLocHashID(name) : environment;
}

std::string PictureSuffix(EDailyQuestID quest, const UserDailyQuestData& record) {
  // Each environment has its own adventure picture: "Sandy Dunes" gives the suffix "SandyDunes".
  // Quests other than these two kinds get no suffix, so their picture depends on the quest alone.
  if (quest == EDailyQuestID::AdventureIn)
    return BareName(record.SpecificEnvironmentAdventureRequired);
  if (quest != EDailyQuestID::PlaceItemIn)
    return "";
  const std::string environment = BareName(record.SpecificEnvironmentBuildRequired);
  return environment == "IcecapMountain" || environment == "SandyDunes" ? environment : FirstEnvironment;
}

/// The claim reloads the records either way, so they tell of a reward that the host paid although its answer was lost.
bool ClaimedInRecord(EDailyQuestID quest) {
  const UserDailyQuestData& record = *ServerService::User()->DailyQuestData();
  // The two lists run in parallel, one slot per quest. Stopping at the shorter one means that with
  // three quests and two flags only slots 0 and 1 are looked at, and the third counts as
  // unclaimed.
  for (std::size_t slot = 0; slot < record.DailyQuests.size() && slot < record.DailyQuestRewardClaimed.size(); ++slot)
    if (record.DailyQuests[slot].QuestId == quest && record.DailyQuestRewardClaimed[slot])
      return true;
  return false;
}

// The member pointer lets one function mend the bean and both environment fields. This is no
// coroutine: the field is written during the call, so readers of the record see the new value
// while the save is still running.
Task<> RepairRecord(std::string UserDailyQuestData::* field, std::string value) {
  (*ServerService::User()->DailyQuestData()).*field = std::move(value);
  return ServerService::User()->SaveAllDataObjectsAsync("saving due to error");
}

} // namespace

// The class never assigns these references itself, and its methods use them without a null check,
// so each must be set before CreateCard is called.
ENGINE_REGISTER(DailyQuestsCardEntryUI, type) {
  type.Base<Component>()
      .Field("questCardTitle", &DailyQuestsCardEntryUI::questCardTitle)
      .Field("questCardSpecificHeading", &DailyQuestsCardEntryUI::questCardSpecificHeading)
      .Field("rewardAmountText", &DailyQuestsCardEntryUI::rewardAmountText)
      .Field("questCardBackgroundImage", &DailyQuestsCardEntryUI::questCardBackgroundImage)
      .Field("questCardBeanImage", &DailyQuestsCardEntryUI::questCardBeanImage)
      .Field("currencyImage", &DailyQuestsCardEntryUI::currencyImage)
      .Field("claimButtonObject", &DailyQuestsCardEntryUI::claimButtonObject)
      .Field("claimButton", &DailyQuestsCardEntryUI::claimButton)
      .Field("completedOverlay", &DailyQuestsCardEntryUI::completedOverlay)
      .Field("bloodSplater", &DailyQuestsCardEntryUI::bloodSplater)
      .Field("rewardContainer", &DailyQuestsCardEntryUI::rewardContainer)
      .Field("coinImage", &DailyQuestsCardEntryUI::coinImage)
      .Field("gemImage", &DailyQuestsCardEntryUI::gemImage);
}

void DailyQuestsCardEntryUI::CreateCard(EDailyQuestID title, EReward rewardType, int rewardAmount) {
  SetQuestCardTitle(title).Detach();
  SetQuestBackground(title).Detach();
  SetReward(rewardType, rewardAmount);
}

Task<> DailyQuestsCardEntryUI::SetQuestCardTitle(EDailyQuestID quest) {
  const std::string name = EnumName(quest);
  // A quest without a row in the table shows its plain enum name, so a new quest has a title
  // before it has a translation.
  if (const LocID title("Quest_" + name); LocManager::FindRow(title))
    questCardTitle->Set(title);
  else
    questCardTitle->SetTextDirectly(name);

  switch (quest) {
  case EDailyQuestID::AdventureWith: return ShowRequiredBean();
  case EDailyQuestID::AdventureIn:
    return ShowRequiredEnvironment(&UserDailyQuestData::SpecificEnvironmentAdventureRequired);
  case EDailyQuestID::PlaceItemIn:
    return ShowRequiredEnvironment(&UserDailyQuestData::SpecificEnvironmentBuildRequired);
  // Other quests need no second line, so the heading is hidden and a finished task is returned for
  // callers that wait.
  default: questCardSpecificHeading->Owner().SetActive(false); return CompletedTask();
  }
}

Task<> DailyQuestsCardEntryUI::ShowRequiredBean() {
  // A copy, since the record may change while the picture loads.
  const std::string bean = ServerService::User()->DailyQuestData()->SpecificBeanRequired;
  questCardSpecificHeading->SetText(bean);
  questCardBeanImage->Owner().SetActive(true);
  if (!bean.empty())
    co_await LoadSpriteInto(questCardBeanImage, bean);
  // The load reports no result, so a sprite in the image is the sign that the bean has a picture.
  // An empty name skips the load and is judged by the same test.
  if (!IsAlive() || questCardBeanImage->GetSprite())
    co_return;

  questCardSpecificHeading->SetText(DefaultPlayerValues::DefaultBeanName);
  co_await LoadSpriteInto(questCardBeanImage, DefaultPlayerValues::DefaultBeanName);
  // The repair uses only the user's record and no member of the card, so it needs no second
  // IsAlive check after the load above.
  co_await RepairRecord(&UserDailyQuestData::SpecificBeanRequired, DefaultPlayerValues::DefaultBeanName);
}

Task<> DailyQuestsCardEntryUI::ShowRequiredEnvironment(std::string UserDailyQuestData::* field) {
  const std::string environment = (*ServerService::User()->DailyQuestData()).*field;
  // The heading is set before the save is started, so the player doesn't wait for the repair to
  // see a name.
  questCardSpecificHeading->SetText(Translated(environment.empty() ? FirstEnvironment : environment));
  if (environment.empty())
    co_await RepairRecord(field, FirstEnvironment);
}

Task<> DailyQuestsCardEntryUI::SetQuestBackground(EDailyQuestID quest) {
  const std::string name = EnumName(quest);
  Log::Info(name);
  return LoadSpriteInto(questCardBackgroundImage,
                        "Img_" + name + PictureSuffix(quest, *ServerService::User()->DailyQuestData()));
}

void DailyQuestsCardEntryUI::SetReward(EReward rewardType, int amount) {
  const bool isCurrency = rewardType == EReward::Coins || rewardType == EReward::Gems;
  // 250 gems show "250" with the gem picture. For a reward that is neither coins nor gems the
  // amount passed in is not used, and the picture is the coin.
  rewardAmountText->SetText(isCurrency ? std::to_string(amount) : "100");
  currencyImage->SetSprite(rewardType == EReward::Gems ? gemImage : coinImage);
}

void DailyQuestsCardEntryUI::EnableClaimButton(EDailyQuestID questName, DailyQuestReward questReward) {
  Log::Info("Enabling claim button ect");
  claimButtonObject->SetActive(true);
  bloodSplater->SetActive(false);
  rewardContainer->SetActive(false);
  const auto claim = [this, questName, questReward] { Claim(questName, questReward).Detach(); };
  // Every call adds one more handler, so call this once per card; a second call would make one
  // press start two claims. The quest and reward are captured by value because the press comes
  // long after this method has returned.
  claimButton->onClick += {this, claim};
}

Task<> DailyQuestsCardEntryUI::Claim(EDailyQuestID quest, DailyQuestReward reward) {
  // One claim at a time, and the card shows it claimed only once the host has said so.
  claimButton->SetInteractable(false);
  const bool claimed = co_await Service::Get<DailyQuestsService>()->ClaimQuestReward(quest, reward);
  // Closing the panel during the claim destroys the card, and from then on no member may be
  // touched.
  if (!IsAlive())
    co_return;
  // Enabled again before the outcome is looked at, because a refused claim must be open to another
  // try. After a success the whole button object is hidden instead.
  claimButton->SetInteractable(true);
  if (claimed || ClaimedInRecord(quest))
    co_return EnableCompletedOverlay();
  Log::Warning("The claim of daily quest {} failed; its card stays claimable", EnumName(quest));
  Service::Get<UIPanelService>()
      ->GetPopup(UIPopupIds::PopupError)
      ->ShowPopup("Popups_Error_Title"_loc, "Quests_ClaimFailed"_loc, {}, /*clearQueue=*/true);
}

// The reward and the splash are left as they are: for a completed quest EnableClaimButton has
// already hidden them.
void DailyQuestsCardEntryUI::EnableCompletedOverlay() {
  claimButtonObject->SetActive(false);
  completedOverlay->SetActive(true);
}

} // namespace Kivo4
