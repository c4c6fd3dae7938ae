#pragma once

#include "engine/canvas/Graphic.h"

namespace Engine {

class Sprite;

/// How a picture that is no nine-slice meets a rectangle of another shape.
ENGINE_DEFINE_ENUM(ImageFit, Stretch, Contain, Cover, Tile);
/// The way an image grows with its fill amount. Radial fills start at the top.
ENGINE_DEFINE_ENUM(ImageFill, Right, Left, Up, Down, Clockwise, Anticlockwise);

/// A sprite, sliced if it has a border, or without one a plain rectangle.
class Image : public Graphic {
public:
  const std::shared_ptr<Sprite>& GetSprite() const { return sprite; }
  void SetSprite(std::shared_ptr<Sprite> value);
  /// Shown in place of the sprite until it is set to none.
  void SetOverrideSprite(std::shared_ptr<Sprite> value);
  const std::shared_ptr<Sprite>& ShownSprite() const { return overrideSprite ? overrideSprite : sprite; }

  float FillAmount() const { return fillAmount; }
  /// Clamped to 0..1.
  void SetFillAmount(float value);

  float PreferredWidth() const override;
  float PreferredHeight(float width) const override;
  std::optional<AlphaMask> MaskShape(float pixelsPerUnit) override;

private:
  void BuildMesh(GraphicMesh& mesh) override;
  bool IsSliced() const;
  /// Units of the rectangle to one of the sprite's border, which shrinks rather than overlap.
  float BorderScale() const;
  /// Of a sprite that is neither sliced nor tiled, before it is cut to the rectangle.
  float WholeScale() const;
  Rect WholeRect() const;
  void AddSlices(GraphicMesh& mesh) const;
  void AddTiles(GraphicMesh& mesh) const;
  void AddWhole(GraphicMesh& mesh) const;

  std::shared_ptr<Sprite> sprite;
  std::shared_ptr<Sprite> overrideSprite;
  ImageFit fit = ImageFit::Stretch;
  float spriteScale = 1;
  std::optional<Color> bottomColor;
  ImageFill fill = ImageFill::Right;
  float fillAmount = 1;

  ENGINE_TYPE(Image);
};

} // namespace Engine
