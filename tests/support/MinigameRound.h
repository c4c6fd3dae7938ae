#pragma once

#include "minigames/records/MinigameData.h"
#include "support/Game.h"

namespace Testing {

/// The whole game in a session of one minigame, just after its play has begun. With KIVO4_SHOTS set it saves pictures
/// of the intro, the play and the outro.
class MinigameRound : public Game {
public:
  static constexpr int LowestLevel = 0, HighestLevel = 9;

  MinigameRound(std::string minigameId, int level);

  /// Where the play camera shows a point of the world, or an object.
  Engine::Vec2 ScreenPoint(const Engine::Vec3& world) const;
  Engine::Vec2 PlaceOf(const Engine::Ref<Engine::GameObject>& object) const;
  Engine::Vec2 PlaceOf(std::string_view path) const { return PlaceOf(Find(path)); }
  /// Presses at the first point, moves through the rest in so many seconds each, and lets go.
  void Stroke(const std::vector<Engine::Vec3>& points, double secondsEach = 0.3);
  /// The same as a person with a mouse carries a thing: takes hold, glides in steps that leave the finger resting
  /// between them, and comes to rest before letting go.
  void Carry(const std::vector<Engine::Vec3>& points, double secondsEach = 0.3);

  bool Decided() const;
  /// Waits for the outcome and plays the outro's joke to its end.
  Kivo4::EMinigameOutcome Outcome();
  /// Only with KIVO4_SHOTS set.
  void Photograph(std::string_view moment) const;

private:
  std::string id;
  int level;
};

} // namespace Testing
