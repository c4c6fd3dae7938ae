// What a frame costs when nothing on screen has changed.
#include "core/DifficultyScalingCalculator.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/canvas/Mask.h"
#include "engine/canvas/Text.h"
#include "engine/content/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/View.h"
#include "engine/scene/Application.h"
#include "engine/scene/Cloner.h"
#include "engine/scene/Transform.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/tween/Tween.h"
#include "framework/services/Service.h"
#include "minigames/components/movement/TransformHandler.h"
#include "minigames/round/FSM_Minigame.h"
#include "minigames/session/MinigameService.h"
#include "support/Game.h"
#include "ui/labels/UILocLabelBase.h"

#include <gtest/gtest.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <dlfcn.h>
#include <sanitizer/allocator_interface.h>
#include <sanitizer/asan_interface.h>
#define KIVO4_COUNTS_ALLOCATIONS 1
#endif
#endif

using Testing::Game;

namespace {

/// Once pictures are drawn, letters are made ahead for screens to come, and put on their page frame by frame.
void DrawUntilTheLettersAreMadeAhead(Testing::Driver& game) {
  game.WaitUntil(
      [] {
        Engine::App().Get<Engine::Graphics>().DrawNow();
        return Engine::App().Get<Engine::GlyphAtlas>().AllMadeAhead();
      },
      "the letters made ahead");
}

/// A camera that looks at the origin of a small screen and keeps what it sees, as a round's does.
void SpawnCamera(Testing::Driver& driver) {
  driver.Spawn(R"({"position": [0, 0, -10], "Camera": {"orthographic": true, "clear": "Color"}})");
}

/// A session of the one round `id` from the title, until that round is in play.
void PlayRound(Game& game, const std::string& id) {
  using namespace Kivo4;
  game.host->PrepareNextAccount({});
  game.StartAtTitle();
  DrawUntilTheLettersAreMadeAhead(game);
  const auto session = Nimbrel::GameFramework::Service::Get<MinigameService>();
  game.Await(session->GetMinigameDataById(id));
  session->StartMinigamesSession(std::make_shared<MGPlaylistSettings>(MGPlaylistSettings{"Still", {id}}),
                                 EPlaylistModes::Default, false);
  game.WaitUntil([] { return FSM_Minigame::IsInState(RoundState::Play); }, "play");
}

#ifdef KIVO4_COUNTS_ALLOCATIONS
/// The same, until its HUD has come in and has been drawn.
Engine::Graphics& PlayRoundDrawn(Game& game, const std::string& id) {
  PlayRound(game, id);
  Engine::Graphics& graphics = Engine::App().Get<Engine::Graphics>();
  for (int warming = 0; warming < 15; ++warming) {
    game.RunFrames(1);
    graphics.DrawNow();
  }
  return graphics;
}

thread_local bool counting = false;
thread_local long allocations = 0, byTheDriver = 0, byThePhysics = 0;

/// The library whose code asked for it, or nothing when that is not known.
std::string_view MakerOf(const volatile void* memory) {
  std::array<void*, 2> frames{};
  int thread = 0;
  Dl_info caller{};
  if (__asan_get_alloc_stack(const_cast<void*>(memory), frames.data(), frames.size(), &thread) < frames.size() ||
      dladdr(frames[1], &caller) == 0 || !caller.dli_fname)
    return {};
  return caller.dli_fname;
}

/// Whether the graphics driver made it, for its own work on what it was asked to draw and copy.
bool MadeByTheDriver(std::string_view module) {
  return module.find("_dri.so") != module.npos || module.find("libgallium") != module.npos ||
         module.find("libLLVM") != module.npos;
}

/// Whether the physics library made it, for its own lists and trees as its world first holds a body.
bool MadeByThePhysics(std::string_view module) {
  return module.find("libBullet") != module.npos || module.find("libLinearMath") != module.npos;
}

void Counted(const volatile void* memory, size_t) {
  if (!counting)
    return;
  ++allocations;
  const std::string_view maker = MakerOf(memory);
  byTheDriver += MadeByTheDriver(maker);
  byThePhysics += MadeByThePhysics(maker);
}
void Freed(const volatile void*) {}

/// The allocations that this thread makes in `work`.
long AllocationsIn(const std::function<void()>& work) {
  [[maybe_unused]] static const bool installed = __sanitizer_install_malloc_and_free_hooks(&Counted, &Freed) != 0;
  allocations = byTheDriver = byThePhysics = 0;
  counting = true;
  work();
  counting = false;
  return allocations;
}

/// The fewest allocations of three runs of `frame`.
long FewestIn(const std::function<void()>& frame) {
  long least = std::numeric_limits<long>::max();
  for (int tries = 0; tries < 3; ++tries)
    least = std::min(least, AllocationsIn(frame));
  return least;
}

/// The same, of the allocations that the graphics driver does not make: its own grow with the draws and copies of a
/// picture, which may differ from frame to frame as what moves on the screen is drawn again in more boxes or fewer.
long FewestOwnIn(const std::function<void()>& frame) {
  long least = std::numeric_limits<long>::max();
  for (int tries = 0; tries < 3; ++tries)
    least = std::min(least, AllocationsIn(frame) - byTheDriver);
  return least;
}
#endif

} // namespace

