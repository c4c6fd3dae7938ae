/*
 * Drives the panel of a limited-time event from two sources: LTEService for the event and its
 * state, and the user's core data for the score and the claim. OnTurnOn dresses the panel through
 * PrepareEvent and switches on updateEventTimer; from then until the panel is hidden, OnUpdate
 * refreshes the clock and the reward state frame by frame. Progress and colours are set only when
 * SetupPanelVisuals runs. Slow work such as loading the background, starting a session or granting
 * the prize runs through UnderOverlay, which covers the panel meanwhile.
 */
#include "screens/features/events/PNL_Events.h"

#include "backend/ServerService.h"
#include "core/GameLogger.h"
#include "core/scene/PlatformSpecificControls.h"
#include "engine/base/Log.h"
#include "engine/base/Numbers.h"
#include "engine/base/Strings.h"
#include "engine/canvas/Button.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/Slider.h"
#include "engine/reflect/Register.h"
#include "events/AnalyticsEvents.h"
#include "events/EventManager.h"
#include "events/MinigameEvents.h"
#include "framework/services/Service.h"
#include "minigames/session/MinigameService.h"
#include "player/LTEService.h"
#include "screens/LoadSprite.h"
#include "screens/features/leaderboards/LeaderboardUI.h"
#include "ui/labels/UILocLabelBase.h"
#include "ui/localisation/LocManager.h"

using namespace Engine;
using namespace Kivo4::Analytics;
using namespace Kivo4::Events;
using namespace Nimbrel::Localisation;
using Nimbrel::Events::EventManager;
using Nimbrel::GameFramework::Service;

