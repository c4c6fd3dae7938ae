/*
 * Shows the session's lives as a row of beans, and one large bean on the final score screen. The
 * first spawn event of a session builds the row; later ones only match it to the session's lives.
 * The bean at an index stands while that index is below beanLivesLeft, so lives are lost from the
 * end of the row and won back in reverse. Beans load asynchronously, so DestroyBeans cancels
 * spawning before it releases what is there.
 */
#include "screens/hub/showcases/BeanMinigameShowcase.h"

#include "backend/models/BackendKeys.h"
#include "core/content/Kivo4Addressables.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Register.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "events/EventManager.h"
#include "events/MinigameEvents.h"
#include "framework/services/Service.h"
#include "minigames/round/BeanPowerEffectSystem.h"
#include "minigames/session/MinigameService.h"
#include "player/CollectablesService.h"

using namespace Engine;
using namespace Kivo4::Events;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {
namespace {

/// The simulator plays with 999 lives.
constexpr int LongestRow = 10;

AppStatic<Ref<BeanMinigameShowcase>> instance;

/// Throws, leaving nothing behind, if `token` is cancelled meanwhile.
Task<Ref<GameObject>> SpawnEquippedBean(Ref<GameObject> parent, CancellationToken token) {
  const auto item = Service::Get<CollectablesService>()->GetBeanCatalogItem();
  // Without an equipped item the default bean's name is used, so there is always a name to load.
  const std::string name = item ? item->DisplayName() : DefaultPlayerValues::DefaultBeanName;
  const Ref<GameObject> bean = co_await Core::Kivo4Addressables::InstantiateAsync("CH_" + name + "_01", parent);
  // The bean has been created by now and nobody else holds it, so it has to be released before the
  // throw.
  if (token.IsCancelled())
    Core::Kivo4Addressables::ReleaseInstance(bean);
  token.ThrowIfCancelled();
  co_return bean;
}

} // namespace

ENGINE_REGISTER(BeanMinigameShowcase, type) {
  using Self = BeanMinigameShowcase;
  type.Base<Component>()
      .Field("beanLifeContrainer", &Self::beanLifeContrainer)
      .Field("finalScoreScreenContrainer", &Self::finalScoreScreenContrainer)
      .Field("beanParentObject", &Self::beanParentObject)
      .Field("beanLifeVerticalPos", &Self::beanLifeVerticalPos)
      .Field("beanWidth", &Self::beanWidth)
      .Field("arrowPropObject", &Self::arrowPropObject)
      .Field("tombStonePropObject", &Self::tombStonePropObject)
      .Field("boulderPropObject", &Self::boulderPropObject)
      .Field("beanLifeAnimatorController", &Self::beanLifeAnimatorController)
      .Field("BeanLifeCamera", &Self::BeanLifeCamera)
      .Field("finalScoreScreenBeanAnimatorController", &Self::finalScoreScreenBeanAnimatorController)
      .Field("finalScoreScreenParentPhone", &Self::finalScoreScreenParentPhone)
      .Field("finalScoreScreenParentTablet", &Self::finalScoreScreenParentTablet)
      .Field("FinalScoreScreenCamera", &Self::FinalScoreScreenCamera);
}

Ref<BeanMinigameShowcase> BeanMinigameShowcase::Instance() {
  return *instance;
}

bool BeanMinigameShowcase::IsTablet() {
  // The diagonal in inches decides: 2048 by 1536 pixels at 264 dpi is 2560 / 264, about 9.7, and
  // passes, while 1920 by 1080 at 420 dpi is about 5.2 and does not. An iPhone is refused whatever
  // its size.
  return std::max(Screen::Width(), Screen::Height()) >= 800 && Platform::IsMobile() &&
         !Platform::DeviceModel().starts_with("iPhone") && glm::length(Screen::Size() / Screen::Dpi()) >= 6;
}

void BeanMinigameShowcase::OnCreate() {
  *instance = this;
}

void BeanMinigameShowcase::OnStart() {
  EventManager::Listen<SpawnBeanLivesEvent>(Action{this, &BeanMinigameShowcase::OnMinigameScene});
  EventManager::Listen<MinigameFinalScoreScreenPresentedEvent>(
      Action{this, &BeanMinigameShowcase::SpawnFinalScoreBean});
  EventManager::Listen<MinigameSessionEndedEvent>(Action{this, &BeanMinigameShowcase::OnSessionEnded});
  finalScoreScreenContrainer->SetActive(false);
}

// The row of lives

Task<> BeanMinigameShowcase::OnMinigameScene() {
  // The flag is set before the first wait, so an event that arrives during loading matches the
  // beans made so far and does not start a second row.
  if (std::exchange(hasCreatedLivesThisRun, true))
    MatchSessionLives();
  else
    co_await SpawnBeanLives();
}

Task<> BeanMinigameShowcase::SpawnBeanLives() {
  beanLifeContrainer->SetActive(true);
  beanLivesLeft = Service::Get<MinigameService>()->Lives();
  // The number serves twice, as part of the death trigger and, less one, as index into the three
  // props, so it must stay within 1 to 3. A 2 gives the tombstone.
  deathTriggerNum = Random::Range(1, 4);
  Log::Info("The death animation which will be used for this run is: {}", deathTriggerNum);
  const Object prop = std::array{arrowPropObject, tombStonePropObject, boulderPropObject}[deathTriggerNum - 1];

  // One token covers the whole loop. After a cancel the next bean throws, and PositionRow is not
  // reached.
  const CancellationToken token = spawning.Token();
  // Only the row is cut to ten. With 999 lives beanLivesLeft stays 999.
  for (int left = std::min(beanLivesLeft, LongestRow); left > 0; --left) {
    const Object bean = co_await SpawnEquippedBean(beanParentObject, token);
    const Life& life = row.emplace_back(Life{bean, bean->GetComponentInChildren<Animator>(), Instantiate(prop, bean)});
    life.animator->SetController(beanLifeAnimatorController);
    // The row is hidden during every round, and the fallen must stay down.
    for (const Ref<Animator>& animator : bean->GetComponentsInChildren<Animator>(Search::All))
      animator->SetKeepStateWhenDisabled(true);
  }
  PositionRow();
}

void BeanMinigameShowcase::PositionRow() {
  // The row is laid out across the design's 1080 pixels, which stand for the width of the lives camera's picture.
  constexpr float width = 1080;
  constexpr float margins = 800;
  // With 3 lives the step is 280 / 3, about 93, and the beans stand at about 447, 540 and 633.
  // With 10 it is 28, from 414 to 666. Both rows are centred on 540.
  const float step = (width - margins) / static_cast<float>(row.size());
  const auto inView = [this](float x) { return BeanLifeCamera->ViewportToWorldPoint({x / width, 0.5f, 0}); };
  // Beans shrink when a step is narrower than one bean, but are never enlarged.
  const float scale = std::min(1.f, glm::distance(inView(0), inView(step)) / beanWidth);
  const Transform& parent = beanParentObject->GetTransform();
  float x = (step + margins) / 2;
  for (const Life& life : row) {
    // Only x comes from the camera. Height and depth are fixed in the parent's space.
    life.bean->GetTransform().SetLocalPosition({parent.InverseTransformPoint(inView(x)).x, beanLifeVerticalPos, 0});
    life.bean->GetTransform().SetLocalScale(life.bean->GetTransform().LocalScale() * scale);
    x += step;
  }
}

void BeanMinigameShowcase::MatchSessionLives() {
  beanLivesLeft = Service::Get<MinigameService>()->Lives();
  // Only beans that disagree with the count are changed, so none replays its animation. With 3
  // beans up and 2 lives left, just the one at index 2 falls.
  for (int index = 0; index < std::ssize(row); ++index) {
    Life& life = At(row, index);
    if (life.fallen && index < beanLivesLeft)
      Stand(life);
    else if (!life.fallen && index >= beanLivesLeft)
      Fell(life);
  }
}

auto BeanMinigameShowcase::LifeAt(int index) -> Life* {
  // Null is an ordinary answer: with 999 lives and ten beans, the first deaths concern no visible
  // bean.
  return index >= 0 && index < std::ssize(row) ? &At(row, index) : nullptr;
}

void BeanMinigameShowcase::PlayDeathAnimation() {
  // The session keeps a saved life only where it gives second chances, and the row shows what it keeps.
  const bool saved =
      BeanPowerEffectSystem::Instance()->ShouldSaveLife() && Service::Get<MinigameService>()->AllowsSecondChances();
  if (!saved)
    --beanLivesLeft;
  // With 3 lives, a real death lowers the count to 2 and fells the bean at index 2. A saved life
  // leaves the count at 3, and the same bean is struck but gets up again.
  Life* life = LifeAt(saved ? beanLivesLeft - 1 : beanLivesLeft);
  if (!life)
    return;
  if (!saved)
    return Fell(*life);
  Strike(*life);
  StartRoutine(ShakeOff(life->deathProp));
}

void BeanMinigameShowcase::Fell(Life& life) {
  life.fallen = true;
  life.animator->SetTrigger(DeathTrigger());
  Strike(life);
}

void BeanMinigameShowcase::Strike(const Life& life) {
  life.deathProp->SetActive(true);
  for (const Ref<Animator>& animator : life.deathProp->GetComponentsInChildren<Animator>()) {
    animator->SetTrigger(DeathTrigger());
    // The last animator of the prop is the one that AwaitDeathAnimation watches.
    currentDeathAnimator = animator;
  }
}

Routine BeanMinigameShowcase::ShakeOff(Object prop) {
  co_await AwaitDeathAnimation();
  // The row may have been emptied or the bean felled during the wait, so the life is looked up
  // again by its prop. A reference taken before the wait could dangle.
  const auto life = std::ranges::find(row, prop, &Life::deathProp);
  if (life == row.end() || life->fallen)
    co_return;
  ClearProp(*life);
  life->animator->SetTrigger("PlayDance");
}

void BeanMinigameShowcase::ClearProp(const Life& life) {
  for (const Ref<Animator>& animator : life.deathProp->GetComponentsInChildren<Animator>()) {
    animator->SetTrigger("ResetTrigger");
    life.deathProp->SetActive(false);
    animator->ResetTrigger(DeathTrigger());
  }
}

void BeanMinigameShowcase::Stand(Life& life) {
  life.fallen = false;
  ClearProp(life);
  // A death trigger that is still pending would otherwise play after the bean has stood up.
  life.animator->ResetTrigger(DeathTrigger());
  life.animator->SetTrigger("PlayResurrection");
}

Task<> BeanMinigameShowcase::AwaitDeathAnimation() {
  // Ends when the animation has played through or its animator is gone, and after about 4.5
  // seconds at the latest.
  for (float elapsed = 0; elapsed <= 4.5f; elapsed += Time::Delta()) {
    if (!currentDeathAnimator || currentDeathAnimator->CurrentState().normalizedTime >= 1)
      break;
    co_await NextFrame();
  }
}

Task<> BeanMinigameShowcase::BeanLifeReviveAnim() {
  // The old count is the index of the first fallen bean: from 0, bean 0 stands up and the count
  // becomes 1. The count rises even if no bean is shown for it.
  Life* life = LifeAt(beanLivesLeft++);
  if (!life)
    co_return;
  Stand(*life);
  const Ref<Animator> bean = life->animator;
  co_await Delay(0.2);
  Log::Info("Playing dance");
  // The row may be gone by now, so only the bean's own reference is trusted.
  if (bean)
    bean->SetTrigger("PlayDance");
}

// The session's end

Task<> BeanMinigameShowcase::SpawnFinalScoreBean() {
  // Clears the row and replaces the cancellation source, so the token taken below is a fresh one.
  DestroyBeans();
  finalScoreScreenContrainer->SetActive(true);
  finalScoreScreenBean = co_await SpawnEquippedBean(
      IsTablet() ? finalScoreScreenParentTablet : finalScoreScreenParentPhone, spawning.Token());
  finalScoreScreenBean->GetTransform().SetLocalPosition(Vec3(0));
  finalScoreScreenBean->GetTransform().SetLocalScale(Vec3(2));
  const auto animator = finalScoreScreenBean->GetComponentInChildren<Animator>();
  animator->SetController(finalScoreScreenBeanAnimatorController);
  animator->SetTrigger("PlayVictory");
}

void BeanMinigameShowcase::OnSessionEnded() {
  deathTriggerNum = beanLivesLeft = -1;
  // Lets the next session's first spawn event build a new row.
  hasCreatedLivesThisRun = false;
  currentDeathAnimator = {};
  DestroyBeans();
}

void BeanMinigameShowcase::DestroyBeans() {
  // A new source is put in place before the old one is cancelled, so beans still loading are
  // dropped while later spawns are unaffected.
  std::exchange(spawning, {}).Cancel();
  // The row is emptied before the releases, so nothing can find a released bean in it.
  for (const Life& life : std::exchange(row, {}))
    Core::Kivo4Addressables::ReleaseInstance(life.bean);
  if (finalScoreScreenBean)
    Core::Kivo4Addressables::ReleaseInstance(std::exchange(finalScoreScreenBean, {}));
  BeanLifeCamera->Owner().SetActive(false);
  FinalScoreScreenCamera->Owner().SetActive(false);
}

} // namespace Kivo4