TEST(StillFrameJourney, AScreenAtRestIsUpdatedAndDrawnAgainWithFewAllocations) {
#ifndef KIVO4_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are counted only in the sanitised build";
#else
  // The friends screen over the hub with its name card open, the beans in a list that is clipped, and the events with
  // a timer whose text is set again in every frame. The hub beneath them pulses a badge, so that their canvas is filled
  // again in every frame. Of the events, the ring that follows the time left is built again in every frame, since its
  // fill changed, into the room of its last mesh, and the days, hours and minutes left into the same substitutions.
  for (const auto& [button, shown] : {std::pair{"Main/Friends", "UserProfileCard/Save"},
                                      {"Main/Beans", "PNL_Collectibles"},
                                      {"Main/Events", "PNL_Events/ToLeaderboard"}}) {
    Game game;
    game.host->PrepareNextAccount({});
    game.StartInHub();
    game.Tap(button);
    game.WaitFor(shown);
    game.RunFor(1);
    Engine::Graphics& graphics = Engine::App().Get<Engine::Graphics>();
    DrawUntilTheLettersAreMadeAhead(game);
    for (int warming = 0; warming < 3; ++warming) {
      game.RunFrames(1);
      graphics.DrawNow();
    }
    const auto fewest = FewestIn;
    const std::int64_t bakes = Engine::Mesh::Bakes();
    // The game's update, the layout, the canvases' order and filling and their lists handed over keep their room from
    // frame to frame, and a label set to the text it shows is not laid out again.
    EXPECT_EQ(fewest([&] {
                game.RunFrames(1);
                graphics.Collect();
              }),
              0)
        << "allocations for a frame at rest after " << button << ", before it is drawn";
    // Drawing it works out what lies under opaque rectangles or outside a clip and what the cameras see, again into
    // kept room, or from the last picture where a list did not change: made afresh, these cost 60 to 80 allocations
    // and more. The driver's own are not counted: 120 to 230 a frame on these, a few for each draw and copy.
    EXPECT_EQ(FewestOwnIn([&] {
                game.RunFrames(1);
                graphics.DrawNow();
              }),
              0)
        << "allocations for a frame at rest after " << button << ", but for the driver's";
    // Nor is a model baked again.
    EXPECT_EQ(Engine::Mesh::Bakes(), bakes) << "models baked in frames at rest after " << button;
  }
#endif
}

TEST(StillFrameJourney, ACameraWhoseThingsSettleAgainKeepsTheirPictureInRoomThatOutlastedTheirMoves) {
#ifndef KIVO4_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are counted only in the sanitised build";
#else
  // As a bean on its screen is, coming to rest a while after it opened: once still for some frames, what the camera
  // sees is kept in a picture of its own, and restored from it in every frame after.
  Testing::Driver driver{{.screen = {100, 100}}};
  SpawnCamera(driver);
  Engine::Transform& box =
      driver.Spawn(R"({"MeshRenderer": {"parts": [{"box": [2, 2, 1], "color": "#F00"}]}})")->GetTransform();
  Engine::Graphics& graphics = Engine::App().Get<Engine::Graphics>();
  const auto frames = [&](int count) {
    for (int frame = 0; frame < count; ++frame) {
      driver.RunFrames(1);
      graphics.DrawNow();
    }
  };
  frames(20);
  // The fewest of three times: the box moves for a few frames, then the frames in which it settles and is kept.
  long settling = std::numeric_limits<long>::max();
  for (int again = 0; again < 3; ++again) {
    for (int frame = 0; frame < 4; ++frame) {
      box.SetPosition({static_cast<float>(frame % 2), 0, 0});
      frames(1);
    }
    settling = std::min(settling, AllocationsIn([&] { frames(12); }));
  }
  // Those frames draw the box again where it was and is, which takes the driver some 17 allocations more than frames at
  // rest; making the picture that keeps it again, its record and the driver's texture, framebuffer and depth, would
  // cost 18 more.
  const long atRest = FewestIn([&] { frames(12); });
  EXPECT_LE(settling, atRest + 25) << "allocations in the frames in which a still box is kept, against those at rest";
#endif
}

TEST(StillFrameJourney, ALabelCountingDownIsResolvedAndLaidOutAgainWithNoAllocation) {
#ifndef KIVO4_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are counted only in the sanitised build";
#else
  // The quests' time left: a localised text with three figures, resolved, parsed, laid out and meshed again whenever
  // one of them changes, each into the room of the last.
  Game game;
  game.host->PrepareNextAccount({});
  game.StartInHub();
  game.Tap("Main/Quests");
  const auto label = game.WaitFor("PNL_DailyQuests/TimeLeft")->GetComponentInChildren<Engine::Text>();
  game.RunFor(1);
  Engine::Graphics& graphics = Engine::App().Get<Engine::Graphics>();
  DrawUntilTheLettersAreMadeAhead(game);
  // A second of the panel as it counts down by itself, with no picture drawn: its time left changes once in it.
  const auto second = [&] {
    game.RunFor(1);
    graphics.Collect();
  };
  second();
  const std::string before = label->GetText();
  EXPECT_EQ(FewestIn(second), 0) << "allocations for a second counted down, before it is drawn";
  EXPECT_NE(label->GetText(), before) << "the time left did not change";
#endif
}

TEST(StillFrameJourney, ALabelChangedForTheFirstTimeIsBuiltAgainIntoTheRoomOfItsMesh) {
#ifndef KIVO4_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are counted only in the sanitised build";
#else
  // As the quests' time left is, first counting down a second after its panel opened. Another label has put all the
  // letters on their page, and has changed once.
  Testing::Driver driver;
  const auto spawn = [&](std::string_view text) {
    return driver
        .SpawnOnCanvas(fmt::format(R"({{"RectTransform": {{"size": [300, 100]}}, "Text": {{"text": "{}"}}}})", text))
        ->GetComponent<Engine::Text>();
  };
  const auto other = spawn("0:1234567890");
  const auto label = spawn("0:12");
  Engine::Graphics& graphics = Engine::App().Get<Engine::Graphics>();
  DrawUntilTheLettersAreMadeAhead(driver);
  other->SetText("0:0987654321");
  driver.RunFrames(1);
  graphics.Collect();
  for (const char* shown : {"0:11", "0:10"})
    EXPECT_EQ(AllocationsIn([&] {
                label->SetText(shown);
                driver.RunFrames(1);
                graphics.Collect();
              }),
              0)
        << "allocations as the label shows " << shown;
#endif
}

TEST(StillFrameJourney, AnEventThatALoopingClipFiresAgainAndAgainIsBoundOnce) {
#ifndef KIVO4_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are counted only in the sanitised build";
#else
  // As a bean's footsteps are: an event that calls a method of an object under the player, three times a second.
  Testing::Driver driver;
  driver.Spawn(R"({"Timeline": {"playOnEnable": true, "clip": {"length": 0.3, "loop": true,
    "events": {"0.1": {"target": "Lamp", "method": "SetActive", "argument": true}}}},
    "children": [{"name": "Lamp"}]})");
  driver.RunFor(1);
  EXPECT_EQ(FewestIn([&] { driver.RunFrames(30); }), 0) << "allocations in half a second of the clip's events";