namespace Kivo4 {
namespace {

constexpr std::string_view LogPrefix = "[PNL_Events]";
constexpr Color DefaultBackGroundColor{1, 233 / 255.f, 198 / 255.f, 1};

std::shared_ptr<LimitedTimeEventSettings> CurrentEvent() {
  return Service::Get<LTEService>()->LTE();
}

// False without an event; a score equal to the goal already counts.
bool GoalIsReached() {
  const auto event = CurrentEvent();
  return event && ServerService::User()->CoreData()->TotalLTEScore >= event->ScoreNeeded;
}

bool PrizeIsWaiting() {
  return GoalIsReached() && !ServerService::User()->CoreData()->LTEBaseRewardClaimed;
}

// Falls from 1 at the start to 0 at the end: with 4 days left of a 10-day event it is 0.4. The
// event must have a length above zero.
float ShareOfTimeLeft(const LimitedTimeEventSettings& event) {
  const DateTime end = event.EndDateTimeUTC.GetAsSystemDateTime();
  const TimeSpan length = end - event.StartDateTimeUTC.GetAsSystemDateTime();
  return static_cast<float>((end - DateTime::UtcNow()).TotalSeconds() / length.TotalSeconds());
}

// Takes the first reward of that kind and does not add up several; a kind that is not listed gives
// 0.
int AmountOf(const std::vector<Reward>& rewards, EReward kind) {
  const auto found = std::ranges::find(rewards, kind, &Reward::RewardType);
  return found == rewards.end() ? 0 : found->Amount;
}

// Expects the digits without their "0x". The length is checked first, so a short form such as
// "FFF" is refused with an exception that TranslateStringToColor turns into white.
Color ParseHexColor(const std::string& digits) {
  const auto color = digits.size() == 6 || digits.size() == 8 ? Color::Parse("#" + digits) : std::nullopt;
  if (!color)
    throw FormatException("It needs three or four pairs of hexadecimal digits.");
  return *color;
}

// Alpha is 1 when only three parts are given: "1_0.5_0" is an opaque orange. A wrong number of
// parts gives white here without an exception, so no error is logged.
Color ParseFractionColor(const std::string& text) {
  const std::vector<std::string> parts = Split(text, '_');
  if (parts.size() != 3 && parts.size() != 4)
    return Color::White();
  return {ParseFloat(parts[0]), ParseFloat(parts[1]), ParseFloat(parts[2]),
          parts.size() == 4 ? ParseFloat(parts[3]) : 1};
}

} // namespace

ENGINE_REGISTER(PNL_Events, type) {
  type.Base<UIPanel>()
      .Field("exitButton", &PNL_Events::exitButton)
      .Field("existingEventUI", &PNL_Events::existingEventUI)
      .Field("leaderboard", &PNL_Events::leaderboard)
      .Field("playButton", &PNL_Events::playButton)
      .Field("leaderboardButton", &PNL_Events::leaderboardButton)
      .Field("prizeButton", &PNL_Events::prizeButton)
      .Field("prizeButtonOverlay", &PNL_Events::prizeButtonOverlay)
      .Field("playButtonOverlay", &PNL_Events::playButtonOverlay)
      .Field("playButtonLabel", &PNL_Events::playButtonLabel)
      .Field("titleLabel", &PNL_Events::titleLabel)
      .Field("descriptionLabel", &PNL_Events::descriptionLabel)
      .Field("timerLabel", &PNL_Events::timerLabel)
      .Field("timerTitle", &PNL_Events::timerTitle)
      .Field("scoreLabel", &PNL_Events::scoreLabel)
      .Field("progressSlider", &PNL_Events::progressSlider)
      .Field("loadingOverlay", &PNL_Events::loadingOverlay)
      .Field("prizeReady", &PNL_Events::prizeReady)
      .Field("prizeReadyOverlay", &PNL_Events::prizeReadyOverlay)
      .Field("prizeNotReady", &PNL_Events::prizeNotReady)
      .Field("prizeNotReadyOverlay", &PNL_Events::prizeNotReadyOverlay)
      .Field("BannerBloodObjects", &PNL_Events::BannerBloodObjects)
      .Field("percentageCircle", &PNL_Events::percentageCircle)
      .Field("BackgroundSprite", &PNL_Events::BackgroundSprite)
      .Field("MainBannerColor", &PNL_Events::MainBannerColor)
      .Field("LeftBannerColor", &PNL_Events::LeftBannerColor)
      .Field("RightBannerColor", &PNL_Events::RightBannerColor)
      .Field("TimerBackdropColor", &PNL_Events::TimerBackdropColor)
      .Field("RewardSprite", &PNL_Events::RewardSprite)
      .Field("RewardSpriteOverlay", &PNL_Events::RewardSpriteOverlay)
      .Method("UI_PlayButtonPressed", &PNL_Events::UI_PlayButtonPressed)
      .Method("UI_LeaderboardButtonPressed", &PNL_Events::UI_LeaderboardButtonPressed)
      .Method("UI_PrizeClaimedButtonPressed", &PNL_Events::UI_PrizeClaimedButtonPressed)
      .Method("UI_CloseEventPanel", &PNL_Events::UI_CloseEventPanel);
}

ENGINE_REGISTER(PNL_LimitedTimeEvent, type) {
  type.Base<UIPanel>();
}

void PNL_Events::OnInit() {
  leaderboard->Hide();
  if (const auto events = Service::Get<LTEService>(); events && events->LTEExists())
    PrepareEvent();
  EventManager::Listen<LTERoundEndedEvent>({this, &PNL_Events::OnRoundEnded});
}

void PNL_Events::OnRoundEnded(const LTERoundEndedEvent& ended) {
  // It stands in until the back end's total comes.
  ServerService::User()->CoreData()->TotalLTEScore = ended.TotalPointToFake;
}

void PNL_Events::OnTurnOn() {
  leaderboard->Hide();
  updateEventTimer = true;
  existingEventUI->SetActive(true);
  Log::Info("{} Setting up panel.", LogPrefix);
  // Another event may have begun since start-up, and the last one's progress does not count for it.
  Service::Get<LTEService>()->ShouldResetLTEData().Detach();
  PrepareEvent();
  TogglePrizeButtonInteractable();
  EventManager::Fire(this, AnalyticsUiPanelOpenedEvent{Name()});
}

// Neither task is awaited, so this returns while the download and the dressing may still be under
// way. Without an event only the empty look is set.
void PNL_Events::PrepareEvent() {
  if (const auto event = CurrentEvent())
    Service::Get<MinigameService>()->DownloadSpecificPlaylist(event->PlaylistId).Detach();
  SetupPanelVisuals().Detach();
}

Task<> PNL_Events::UnderOverlay(Task<> work) {
  loadingOverlay->SetActive(true);
  // Settled waits for the end of the work without passing on its failure, so the overlay comes off
  // in either case; the second await then hands that failure to the caller.
  co_await work.Settled();
  // The panel may have been destroyed during the wait, and its fields must not be touched then.
  if (IsAlive())
    loadingOverlay->SetActive(false);
  co_await work;
}

// Looks

Task<> PNL_Events::SetupPanelVisuals() {
  if (const auto event = CurrentEvent()) {
    ShowProgress(*event);
    co_await UnderOverlay(ShowColors(event));
  } else {
    Log::Info("{} LTEservice != null: True", LogPrefix);
    Log::Info("{} LTEService.LTEExists: False", LogPrefix);
    scoreLabel->SetTextDirectly("");
    progressSlider->SetValue(0);
  }
  SetRewardState();
}

void PNL_Events::ShowProgress(const LimitedTimeEventSettings& event) {
  const int score = ServerService::User()->CoreData()->TotalLTEScore;
  Log::Info("{} Setting the descripting and progress of LTE.", LogPrefix);
  Log::Info("{} Users score is: {}", LogPrefix, score);

  titleLabel->Set(LocManager::GetLocIdWithIdAsString(event.EventNameLocId));
  descriptionLabel->Set(LocManager::GetLocIdWithIdAsString(event.EventDescLocId), {std::to_string(event.ScoreNeeded)});
  descriptionLabel->SetTextColour(TranslateStringToColor(event.DescriptionTextRGBAValues));
  // With a goal of 1000, a score of 250 is written as "250 / 1000", and from 1000 on the completed
  // text takes its place.
  if (score < event.ScoreNeeded)
    scoreLabel->SetTextDirectly(fmt::format("{} / {}", score, event.ScoreNeeded));
  else
    scoreLabel->Set("Events_Complete"_loc);
  scoreLabel->SetTextColour(TranslateStringToColor(event.ScoreLabelRGBAValues));

  progressSlider->SetMinValue(0);
  progressSlider->SetMaxValue(static_cast<float>(event.ScoreNeeded));
  progressSlider->SetValue(static_cast<float>(score));
}

// The event is held by value, which keeps it alive while the sprite loads, even if the service
// moves on to another.
Task<> PNL_Events::ShowColors(std::shared_ptr<LimitedTimeEventSettings> event) {
  MainBannerColor->SetColor(TranslateStringToColor(event->BannerMainRGBAValues));
  for (const Ref<Image>& side : {LeftBannerColor, RightBannerColor})
    side->SetColor(TranslateStringToColor(event->BannerSideRGBAValues));
  TimerBackdropColor->SetColor(TranslateStringToColor(event->TimerBackdropRGBAValues));
  BannerBloodObjects->SetActive(event->ShowBloodOnBanner);

  if (IsBlank(event->BackgroundSpriteAddressableID)) {
    BackgroundSprite->SetSprite(nullptr);
    BackgroundSprite->SetColor(DefaultBackGroundColor);
  } else {
    co_await LoadSpriteInto(BackgroundSprite, event->BackgroundSpriteAddressableID);
    // White leaves the sprite untinted; without it the default colour of an earlier event with no
    // sprite would stay on.
    BackgroundSprite->SetColor(Color::White());
  }
}

Color PNL_Events::TranslateStringToColor(const std::string& text) {
  Log::Info("{} Translating {} to colour.", LogPrefix, text);
  try {
    return text.starts_with("0x") ? ParseHexColor(text.substr(2)) : ParseFractionColor(text);
  } catch (const FormatException& failure) {
    Log::Error("{} Failed to translate {} to color: {}", LogPrefix, text, failure.what());
    return Color::White();
  }
}

// The clock

void PNL_Events::OnUpdate() {
  if (PlatformSpecificControls::AndroidBackButtonPressed(*this))
    return UI_CloseEventPanel();
  if (!updateEventTimer)
    return;

  const ELimitedTimeEventState state = Service::Get<LTEService>()->GetEventState();
  SetTimerLabel(state);
  // This relies on a playable state implying a current event, as the pointer is used unchecked.
  if (state == ELimitedTimeEventState::Playable)
    percentageCircle->SetFillAmount(ShareOfTimeLeft(*CurrentEvent()));
  else if (state == ELimitedTimeEventState::ComingSoon)
    percentageCircle->SetFillAmount(1);
  else
    ShowNoEvent();
  leaderboardButton->SetInteractable(state != ELimitedTimeEventState::ComingSoon);
  // Repeated here so that a goal reached or a prize claimed while the panel is open swaps the
  // buttons without a separate signal.
  SetRewardState();
}

// Serves any state other than playable and coming soon, so an expired event gives up its title and
// description too.
void PNL_Events::ShowNoEvent() {
  timerTitle->SetTextDirectly("Null");
  timerLabel->SetTextDirectly("");
  titleLabel->Set(noLTETitle);
  descriptionLabel->Set(noLTEDescription);
}

// Counts down to the end while the event runs and to the start while it is still to come; in other
// states the backdrop is hidden and the texts stay as they are.
void PNL_Events::SetTimerLabel(ELimitedTimeEventState state) {
  const bool running = state == ELimitedTimeEventState::Playable;
  const bool counting = running || state == ELimitedTimeEventState::ComingSoon;
  TimerBackdropColor->Owner().SetActive(counting);
  if (!counting)
    return;
  const auto event = CurrentEvent();
  const TimeSpan left =
      (running ? event->EndDateTimeUTC : event->StartDateTimeUTC).GetAsSystemDateTime() - DateTime::UtcNow();
  timerTitle->Set(running ? "Events_EndsIn"_loc : "Events_StartsIn"_loc);
  // With 1 day, 2 hours and 5 minutes left, the three numbers go into the localised text; below a
  // full day the label reads like "5h 3m 20s" and shows the seconds as well.
  if (left.Days() > 0)
    timerLabel->Set(daysLeft.SetSubstitutions(left.Days(), left.Hours(), left.Minutes()));
  else
    timerLabel->SetTextDirectly(fmt::format("{}h {}m {}s", left.Hours(), left.Minutes(), left.Seconds()));
}

// Playing

Ref<GameObject> PNL_Events::GetPlayButton(bool shouldShow) {
  // This holds only until the next SetRewardState, which hides the button again while a prize
  // waits.
  if (shouldShow)
    playButton->Owner().SetActive(true);
  return &playButton->Owner();
}

// A playable event starts a session, an expired one leaves the press without effect, and any other
// state hides existingEventUI until OnTurnOn shows it again.
Task<> PNL_Events::UI_PlayButtonPressed() {
  const ELimitedTimeEventState state = Service::Get<LTEService>()->GetEventState();
  if (state == ELimitedTimeEventState::Playable)
    co_await UnderOverlay(StartSession());
  else if (state != ELimitedTimeEventState::Expired)
    existingEventUI->SetActive(false);
}

Task<> PNL_Events::StartSession() {
  const auto event = CurrentEvent();
  const auto playlist = Service::Get<LTEService>()->GetEventPlaylist();
  if (!playlist)
    co_return GameLogger::Log("No playlists found in Server Settings.", Severity::Error);

  const auto minigames = Service::Get<MinigameService>();
  // PrepareEvent began this download without waiting for it; the session must not start before it
  // is done.
  co_await minigames->DownloadSpecificPlaylist(playlist->PlaylistId);
  // The player may have backed out meanwhile.
  if (!updateEventTimer)
    co_return;
  minigames->StartMinigamesSession(playlist, EPlaylistModes::LTE, /*randomise=*/true);
  if (!minigames->MinigamesSessionRunning())
    co_return;
  // A total of 0 marks a player without points in this event, so the start is reported only until
  // the first points are scored.
  if (ServerService::User()->CoreData()->TotalLTEScore == 0) {
    Log::Info("{} Firing the limitedTimeEventStartEvent.", LogPrefix);
    EventManager::Fire(this, AnalyticsLimitedTimeEventStartedEvent{event->EventNameLocId});
  }
  UI_ClosePopup_Confirm();
}

Task<> PNL_Events::UI_LeaderboardButtonPressed() {
  return leaderboard->Show();
}

void PNL_Events::UI_CloseEventPanel() {
  Log::Info("{} Closing panel.", LogPrefix);
  UI_ClosePopup_Confirm();
}

// The prize

void PNL_Events::SetRewardState() {
  // One value decides the whole layout: while a prize waits, its button replaces the play button,
  // so neither needs its overlay.
  const bool waiting = PrizeIsWaiting();
  playButton->Owner().SetActive(!waiting);
  playButton->SetInteractable(!waiting);
  playButtonOverlay->SetActive(false);
  prizeButton->Owner().SetActive(waiting);
  prizeButton->SetInteractable(waiting);
  prizeButtonOverlay->SetActive(false);

  prizeReady->SetActive(waiting);
  prizeNotReady->SetActive(!waiting);
  // Goal reached and nothing waiting means the prize was claimed. At 1000 of 1000 points the marks
  // are off before the claim and on after it; below the goal they are off.
  for (const Ref<GameObject>& claimedMark : {prizeReadyOverlay, prizeNotReadyOverlay})
    claimedMark->SetActive(GoalIsReached() && !waiting);
}

void PNL_Events::TogglePrizeButtonInteractable() {
  SetPrizeButtonEnabled(PrizeIsWaiting());
}

void PNL_Events::TogglePrizeButtonInstant(bool setEnabled) {
  Log::Info("{} Setting the prize state {} instant.", LogPrefix, setEnabled ? "to active" : "disabled");
  SetPrizeButtonEnabled(setEnabled);
}

void PNL_Events::SetPrizeButtonEnabled(bool enable) {
  prizeButton->SetInteractable(enable);
  prizeButtonOverlay->SetActive(!enable);
}

Task<> PNL_Events::UI_PrizeClaimedButtonPressed() {
  const auto event = CurrentEvent();
  if (!event)
    co_return;
  TogglePrizeButtonInstant(false);
  // The amounts serve the log and the analytics event only; what the player receives is up to
  // LTEService.
  const int coins = AmountOf(event->Reward, EReward::Coins);
  const int gems = AmountOf(event->Reward, EReward::Gems);
  Log::Info("{} Firing the limitedTimeEventRewardEvent. CoinAmount = {}, GemAmount = {}", LogPrefix, coins, gems);
  EventManager::Fire(this, AnalyticsLimitedTimeEventRewardEvent{coins, gems, event->EventNameLocId});
  co_await TryGrantRewards();
}

Task<> PNL_Events::TryGrantRewards() {
  return UnderOverlay(Service::Get<LTEService>()->GrantPlayerLTEBaseReward());
}

} // namespace Kivo4
