#pragma once

#include "minigames/components/MinigameComponent.h"
#include "minigames/components/drawing/Rasteriser.h"

namespace Engine {
class Graphic;
class Image;
} // namespace Engine

namespace Kivo4 {

/// A scratch card on a world canvas: the pointer wears away its mask, and it is complete when the pointer has passed
/// enough hidden points. Places and lengths are pixels of the mask from its bottom-left, one for each unit of its
/// rectangle. It works whether or not it is running, and reads the live pointer.
class Scratchie : public MinigameComponent {
public:
  /// Covers the card again. Points that were found stay found.
  void Start();
  void Complete();
  void GenerateRandomCoordinates();

  static glm::ivec2 ToVec2Int(Engine::Vec2 point) { return point; }
  /// Anticlockwise.
  static Engine::Vec2 Rotated(Engine::Vec2 point, float degrees);

  bool Completed = false;

private:
  void OnStart() override { Start(); }
  void OnUpdate() override;
  Engine::Vec2 ToMaskPixels(Engine::Vec2 screenPoint) const;
  void TestWinPoints(Engine::Vec2 position);

  Engine::WiredEvent<Engine::Ref<Scratchie>> onCoordinateCovered, onCompleted;
  Engine::Ref<Engine::Image> scratchMask;
  float scratchRadius = 0;
  /// How far the pointer must move between two discs.
  float minVertDistance = 0;
  float winCoordinateCount = 0;
  std::vector<Engine::Vec2> winCoordinates;
  float coordinatesRequired = 0;
  /// One for each point.
  std::vector<bool> coordinatesCompleted;
  float coordinateDistanceThreshold = 0;
  Engine::Color paintColor = Engine::Color::Clear();
  bool disableDrawingOnCompletion = true;

  std::optional<Rasteriser> rasteriser;
  Engine::Vec2 textureSize{0};
  Engine::Vec2 lastScratchPos{0};
  /// The card's graphics, with their colours at the first start.
  std::vector<std::pair<Engine::Ref<Engine::Graphic>, Engine::Color>> initColors;

  ENGINE_TYPE(Scratchie);
};

} // namespace Kivo4