#endif
}

TEST(StillFrameJourney, AClipFirstPlayedLongAfterItsPlayerWasEnabledBindsNothing) {
#ifndef KIVO4_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are counted only in the sanitised build";
#else
  // As a bean's fidget is, seconds after its screen opened and another had played: a state whose tracks move the bean's
  // parts and whose event calls a method of one of them.
  Testing::Driver driver;
  const auto animator = driver
                            .Spawn(R"({"Animator": {"controller": {"states": {"Idle": {},
    "Blink": {"next": "Idle", "length": 0.2, "tracks": {"Arm.position.x": [0, 0.1, 0]},
              "events": {"0.1": {"target": "Lamp", "method": "SetActive", "argument": true}}},
    "Fidget": {"next": "Idle", "length": 0.5, "tracks": {"Hat.rotation.z": [0, 20, 0], "+Arm.position.y": [0, 1, 0]},
               "events": {"0.1": {"target": "Lamp", "method": "SetActive", "argument": true}}}}}},
    "children": [{"name": "Hat"}, {"name": "Arm"}, {"name": "Lamp"}]})")
                            ->GetComponent<Engine::Animator>();
  const Engine::Transform& hat = driver.Find("Hat")->GetTransform();
  animator->SetTrigger("Blink");
  driver.RunFor(1);
  float turned = 0;
  EXPECT_EQ(AllocationsIn([&] {
              animator->SetTrigger("Fidget");
              for (int frame = 0; frame < 15; ++frame) {
                driver.RunFrames(1);
                turned = std::max(turned, hat.LocalEulerAngles().z);
              }
            }),
            0)
      << "allocations in the first quarter of a second of a clip";
  EXPECT_GT(turned, 5) << "the clip did not play";
#endif
}

TEST(StillFrameJourney, ASoundStartedAgainAndAgainAllocatesNothingOnceWarmAndAnEndedOneStaysEnded) {
  // As a button's click is: one short cue, started again whenever the last is over, its handle kept meanwhile.
  using Engine::Audio;
  Testing::Driver driver;
  const float length = Engine::Assets::Load<Engine::AudioClip>("Ding")->Length();
  Engine::Ref<Engine::AudioObject> last;
  const auto startAgain = [&] {
    const Engine::Ref<Engine::AudioObject> ended = last;
    last = Audio::Play("Ding");
    EXPECT_TRUE(last);
    EXPECT_FALSE(ended) << "a sound that is over, while another starts";
  };
  startAgain();
  const Engine::Ref<Engine::AudioObject> first = last;
  for (int warming = 0; warming < 3; ++warming) {
    driver.RunFor(length + 0.1);
    startAgain();
  }
  driver.RunFor(length + 0.1);
#ifdef KIVO4_COUNTS_ALLOCATIONS
  long started = 0;
  for (int again = 0; again < 5; ++again) {
    started += AllocationsIn(startAgain);
    driver.RunFor(length + 0.1);
  }
  EXPECT_EQ(started, 0) << "allocations in starting a sound five times";
#endif
  EXPECT_FALSE(last);
  EXPECT_FALSE(first) << "the first sound, still watched here, after others were started";
}

TEST(StillFrameJourney, ACuePreloadedWithNoSoundDeviceIsNotReadAtItsFirstPlay) {
#ifndef KIVO4_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are counted only in the sanitised build";
#else
  // As a bean's idle murmur is, first heard seconds after its screen opened, on a machine with no sound device.
  using Engine::Audio;
  Testing::Driver driver;
  const float length = Engine::Assets::Load<Engine::AudioClip>("Ding")->Length();
  for (int warming = 0; warming < 3; ++warming) {
    EXPECT_TRUE(Audio::Play("Ding"));
    driver.RunFor(length + 0.1);
  }
  Audio::Preload("Beans_Anim_Idle");
  Engine::Ref<Engine::AudioObject> murmur;
  EXPECT_EQ(AllocationsIn([&] { murmur = Audio::Play("Beans_Anim_Idle"); }), 0)
      << "allocations in the first play of a preloaded cue";
  EXPECT_TRUE(murmur);
#endif
}

TEST(StillFrameJourney, ARoundsOwnSoundsAreReadAsItsSceneLoadsAndNotAtTheirFirstPlay) {
#ifndef KIVO4_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are counted only in the sanitised build";
#else
  // Each first heard well into play: a tick as the cloth is first dragged, a clink as the first stone meets the cloche,
  // a swish as the prizes are first shown.
  const std::vector<std::pair<std::string, std::vector<std::string>>> rounds = {
      {"MG_PeaPlate", {"Tick", "Gust", "Clink"}},
      {"MG_HailCloche", {"Clink", "Crunch", "Plop"}},
      {"MG_RaffleShelf", {"Swish", "Correct", "Wrong"}},
  };
  for (const auto& [id, cues] : rounds) {
    Game game;
    PlayRound(game, id);
    // Room for as many sounds at once as are played below, made and left free again.
    for (const char* other : {"Blip", "Click", "Coin", "Drip"})
      EXPECT_TRUE(Engine::Audio::Play(other));
    game.RunFor(1.5);
    for (const std::string& cue : cues)
      EXPECT_EQ(AllocationsIn([&] { EXPECT_TRUE(Engine::Audio::Play(cue)); }), 0)
          << "allocations in the first play of " << cue << " in " << id;
  }
#endif
}

