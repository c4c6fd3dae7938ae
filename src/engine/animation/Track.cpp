/*
 * Turns the name and JSON value of a track into data, and computes what its field shows at a given
 * moment. Named splits the name into mode, target and part, and ReadValues fills in either sorted
 * keys or an endless movement. Evaluate then works from the value the field would have without the
 * track, and relies on that sorting and on a period above 0.
 */
#include "engine/animation/Track.h"

#include "engine/reflect/Record.h"

#include <charconv>
#include <numbers>

namespace Engine {
namespace {

std::optional<Vec4> ReadValue(const JsonReader& reader) {
  if (reader.IsBool())
    return Vec4(reader.Bool() ? 1 : 0);
  if (reader.IsText())
    return reader.Text() == "rest" ? std::nullopt : std::optional(reader.As<Color>().ToVec4());
  if (!reader.IsList())
    return Vec4(reader.As<float>());
  if (reader.Size() > 4)
    reader.Fail("a value has at most four numbers");
  // Numbers left out of a list come from this default, so [2, 3] becomes (2, 3, 0, 1). A single
  // number or flag fills all four instead.
  Vec4 value(0, 0, 0, 1);
  for (std::size_t i = 0; i < reader.Size(); ++i)
    value[static_cast<int>(i)] = reader[i].As<float>();
  return value;
}

Track::Key ReadKey(float time, const JsonReader& reader) {
  // A flag has nothing between off and on, so it steps unless the key's name gives another ease.
  return {time, ReadValue(reader), reader.IsBool() ? std::optional(Ease::Step) : std::nullopt};
}

} // namespace

float ReadTime(std::string_view text, const JsonReader& reader) {
  float time = 0;
  const auto [end, error] = std::from_chars(text.begin(), text.end(), time);
  // The whole text has to be a number, so "1.5x" is refused, as are "inf" and "nan", which
  // from_chars itself accepts.
  if (error != std::errc() || end != text.end() || !std::isfinite(time) || time < 0)
    reader.Fail("expected a time in seconds as the name");
  return time;
}

Track Track::Named(std::string_view name) {
  Track track;
  track.name = name;
  if (name.starts_with('+') || name.starts_with('*')) {
    track.mode = name.front() == '+' ? Mode::Add : Mode::Multiply;
    name.remove_prefix(1);
  }
  if (name.size() > 2 && name[name.size() - 2] == '.') {
    if (const std::size_t letter = std::string_view("xyzwrgba").find(name.back()); letter != std::string_view::npos) {
      // Both sets of letters map to 0..3: "a" is at index 7, and 7 % 4 = 3, the same as "w".
      track.part = static_cast<int>(letter % 4);
      name.remove_suffix(2);
    }
  }
  const std::size_t dot = name.rfind('.');
  const std::string_view owner = dot == std::string_view::npos ? "" : name.substr(0, dot);
  const std::size_t colon = owner.find(':');
  // Without a dot, npos + 1 wraps to 0 and the whole name is the field. "Body/Arm:Sprite.color"
  // gives the path "Body/Arm", the component "Sprite" and the field "color".
  track.field = name.substr(dot + 1);
  track.path = owner.substr(0, colon);
  if (colon != std::string_view::npos)
    track.component = owner.substr(colon + 1);
  return track;
}

void Track::ReadValues(const JsonReader& reader) {
  if (reader.IsList()) {
    spread = true;
    // Five values lie at 0, 0.25, 0.5, 0.75 and 1. Counting at least two keeps the divisor at 1
    // for a list of one.
    const auto gaps = static_cast<float>(std::max<std::size_t>(reader.Size(), 2) - 1);
    for (std::size_t i = 0; i < reader.Size(); ++i)
      keys.push_back(ReadKey(static_cast<float>(i) / gaps, reader[i]));
    return;
  }
  if (!reader.IsObject()) {
    keys.push_back(ReadKey(0, reader));
    return;
  }

  reader.ForEachMember([this](std::string_view member, const JsonReader& value) {
    if (member == "wave" || member == "bounce" || member == "spin") {
      shape = member == "wave" ? Shape::Wave : member == "bounce" ? Shape::Bounce : Shape::Spin;
      amount = ReadValue(value).value_or(Vec4(0));
    } else if (member == "period") {
      if (value.Read(period); period <= 0)
        value.Fail("a period must be longer than 0");
    } else if (member == "phase") {
      value.Read(phase);
    } else {
      const std::size_t space = member.find(' ');
      Key key = ReadKey(ReadTime(member.substr(0, space), value), value);
      if (space != std::string_view::npos && !(key.ease = ParseEnum<Ease>(member.substr(space + 1))))
        value.Fail("there is no such ease");
      keys.push_back(key);
    }
  });
  if (shape != Shape::Keys && !keys.empty())
    reader.Fail("a track has either keys or an endless movement");
  // Evaluate searches by time, so the keys must be in order. Being stable, the sort leaves keys of
  // equal time as written, which makes a jump: the first is approached, the last is left from.
  std::ranges::stable_sort(keys, {}, &Key::time);
}

Vec4 Track::Evaluate(const Moment& moment, const Vec4& without) const {
  if (shape != Shape::Keys) {
    // Counted from elapsed, which isn't wrapped to the clip, and phase is in rounds. With period
    // 2, phase 0 and 0.5 seconds elapsed, rounds is 0.25: a wave is at 1, a bounce at about 0.71
    // and a spin at 0.25.
    const double rounds = moment.elapsed / period + phase;
    const double height = shape == Shape::Spin   ? rounds
                          : shape == Shape::Wave ? std::sin(2 * std::numbers::pi * rounds)
                                                 : std::abs(std::sin(std::numbers::pi * rounds));
    const Vec4 offset = amount * static_cast<float>(height);
    return without + (mode == Mode::Multiply ? without * offset : offset);
  }

  const auto shown = [&](const Key& key) {
    if (!key.value)
      return without;
    return mode == Mode::Add ? without + *key.value : mode == Mode::Multiply ? without * *key.value : *key.value;
  };
  const float time = !spread ? moment.time : moment.length > 0 ? moment.time / moment.length : 1;
  const auto to = std::ranges::upper_bound(keys, time, {}, &Key::time);
  // Before the first key, a default key at time 0 without a value stands in, so the field leaves
  // from its own value. With 4 in the field and a sole key of 10 at 2 seconds, a linear ease shows
  // 7 at 1 second. Without keys the field is left as it is.
  const Key from = to == keys.begin() ? Key() : *(to - 1);
  if (to == keys.end())
    return shown(from);
  return LerpUnclamped(shown(from), shown(*to),
                       Eased(to->ease.value_or(moment.ease), InverseLerp(from.time, to->time, time)));
}

} // namespace Engine
