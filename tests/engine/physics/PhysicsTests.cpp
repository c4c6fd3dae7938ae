/*
 * Spawns small scenes from JSON, lets the driver run frames or seconds, and checks what bodies,
 * contacts and rays do. Ray queries go through HitBy or straight to Physics::Raycast and are often
 * made without a frame in between, so they must answer for the scene as it stands at the call.
 * Contacts are observed by a listener component that writes one text line per event, which makes
 * their order and number comparable. Expected positions follow from sizes in the JSON: a default
 * sphere has radius 0.5 and a default box has sides of 1.
 */
#include "engine/physics/Contacts.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "support/Driver.h"

#include <gmock/gmock.h>

namespace {

using namespace Engine;
using testing::ElementsAre;

struct ContactLog final : Component, IContactListener {
  void OnCollisionEnter(const Collision& hit) override { lines.push_back("hit " + hit.collider->Name()); }
  void OnTriggerExit(Collider& other) override { lines.push_back("left " + other.Name()); }
  void OnTriggerEnter(Collider& other) override {
    lines.push_back("entered " + other.Name());
    // Destroys the other object from inside the callback that reports it, so the contact ends
    // while contacts are being told. No "left Bubble" line is expected afterwards.
    if (other.Name() == "Bubble")
      other.Owner().DestroyNow();
  }

  std::vector<std::string> lines;
};

struct PhysicsTest : testing::Test {
  Ref<Rigidbody> SpawnBall(std::string_view body, std::string_view collider = "") {
    // Both arguments are bare JSON fields without braces, since the format string supplies them.
    // An empty argument gives {} and so the defaults.
    const auto json =
        fmt::format(R"({{"name": "Ball", "SphereCollider": {{{}}}, "Rigidbody": {{{}}}}})", collider, body);
    return driver.Spawn(json)->GetComponent<Rigidbody>();
  }

  static std::string HitBy(Vec3 origin, float reach = Physics::Unlimited, int mask = Physics::DefaultLayers) {
    // The direction is three units long on purpose. Reach is a distance in the world and not a
    // multiple of the direction: a reach of 2 must stay 2, not become 6. A miss gives an empty
    // name.
    const auto hit = Physics::Raycast({origin, {0, 0, 3}}, reach, mask);
    return hit ? hit->collider->Name() : "";
  }