TEST(StillFrameJourney, ARoundInPlayBakesAndUploadsNothingAsItsClonesFirstAppearAndBuildsItsTimerAgainIntoKeptRoom) {
  using namespace Kivo4;
  Game game;
  // Hailstones are cloned in play from an original that is never shown.
  PlayRound(game, "MG_HailCloche");
  Engine::Graphics& graphics = Engine::App().Get<Engine::Graphics>();
  graphics.DrawNow();
  const std::int64_t bakes = Engine::Mesh::Bakes();
  for (int warming = 0; warming < 3; ++warming) {
    game.RunFrames(1);
    graphics.DrawNow();
  }
#ifdef KIVO4_COUNTS_ALLOCATIONS
  // The timer's bar is laid out again in every frame, through the layout's kept room, and built again into the room of
  // its last mesh; its seconds are written with no allocation, and laid out again only in the frames where they change,
  // ten times a second, which are the rest.
  EXPECT_LE(FewestIn([&] {
              game.RunFrames(1);
              graphics.Collect();
            }),
            0)
      << "allocations for a frame in play, before it is drawn";
#endif
  // Hailstones fall until the round is won, about four seconds on; in its first two seconds, as they spawn, nothing is
  // written to the log.
  const int linesBefore = game.CountLogged("");
  int linesInPlay = -1;
  int uploads = 0;
  for (int frames = 0; frames < 600 && FSM_Minigame::IsInState(RoundState::Play); ++frames) {
    game.RunFrames(1);
    graphics.DrawNow();
    uploads += graphics.Uploads();
    if (frames == 120)
      linesInPlay = game.CountLogged("") - linesBefore;
  }
  EXPECT_EQ(linesInPlay, 0) << "lines logged in two seconds of hail";
  // The round's scene had its models baked from its first picture on.
  EXPECT_EQ(Engine::Mesh::Bakes(), bakes) << "models baked as they first appeared in play";
  // Nor is a picture made and sent as the first puff appears where a hailstone lands: a puff's picture is made at the
  // size of its largest particle as soon as its system is in view.
  EXPECT_EQ(uploads, 0) << "meshes and pictures sent to the device as the round went on";
}

TEST(StillFrameJourney, ARoundWhoseTimerCountsAndWhoseCollidersPulseAllocatesNothing) {
#ifndef KIVO4_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are counted only in the sanitised build";
#else
  using namespace Kivo4;
  Game game;
  // The pea rolls among spoons whose colliders pulse, as the round's timer counts down.
  PlayRound(game, "MG_PeaPlate");
  Engine::Graphics& graphics = Engine::App().Get<Engine::Graphics>();
  for (int warming = 0; warming < 10; ++warming) {
    game.RunFrames(1);
    graphics.DrawNow();
  }
  // A third of a second holds three changes of the timer's figure and some sixteen steps of the colliders: each is
  // built again into the room of the last, its text parsed, laid out and meshed, its shape resized where it stands.
  EXPECT_EQ(FewestIn([&] {
              for (int frame = 0; frame < 20; ++frame) {
                game.RunFrames(1);
                graphics.Collect();
              }
            }),
            0)
      << "allocations in a third of a second of play, before it is drawn";
  EXPECT_TRUE(FSM_Minigame::IsInState(RoundState::Play)) << "the round ended while it was measured";
#endif
}

TEST(StillFrameJourney, ObjectsSwitchedOnAndOffAgainAndAgainAllocateNothingOnceWarm) {
#ifndef KIVO4_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are counted only in the sanitised build";
#else
  // As a round's sequence shows its steps in turn: each step an object with a clip that plays as it shows, one of
  // them deeper down, switched on and off in every frame.
  Testing::Driver driver;
  const auto steps = driver.Spawn(R"({"children": [
    {"name": "One", "Timeline": {"playOnEnable": true, "clip": {"length": 0.3, "tracks": {"scale": {"0.3": 2}}}}},
    {"name": "Two", "active": false, "children": [
      {"name": "Deeper", "Timeline": {"playOnEnable": true, "clip": {"length": 0.3, "tracks": {"scale": {"0.3": 2}}}}}]}]})");
  const Engine::Ref<Engine::GameObject> one = steps->FindChild("One"), two = steps->FindChild("Two");
  const auto turn = [&] {
    one->SetActive(!one->ActiveSelf());
    two->SetActive(!two->ActiveSelf());
    driver.RunFrames(1);
  };
  for (int warming = 0; warming < 4; ++warming)
    turn();
  EXPECT_EQ(FewestIn([&] {
              for (int again = 0; again < 6; ++again)
                turn();
            }),
            0)
      << "allocations in switching the steps six times";
  EXPECT_TRUE(two->FindChild("Deeper")->ActiveInHierarchy() == two->ActiveSelf());
#endif
}

TEST(StillFrameJourney, ABodyComingBackAfterAPauseWithNoBodyCostsNoMoreThanOneComingBackAmongOthers) {
#ifndef KIVO4_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are counted only in the sanitised build";
#else
  // As hailstones fall one at a time onto a cloche, each gone before the next appears.
  Testing::Driver driver;
  driver.Spawn(R"({"name": "Cloche", "position": [0, -2, 0], "BoxCollider": {"size": [4, 1, 4]}})");
  const auto stone = driver.Spawn(R"({"name": "Stone", "SphereCollider": {"radius": 0.2}, "Rigidbody": {}})");
  const auto other = driver.Spawn(
      R"({"name": "Other", "position": [9, 0, 0], "SphereCollider": {"radius": 0.2}, "Rigidbody": {"useGravity": false}})");
  const auto fallAgain = [&] {
    stone->SetActive(false);
    driver.RunFrames(2);
    stone->SetActive(true);
    driver.RunFrames(2);
  };
  fallAgain();
  const long amongOthers = FewestIn(fallAgain);
  other->SetActive(false);
  fallAgain();
  const long afterAPause = FewestIn(fallAgain);
  EXPECT_LE(afterAPause, amongOthers) << "allocations of a stone falling again after a pause with no body, against "
                                      << amongOthers << " while another body stayed";
#endif
}

