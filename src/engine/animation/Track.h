#pragma once

#include "engine/base/Math.h"
#include "engine/tween/Ease.h"

#include <vector>

namespace Engine {

class JsonReader;

/// The seconds that `text`, from the name of the member at `reader`, states.
float ReadTime(std::string_view text, const JsonReader& reader);

/// One field's value over time. docs/motion.md shows how tracks are written.
struct Track {
  /// What its value does to the field's own.
  enum class Mode { Replace, Add, Multiply };
  enum class Shape { Keys, Wave, Bounce, Spin };

  struct Key {
    /// In seconds, or with `spread` as a fraction of the clip.
    float time = 0;
    /// None stands for the value that the field has without this track.
    std::optional<Vec4> value;
    /// How the value arrives here; the clip's ease unless given.
    std::optional<Ease> ease;
  };

  /// The moment of a clip that is shown.
  struct Moment {
    /// Within the clip, and since it began to play.
    float time = 0;
    double elapsed = 0;
    float length = 0;
    Ease ease = Ease::Linear;
  };

  /// Takes apart "[+|*][Object/Path][:Component].field[.part]".
  static Track Named(std::string_view name);

  void ReadValues(const JsonReader& reader);
  /// The time of its last key, if its keys have times of their own.
  float End() const { return spread || keys.empty() ? 0 : keys.back().time; }
  /// What the field shows, given the value it would have without this track.
  Vec4 Evaluate(const Moment& moment, const Vec4& without) const;

  std::string name;
  std::string path;
  std::string component;
  std::string field;
  /// Which of the field's numbers; all unless given.
  std::optional<int> part;
  Mode mode = Mode::Replace;

  Shape shape = Shape::Keys;
  std::vector<Key> keys;
  bool spread = false;
  Vec4 amount{0};
  float period = 1;
  float phase = 0;
};

} // namespace Engine