  Testing::Driver driver;
};

TEST_F(PhysicsTest, RaysMeetEachShapeAtItsScaledSurfaceButNotFromInside) {
  for (const char* shape : {R"("BoxCollider": {})", R"("SphereCollider": {})", R"("CapsuleCollider": {})",
                            R"("CapsuleCollider": {"axis": "Z", "radius": 0.1, "height": 1})",
                            R"("MeshRenderer": {"parts": [{"box": 1}]}, "MeshCollider": {})"}) {
    SCOPED_TRACE(shape);
    const auto object = driver.Spawn(fmt::format(R"({{"name": "It", "position": [1, 2, 10], "scale": 4, {}}})", shape));
    const auto hit = Physics::Raycast({{1, 2, 0}, {0, 0, 1}}, 1e7f);
    ASSERT_TRUE(hit);
    // Each shape is half a unit deep from its middle along z, so at scale 4 the surface lies 2
    // before the middle: 10 - 2 = 8. The lying capsule gets there by its height of 1, not its
    // radius of 0.1.
    EXPECT_NEAR(hit->point.z, 8, 0.02f);
    EXPECT_NEAR(hit->normal.z, -1, 0.02f);
    // 3.1 is 2.1 away from the middle at x = 1, just past the scaled half width of 2.
    EXPECT_EQ(HitBy({3.1f, 2, 0}), "");
    if (!object->GetComponent<MeshCollider>())
      EXPECT_EQ(HitBy({1, 2, 10}), "");
    // Gone at once, as no frame runs before the next shape is spawned at the same place.
    object->DestroyNow();
  }
}

TEST_F(PhysicsTest, RaysSeeTheNearestColliderAsItIsNow) {
  driver.Spawn(R"({"name": "Far", "layer": 5, "position": [0, 0, 9], "BoxCollider": {"size": [9, 9, 0]}})");
  const auto near = driver.Spawn(R"({"name": "Near", "position": [0, 0, 3], "SphereCollider": {"isTrigger": true}})");
  EXPECT_EQ(HitBy({}), "Near");
  // The sphere's surface is at 3 - 0.5 = 2.5, beyond a reach of 2. It is found above although it
  // is a trigger.
  EXPECT_EQ(HitBy({}, 2), "");
  EXPECT_EQ(HitBy({}, 20, 1 << 5), "Far");
  // Inside the sphere's bounding box but 0.64 from its axis, so the ray passes the radius of 0.5
  // and goes on to the box.
  EXPECT_EQ(HitBy({0.45f, 0.45f, 0}), "Far");
  // No frame runs between the move and the next ray, nor after the object is switched off below.
  near->GetTransform().SetPosition({2, 0, 3});
  EXPECT_EQ(HitBy({2, 0, 0}), "Near");
  near->SetActive(false);
  EXPECT_EQ(HitBy({2, 0, 0}), "Far");
}

TEST_F(PhysicsTest, ForceModesDifferByMassAndTimeAndConstraintsHold) {
  const auto ball = SpawnBall(R"("mass": 2, "constraints": ["FreezePositionY", "FreezeRotationX"])");
  // With mass 2 and a physics step of 0.02 s, a push of 10 gives 10 / 2 * 0.02 = 0.1 as a force,
  // 10 * 0.02 = 0.2 as an acceleration, 10 / 2 = 5 as an impulse and 10 as a change of velocity.
  // Three frames hold more than one step, so a force must act in one step only.
  for (const auto& [mode, speed] : {std::pair(ForceMode::Force, 0.1f),
                                    {ForceMode::Acceleration, 0.2f},
                                    {ForceMode::Impulse, 5.0f},
                                    {ForceMode::VelocityChange, 10.0f}}) {
    ball->SetVelocity(Vec3(0));
    ball->AddForce({10, 10, 0}, mode);
    driver.RunFrames(3);
    EXPECT_NEAR(ball->Velocity().x, speed, 1e-4f) << EnumName(mode);
  }
  // Exactly zero, though both gravity and the upward half of each push worked on the frozen axis.
  EXPECT_EQ(ball->Position().y, 0);

  // A solid sphere of mass 2 and radius 0.5 has an inertia of 0.4 * 2 * 0.25 = 0.2, so an impulse
  // of 1 about z turns it at 5. The part about x is frozen away.
  ball->AddTorque({1, 0, 1}, ForceMode::Impulse);
  driver.RunFrames(3);
  EXPECT_LT(glm::distance(ball->AngularVelocity(), {0, 0, 5}), 0.05f);
}

TEST_F(PhysicsTest, AFallingBallPassesTriggersLandsOnceAndBothSidesHearOfIt) {
  const auto floor = driver.Spawn(R"({"name": "Floor", "position": [0, -6, 0], "BoxCollider": {"size": [9, 1, 9]}})");
  driver.Spawn(R"({"name": "Hoop", "position": [0, -2, 0], "BoxCollider": {"size": 0.2, "isTrigger": true}})");
  driver.Spawn(R"({"name": "Bubble", "position": [0, -4, 0], "SphereCollider": {"isTrigger": true}})");
  const auto ball = SpawnBall("");
  const auto ballLog = ball->Owner().AddComponent<ContactLog>();
  const auto floorLog = floor->AddComponent<ContactLog>();
  driver.RunFor(4);
  EXPECT_THAT(ballLog->lines, ElementsAre("entered Hoop", "left Hoop", "entered Bubble", "hit Floor"));
  EXPECT_THAT(floorLog->lines, ElementsAre("hit Ball"));
  // The floor's top is at -6 + 0.5 = -5.5 and the ball's radius is 0.5.
  EXPECT_NEAR(ball->Position().y, -5, 0.05f);

  // The ball has come to rest by now and must start falling again once its support is gone.
  floor->DestroyNow();
  driver.RunFor(1);
  EXPECT_LT(ball->Position().y, -8);
}

TEST_F(PhysicsTest, CollidersThatGrowAreMetAtTheirNewSize) {
  // A floor that thickens under a resting ball lifts it and lets it down as it thins, and the ball that swells on it
  // rises; a ray meets both anew.
  const auto floor = driver.Spawn(R"({"name": "Floor", "position": [0, -6, 0], "BoxCollider": {"size": [9, 1, 9]}})");
  const auto ball = SpawnBall("");
  driver.RunFor(3);
  ASSERT_NEAR(ball->Position().y, -5, 0.05f);
  EXPECT_EQ(HitBy({0, -5.2f, -9}), "Ball");
  // Three times as thick about the same middle, the floor's top rises to -6 + 1.5 = -4.5 and the
  // ball to -4. The ray at -4.7 then passes under the ball and meets the floor.
  floor->GetTransform().SetLocalScale({1, 3, 1});
  driver.RunFor(1);
  EXPECT_NEAR(ball->Position().y, -4, 0.05f);
  EXPECT_EQ(HitBy({0, -4.7f, -9}), "Floor");
  // Thin again, it lets the ball down to where it rested first.
  floor->GetTransform().SetLocalScale({1, 1, 1});
  driver.RunFor(1);
  EXPECT_NEAR(ball->Position().y, -5, 0.05f);
  floor->GetTransform().SetLocalScale({1, 3, 1});
  driver.RunFor(1);
  ball->GetTransform().SetLocalScale(Vec3(2));
  driver.RunFor(1);
  // Doubled, the ball has a radius of 1 and rests at -4.5 + 1. The ray below passes 0.8 over its
  // middle, where the smaller ball would be missed.
  EXPECT_NEAR(ball->Position().y, -3.5f, 0.05f);
  EXPECT_EQ(HitBy({0, -2.7f, -9}), "Ball");
}

TEST_F(PhysicsTest, AFastBallBouncesOffAThinWall) {
  driver.Spawn(R"({"position": [3, 0, 0], "BoxCollider": {"size": [0.05, 9, 9]}})");
  // At 50 units a second the ball moves 1 unit in a step of 0.02 s, while ball and wall together
  // are only 0.45 deep, so checking the places at the ends of steps alone could miss the wall.
  // Half the speed comes back.
  const auto ball = SpawnBall(R"("useGravity": false, "velocity": [50, 0, 0])", R"("radius": 0.2, "bounciness": 0.5)");
  driver.RunFor(0.3);
  EXPECT_NEAR(ball->Velocity().x, -25, 3);
}

TEST_F(PhysicsTest, ABodyMovesEvenlyStopsWithTheGameAndGoesWhereItIsPut) {
  const auto ball = SpawnBall(R"("useGravity": false, "velocity": [6, 0, 0])");
  driver.RunFrames(5);
  for (int frame = 0; frame < 12; ++frame) {
    const float before = ball->Position().x;
    driver.RunFrames();
    // 6 units a second over a frame of 1/60 s. Physics steps last 0.02 s, so without smoothing
    // between steps some frames would show 0.12 and others nothing.
    EXPECT_NEAR(ball->Position().x - before, 0.1f, 0.005f);
  }
  ball->GetTransform().SetPosition({-20, 1, 0});
  Time::SetScale(0);
  driver.RunFor(1);
  EXPECT_EQ(ball->Position(), Vec3(-20, 1, 0));
  Time::SetScale(1);
  driver.RunFor(1);
  // The velocity outlasts both the placing and the stopped time: -20 + 6 = -14.
  EXPECT_NEAR(ball->Position().x, -14, 0.3f);
}

TEST_F(PhysicsTest, AKinematicBodyPushesWithTheCollidersBelowIt) {
  const auto broom = driver.Spawn(R"({"position": [-4, 0, 0], "Rigidbody": {"isKinematic": true}, "children": [
    {"name": "Handle", "BoxCollider": {}}, {"name": "Head", "position": [2, 0, 0], "BoxCollider": {}}]})");
  const auto ball = SpawnBall(R"("useGravity": false, "drag": 9)");
  const auto log = ball->Owner().AddComponent<ContactLog>();
  for (int frame = 1; frame <= 60; ++frame) {
    // Four units in a second, which brings the head from -2 to 2 and its front to 2.5. The ball,
    // held back by its drag, ends about its own radius further.
    broom->GetTransform().SetPosition({-4 + frame / 15.0f, 0, 0});
    driver.RunFrames();
  }
  EXPECT_GT(ball->Position().x, 2.8f);
  // The contact names the child's collider, not the body above it. It may be told more than once,
  // so only the name is fixed.
  EXPECT_THAT(log->lines, testing::AllOf(testing::Contains("hit Head"), testing::Each("hit Head")));
}

} // namespace