TEST(StillFrameJourney, AnObjectMovedFromParentToParentAgainAndAgainAllocatesNothingOnceWarm) {
#ifndef KIVO4_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are counted only in the sanitised build";
#else
  // As each hailstone copied is put under the parent of those falling, its components and those below told of it.
  Testing::Driver driver;
  const auto here = driver.Spawn(R"({"name": "Here"})"), there = driver.Spawn(R"({"name": "There"})");
  const auto stone = driver.Spawn(R"({"name": "Stone", "SphereCollider": {"isTrigger": true},
    "children": [{"name": "Puff", "ParticleSystem": {"playOnEnable": false}}]})");
  const auto move = [&] { stone->SetParent(stone->Parent() == here ? there : here, Engine::Keep::WorldPlacement); };
  for (int warming = 0; warming < 3; ++warming)
    move();
  EXPECT_EQ(FewestIn([&] {
              for (int again = 0; again < 4; ++again)
                move();
            }),
            0)
      << "allocations in moving the stone four times";
  EXPECT_TRUE(stone->Parent() == here || stone->Parent() == there);
#endif
}

TEST(StillFrameJourney, APictureThatPulsesInPlayIsMadeOnceAtItsLargest) {
  // The round's hand and the star that marks where the lid stops swell by a tenth and more, over and over.
  Game game;
  PlayRound(game, "MG_JamLid");
  Engine::Graphics& graphics = Engine::App().Get<Engine::Graphics>();
  graphics.DrawNow();
  int uploads = 0;
  for (int frames = 0; frames < 60; ++frames) {
    game.RunFrames(1);
    graphics.DrawNow();
    uploads += graphics.Uploads();
  }
  EXPECT_EQ(uploads, 0) << "pictures sent to the device in a second of play, after the first";
}

TEST(StillFrameJourney, HailstonesAreCopiedAsTheRoundLoadsAndComeToLifeInPlayAsTheyWould) {
  using namespace Kivo4;
  Game game;
  PlayRound(game, "MG_HailCloche");
  const Engine::Ref<Engine::GameObject> hail = game.Find("Hail");
  const auto stones = [&] {
    std::vector<Engine::Ref<Engine::GameObject>> found;
    for (const auto& child : hail->ChildrenView())
      if (child->Name().ends_with("(Clone)"))
        found.emplace_back(child.get());
    return found;
  };
  EXPECT_TRUE(stones().empty()) << "copies below the hail before any has fallen";
  // The first stone falls a second into play.
  game.RunFor(0.9);
  long spawning = 0;
#ifdef KIVO4_COUNTS_ALLOCATIONS
  spawning = AllocationsIn([&] { game.RunFor(0.4); });
#else
  game.RunFor(0.4);
#endif
  const auto fallen = stones();
  ASSERT_EQ(fallen.size(), 1u);
  EXPECT_TRUE(fallen[0]->ActiveSelf());
  EXPECT_EQ(fallen[0]->SiblingIndex(), hail->ChildCount() - 1);
  const Engine::Ref<Engine::GameObject> original =
      hail->FindChild(std::string_view(fallen[0]->Name()).substr(0, fallen[0]->Name().size() - 7));
  EXPECT_FALSE(original->ActiveSelf());
  EXPECT_NEAR(fallen[0]->GetTransform().Position().x, original->GetTransform().Position().x, 1e-4f);
  EXPECT_LT(fallen[0]->GetTransform().Position().y, original->GetTransform().Position().y) << "it has not fallen";
#ifdef KIVO4_COUNTS_ALLOCATIONS
  // Copied in play, a stone with its six components and their sixteen wired calls cost some fifty allocations more.
  // Most of the seventy left are the physics' world, made as the first body of the round comes to life.
  EXPECT_LE(spawning, 90) << "allocations in the frames in which a stone came";
#endif
}

TEST(StillFrameJourney, AFirstBurstOfSparksIsThrownAndGatheredIntoRoomMadeForIt) {
#ifndef KIVO4_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are counted only in the sanitised build";
#else
  // As the chips that fly where a hailstone meets the cloche: a burst thrown as something happens in play, its sparks
  // moved in every frame and their corners gathered for a camera.
  Testing::Driver driver;
  const auto camera =
      driver.Spawn(R"({"position": [0, 0, -10], "Camera": {"orthographic": true}})")->GetComponent<Engine::Camera>();
  const auto chips = driver
                         .Spawn(R"({"ParticleSystem": {"playOnEnable": false, "burst": 10, "spread": 80,
    "speed": [2, 4], "gravity": [0, -8, 0], "lifetime": [0.4, 0.7]}})")
                         ->GetComponent<Engine::ParticleSystem>();
  std::vector<Engine::View::Item> room;
  room.reserve(4);
  const auto frames = [&](int count) {
    for (int frame = 0; frame < count; ++frame) {
      driver.RunFrames(1);
      Engine::View view(*camera, std::move(room));
      chips->Collect(view);
      room = view.TakeRoom();
    }
  };
  frames(3);
  EXPECT_EQ(AllocationsIn([&] {
              chips->Play();
              frames(30);
            }),
            0)
      << "allocations in half a second of the first burst";
  EXPECT_GT(chips->ParticleCount(), 0) << "the burst died out before it was measured";
#endif
}

TEST(StillFrameJourney, AValueScaledWithTheDifficultyIsReadWithNoAllocation) {
#ifndef KIVO4_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are counted only in the sanitised build";
#else
  // As each hailstone reads how long its fall takes at the round's level, as it starts to fall.
  float seconds = 0;
  EXPECT_EQ(AllocationsIn([&] { seconds = Kivo4::DifficultyScalingCalculator::ValueAtLevel(1.7f, 1.05f, 10, 4); }), 0);
  EXPECT_FLOAT_EQ(seconds, 1.41f);
#endif
}

TEST(StillFrameJourney, TheBeansRaysCutToTheirStageLookAsTheyDidWhole) {
  // The rays that spin behind the bean fade out within the circle of their square: cut to the box of their stage, they
  // cover fewer pixels, and so does the part of the screen drawn again as they turn, with nothing lost that showed.
  Game game;
  game.host->PrepareNextAccount({});
  game.StartInHub();
  game.Tap("Main/Beans");
  const Engine::Ref<Engine::GameObject> stage = game.WaitFor("Details/Stage");
  game.RunFor(1);
  const Engine::Ref<Engine::RectMask> cut = stage->GetComponent<Engine::RectMask>();
  ASSERT_TRUE(cut) << "the stage does not cut its rays";
  Engine::Transform& rays = game.Find("Stage/Rays")->GetTransform();
  Engine::Graphics& graphics = Engine::App().Get<Engine::Graphics>();
  // Square to the stage, and turned so that their corners reach furthest beyond it.
  for (const float degrees : {0.f, 20.f, 45.f}) {
    rays.SetLocalEulerAngles({0, 0, degrees});
    cut->SetEnabled(false);
    const Engine::Bitmap whole = graphics.Screenshot();
    cut->SetEnabled(true);
    const Engine::Bitmap shown = graphics.Screenshot();
    ASSERT_EQ(shown.pixels.size(), whole.pixels.size());
    int differing = 0;
    for (size_t i = 0; i < whole.pixels.size(); ++i) {
      const Engine::Color32 a = whole.pixels[i], b = shown.pixels[i];
      differing += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)}) > 2;
    }
    EXPECT_EQ(differing, 0) << "pixels that differ with the rays turned " << degrees << " degrees";
  }
}

TEST(StillFrameJourney, BeeRoundDrawnAgainWhereItMovesLooksAsIfDrawnWhole) {
  // Its blossoms sway on stems that reach the ground and its clouds drift, each through several of the boxes that its
  // picture is drawn again in, over a garden that is kept.
  Game game;
  PlayRound(game, "MG_BeeRound");
  Engine::Graphics& graphics = Engine::App().Get<Engine::Graphics>();
  const Engine::Ref<Engine::Camera> camera =
      game.Find("Stage")->FindChild("Play")->FindChild("Camera")->GetComponent<Engine::Camera>();
  ASSERT_TRUE(camera);
  for (int check = 0; check < 3; ++check) {
    // Long enough for what stands still to be kept again.
    for (int frames = 0; frames < 12; ++frames) {
      game.RunFrames(1);
      graphics.DrawNow();
    }
    game.RunFrames(1);
    const Engine::Bitmap shown = graphics.Screenshot();
    camera->SetEnabled(false);
    camera->SetEnabled(true);
    const Engine::Bitmap whole = graphics.Screenshot();
    EXPECT_TRUE(shown.pixels == whole.pixels) << "in picture " << check;
  }
}

TEST(StillFrameJourney, PrizesHiddenAsTheRoundLoadsAreFirstShownInPlayWithNoAllocation) {
#ifndef KIVO4_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are counted only in the sanitised build";
#else
  // The raffle's prizes, and those that pass by before them, are hidden as its scene loads and first shown seconds
  // into play: each sways, is posed, has its clip's events bound and its collider listed as it had from the start.
  Game game;
  Engine::Graphics& graphics = PlayRoundDrawn(game, "MG_RaffleShelf");
  const Engine::Ref<Engine::GameObject> prizes = game.Find("Stage")->FindDescendant("Prizes");
  ASSERT_FALSE(prizes->ActiveInHierarchy()) << "the prizes are shown as play begins";
  const auto frame = [&] {
    game.RunFrames(1);
    graphics.Collect();
  };
  long allocations = 0;
  for (int frames = 0; frames < 600 && !prizes->ActiveInHierarchy(); ++frames)
    allocations += AllocationsIn(frame);
  ASSERT_TRUE(prizes->ActiveInHierarchy()) << "the prizes were not shown in ten seconds of play";
  for (int frames = 0; frames < 10; ++frames)
    allocations += AllocationsIn(frame);
  EXPECT_EQ(allocations, 0) << "allocations in play until the prizes are first shown, and just after";
  const Engine::Transform& duck = prizes->FindChild("Duck")->GetTransform();
  const float before = duck.LocalEulerAngles().z;
  game.RunFor(0.5);
  EXPECT_NE(duck.LocalEulerAngles().z, before) << "the duck does not sway";
#endif
}

TEST(StillFrameJourney, ACameraWithMoreChangingAndMoreInViewThanEverBeforeGrowsNoList) {
#ifndef KIVO4_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are counted only in the sanitised build";
#else
  // As the pea plate's camera is as more of its pieces move at once than ever before, and one more rolls into view:
  // a burst of more sparks than have flown yet, each told apart from the others, among boxes, one more of which comes.
  Testing::Driver driver{{.screen = {100, 100}}};
  SpawnCamera(driver);
  const auto throwing = [&](int burst) {
    return driver
        .Spawn(fmt::format(R"({{"ParticleSystem": {{"playOnEnable": false, "burst": {}, "spread": 180,
      "speed": [1, 2], "lifetime": [0.8, 0.9]}}}})",
                           burst))
        ->GetComponent<Engine::ParticleSystem>();
  };
  // A few sparks have flown before, so that the driver has drawn their like.
  const auto few = throwing(2), sparks = throwing(24);
  Engine::Transform* last = nullptr;
  // The last, which comes into view, is a model of eight copies one above another, each told apart as it moves.
  for (int i = 0; i < 10; ++i)
    last = &driver
                .Spawn(fmt::format(R"({{"position": [{}, 0, 0],
      "MeshRenderer": {{"parts": [{{"box": [0.4, 0.2, 0.4], "color": "#F00"{}}}]}}}})",
                                   -3 + 0.6 * i,
                                   i < 9 ? "" : R"(, "places": [[0, -1.4, 0], [0, -1, 0], [0, -0.6, 0], [0, -0.2, 0],
        [0, 0.2, 0], [0, 0.6, 0], [0, 1, 0], [0, 1.4, 0]])"))
                ->GetTransform();
  Engine::Graphics& graphics = Engine::App().Get<Engine::Graphics>();
  const auto frames = [&](int count) {
    for (int frame = 0; frame < count; ++frame) {
      driver.RunFrames(1);
      graphics.DrawNow();
    }
  };
  const auto place = [&](bool inView) { last->SetPosition({last->Position().x, inView ? 0.0f : 40.0f, 0}); };
  // All were drawn once, then the last went out of view and the rest settled as the few sparks flew and died.
  frames(1);
  place(false);
  few->Play();
  frames(80);
  const auto burst = [&] {
    sparks->Play();
    frames(3);
    place(true);
    frames(3);
  };
  const auto over = [&] {
    place(false);
    frames(80);
  };
  const long first = AllocationsIn(burst);
  long again = std::numeric_limits<long>::max();
  for (int tries = 0; tries < 3; ++tries) {
    over();
    again = std::min(again, AllocationsIn(burst));
  }
  // The driver's own allocations are alike in both. Grown as they were needed, the camera's lists of the boxes that
  // changed and of the things it sees cost the first some ten more.
  EXPECT_LE(first, again + 2) << "allocations in the first burst of sparks, against " << again << " in another";
#endif
}

TEST(StillFrameJourney, ACameraWithMoreModelsInPiecesMovingAtOnceThanEverBeforeGrowsNoList) {
#ifndef KIVO4_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are counted only in the sanitised build";
#else
  // As the raffle shelf's camera is when its prizes, each a model of copies told apart, all shake at once where one
  // had moved alone before: the pieces that changed, where they were and where they are, are more than a list's room.
  Testing::Driver driver{{.screen = {100, 100}}};
  SpawnCamera(driver);
  std::vector<Engine::Transform*> models;
  for (int i = 0; i < 6; ++i)
    models.push_back(&driver
                          .Spawn(fmt::format(R"({{"position": [{}, 0, 0],
      "MeshRenderer": {{"parts": [{{"box": [0.4, 0.2, 0.4], "color": "#F00", "places": [[0, -1.4, 0], [0, -1, 0],
        [0, -0.6, 0], [0, -0.2, 0], [0, 0.2, 0], [0, 0.6, 0], [0, 1, 0], [0, 1.4, 0]]}}]}}}})",
                                             -3 + 1.2 * i))
                          ->GetTransform());
  Engine::Graphics& graphics = Engine::App().Get<Engine::Graphics>();
  const auto shake = [&](size_t count, int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      for (size_t i = 0; i < count; ++i)
        models[i]->SetPosition(models[i]->Position() + Engine::Vec3(0, frame % 2 ? -0.1f : 0.1f, 0));
      driver.RunFrames(1);
      graphics.DrawNow();
    }
  };
  shake(0, 1);
  shake(1, 40);
  shake(0, 80);
  const auto own = [](const std::function<void()>& work) { return AllocationsIn(work) - byTheDriver; };
  const long first = own([&] { shake(models.size(), 6); });
  long again = std::numeric_limits<long>::max();
  for (int tries = 0; tries < 3; ++tries) {
    shake(0, 80);
    again = std::min(again, own([&] { shake(models.size(), 6); }));
  }
  EXPECT_LE(first, again) << "our allocations as all the models first shake, against " << again << " as they do again";
#endif
}

TEST(StillFrameJourney, AContactToldToItsListenersAllocatesNoMoreThanOneToldToNone) {
#ifndef KIVO4_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are counted only in the sanitised build";
#else
  // As each hailstone meets the cloche's glass: the handlers of the stone are told, one after another.
  Testing::Driver driver;
  driver.Spawn(R"({"name": "Cloche", "position": [0, -2, 0], "BoxCollider": {"size": [4, 1, 4]}})");
  const auto stone = [&](std::string_view name, std::string_view handlers) {
    return driver.Spawn(fmt::format(R"({{"name": "{}", "position": [0, 5, 0],
      "SphereCollider": {{"radius": 0.2, "isTrigger": true}}, "Rigidbody": {{"isKinematic": true}}{}}})",
                                    name, handlers));
  };
  const auto heard = stone("Heard", R"(, "ProximityHandler#glass": {"proximityType": "TriggerCollision"},
    "ProximityHandler#plant": {"proximityType": "TriggerCollision"})");
  const auto unheard = stone("Unheard", "");
  const auto touch = [&](const Engine::Ref<Engine::GameObject>& which) {
    return [&driver, which] {
      which->GetTransform().SetPosition({0, -2, 0});
      driver.RunFrames(3);
      which->GetTransform().SetPosition({0, 5, 0});
      driver.RunFrames(3);
    };
  };
  for (int warming = 0; warming < 3; ++warming) {
    touch(heard)();
    touch(unheard)();
  }
  const long told = FewestIn(touch(heard)), untold = FewestIn(touch(unheard));
  EXPECT_LE(told, untold) << "allocations of a stone meeting the cloche with two handlers, against " << untold
                          << " with none";
#endif
}

TEST(StillFrameJourney, AStoneCopiedAheadComesToLifeFirstAsCheaplyAsTheNext) {
#ifndef KIVO4_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are counted only in the sanitised build";
#else
  // As the hail's stones, copied hidden as the round loads among the cloche's colliders and placed one by one in play:
  // the first to come finds the world, its scenery and the stone's own shape made, and room for its body. The physics
  // library's own lists grow as its world first holds a body, and are left out.
  Testing::Driver driver;
  driver.Spawn(R"({"name": "Cloche", "position": [0, -2, 0], "BoxCollider": {"size": [4, 1, 4]}})");
  const auto stone = driver.Spawn(R"({"name": "Stone", "active": false, "position": [0, 5, 0],
    "SphereCollider": {"radius": 0.2, "isTrigger": true}, "Rigidbody": {"isKinematic": true}})");
  const auto puff = driver.Spawn(R"({"name": "Puff", "active": false, "position": [0, 5, 0],
    "SphereCollider": {"radius": 0.2, "isTrigger": true}, "BoxCollider": {"isTrigger": true}})");
  const std::shared_ptr<Engine::GameObject> first = Engine::CopyAhead(*stone), next = Engine::CopyAhead(*stone),
                                            bodiless = Engine::CopyAhead(*puff);
  driver.RunFrames(2);
  const auto comes = [&driver](const std::shared_ptr<Engine::GameObject>& copy) {
    return [&driver, copy] {
      Engine::PlaceCopy(copy, {.active = true});
      driver.RunFrames(3);
    };
  };
  // The scene's lists have grown for a copy as large that came to life and went, as they have by the time of the hail.
  comes(bodiless)();
  bodiless->DestroyNow();
  driver.RunFrames(2);
  const long firstComing = AllocationsIn(comes(first)) - byThePhysics;
  first->SetActive(false);
  driver.RunFrames(2);
  const long nextComing = AllocationsIn(comes(next)) - byThePhysics;
  EXPECT_LE(firstComing, nextComing) << "allocations as the first stone came, against " << nextComing
                                     << " as the next came";
  EXPECT_TRUE(next->ActiveInHierarchy());
#endif
}

TEST(StillFrameJourney, AHailstoneLoadedHiddenStartsItsFallWithItsCallsMadeAhead) {
#ifndef KIVO4_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are counted only in the sanitised build";
#else
  using namespace Kivo4;
  Game game;
  PlayRound(game, "MG_HailCloche");
  const Engine::Ref<Engine::GameObject> stone = game.Find("Hail")->FindChild("StoneMiddle");
  const Engine::Ref<TransformHandler> fall = stone->GetComponent<TransformHandler>();
  ASSERT_TRUE(fall);
  // Hidden, it is not told that the round runs; its copies are as they come.
  fall->SetRunningState(true);
  const float top = stone->GetTransform().Position().y;
  // Its fall's own steps, what it does at its end, its tween's room and a place among the tweens were made as the round
  // loaded, and no task waits for it: made now, the tween's state and its end cost two, and the list of tweens may
  // grow.
  EXPECT_EQ(AllocationsIn([&] { fall->PlayMovement(); }), 0) << "allocations as the stone began to fall";
  game.RunFor(0.3);
  EXPECT_LT(stone->GetTransform().Position().y, top) << "it has not fallen";
#endif
}

TEST(StillFrameJourney, HailstonesComeFallAndMeetTheGlassInPlayWithNoAllocationOfOurOwn) {
#ifndef KIVO4_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are counted only in the sanitised build";
#else
  // A round at rest as a player keeps the cloche under the hail: stones copied ahead come one by one, each with its
  // body, its fall's tween and its place below the hail, and the first meets the glass, its handlers told at once.
  // The physics library's own lists and the driver's are left out.
  Game game;
  Engine::Graphics& graphics = PlayRoundDrawn(game, "MG_HailCloche");
  const Engine::Ref<Engine::GameObject> hail = game.Find("Hail");
  Engine::Transform& cloche = game.Find("Cloche")->GetTransform();
  int came = 0, met = 0;
  const long allocations = AllocationsIn([&] {
    for (int frame = 0; frame < 240 && met == 0; ++frame) {
      game.RunFrames(1);
      graphics.DrawNow();
      // Under the first stone still falling.
      came = met = 0;
      const Engine::GameObject* first = nullptr;
      for (const auto& child : hail->ChildrenView()) {
        if (!child->Name().ends_with("(Clone)"))
          continue;
        ++came;
        met += !child->ActiveSelf();
        if (child->ActiveSelf() && !first)
          first = child.get();
      }
      if (first)
        cloche.SetPosition({first->GetTransform().Position().x, cloche.Position().y, cloche.Position().z});
    }
  });
  EXPECT_EQ(allocations - byTheDriver - byThePhysics, 0)
      << "allocations as " << came << " stones came and " << met << " met the glass";
  EXPECT_GE(came, 2);
  EXPECT_EQ(met, 1) << "the first stone did not meet the glass";
  EXPECT_TRUE(Kivo4::FSM_Minigame::IsInState(Kivo4::RoundState::Play));
#endif
}

TEST(StillFrameJourney, AMovementRunAgainTakesUpTheRoomOfItsLastButNeverOfOneStillShared) {
  // As a stone's fall, whose room is made as the round loads, or a movement played again and again.
  Testing::Driver driver;
  const Engine::Ref<Engine::GameObject> stone = driver.Spawn(R"({"name": "Stone"})");
  Engine::Transform& moved = stone->GetTransform();
  const Engine::Delegate<void(float)> step = [&moved](float amount) { moved.SetPosition({amount, 0, 0}); };
  Engine::Tween tween = Engine::Tween::Ahead();
  EXPECT_FALSE(tween.IsActive());
  driver.RunFrames(1);
  for (int again = 0; again < 2; ++again) {
    long allocations = 0;
#ifdef KIVO4_COUNTS_ALLOCATIONS
    allocations = AllocationsIn([&] { tween.RunAgain(stone, 0.1f, step); });
#else
    tween.RunAgain(stone, 0.1f, step);
#endif
    EXPECT_EQ(allocations, 0) << "allocations as the movement ran for time " << again + 1;
    EXPECT_TRUE(tween.IsActive());
    driver.RunFor(0.3);
    EXPECT_EQ(moved.Position().x, 1) << "the movement run for time " << again + 1 << " did not end where it should";
    EXPECT_FALSE(tween.IsActive());
  }
  // Another handle on the last: killing it, or waiting for it, leaves the new one alone.
  const Engine::Tween last = tween;
  tween.RunAgain(stone, 0.1f, step);
  last.Kill();
  EXPECT_TRUE(last.Finished().IsDone());
  EXPECT_TRUE(tween.IsActive()) << "the new movement was taken over from a handle on the last";
  driver.RunFor(0.3);
  EXPECT_FALSE(tween.IsActive());
}
