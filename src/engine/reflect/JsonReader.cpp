/*
 * Reads typed values out of a JSON tree and writes them into one. A reader is a node with a link
 * to its parent: list items and members come as child readers, and an error follows the links
 * upwards to name its place. The typed accessors check the node's kind first and end in `Fail`
 * when it does not fit, so callers can use what they return unchecked. A writer points at one node
 * of the tree and fills it in place.
 */
#include "engine/reflect/JsonReader.h"

#include "engine/base/Errors.h"

#include <charconv>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine {
namespace {

// The whole text must be a number: "12" gives 12, but "12px" and the empty text give nothing.
std::optional<double> NumberIn(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

[[noreturn]] void FailExpecting(const JsonReader& reader, std::string_view expected) {
  reader.Fail(fmt::format("expected {}, found {}", expected, reader.Node().type_name()));
}

/// A number that may stand for an integer, though JSON does not hold it as one.
double IntegerLike(const JsonReader& reader) {
  // Null gives 0, true gives 1, and both 2.7 and "2.7" give 3. Text that is no number falls
  // through to `Number`, which fails.
  if (reader.Options().lenientIntegers) {
    if (reader.IsNull())
      return 0;
    if (reader.IsBool())
      return reader.Bool() ? 1 : 0;
    if (const auto number = reader.IsText() ? NumberIn(reader.Text()) : std::nullopt)
      return std::nearbyint(*number);
    return std::nearbyint(reader.Number());
  }
  // 3.0 passes as 3, while 3.5 fails instead of being cut.
  if (!reader.IsNumber() || reader.Number() != std::floor(reader.Number()))
    FailExpecting(reader, "an integer");
  return reader.Number();
}

} // namespace

const ContentResolver& JsonReader::Resolver() const {
  if (!options->resolver)
    Fail("only content can name other content");
  return *options->resolver;
}

// Recurses to the root and appends on the way back, as in `$.items[2].name`. An item of a list has
// an index and no name; a member has `NoIndex`.
std::string JsonReader::Path() const {
  if (!parent)
    return name.empty() ? "$" : std::string(name);
  return index == NoIndex ? fmt::format("{}.{}", parent->Path(), name) : fmt::format("{}[{}]", parent->Path(), index);
}

void JsonReader::Fail(std::string_view problem) const {
  throw JsonException(fmt::format("{}{}{}: {}", options->source, options->source.empty() ? "" : ": ", Path(), problem));
}

bool JsonReader::IsNull() const {
  return node->is_null();
}
bool JsonReader::IsBool() const {
  return node->is_boolean();
}
bool JsonReader::IsNumber() const {
  return node->is_number();
}
bool JsonReader::IsText() const {
  return node->is_string();
}
bool JsonReader::IsList() const {
  return node->is_array();
}
bool JsonReader::IsObject() const {
  return node->is_object();
}

bool JsonReader::Bool() const {
  if (!IsBool())
    FailExpecting(*this, "true or false");
  return node->get<bool>();
}

double JsonReader::Number() const {
  if (!IsNumber())
    FailExpecting(*this, "a number");
  return node->get<double>();
}

// Numbers stored as integers take the first two branches and keep all 64 bits, which a detour
// through `double` would not. Unsigned ones are tested first, since `is_number_integer` is true
// for them too and one above the signed maximum would wrap. Whatever leaves `value` empty is
// reported as out of range.
std::int64_t JsonReader::Integer(std::int64_t min, std::int64_t max) const {
  std::optional<std::int64_t> value;
  if (node->is_number_unsigned()) {
    if (const auto number = node->get<std::uint64_t>(); std::in_range<std::int64_t>(number))
      value = static_cast<std::int64_t>(number);
  } else if (node->is_number_integer()) {
    value = node->get<std::int64_t>();
  } else if (const double number = IntegerLike(*this); std::abs(number) < 0x1p63) {
    // The bound keeps this cast defined: it turns away 1e19, and also NaN, for which the
    // comparison is false.
    value = static_cast<std::int64_t>(number);
  }
  if (!value || *value < min || *value > max)
    Fail(fmt::format("expected an integer from {} to {}", min, max));
  return *value;
}

const std::string& JsonReader::Text() const {
  if (!IsText())
    FailExpecting(*this, "a text");
  return node->get_ref<const std::string&>();
}

// A number needs no enumerator, only to fit an `int`. This reads back what `SetEnum` writes for a
// value without a name.
long long JsonReader::EnumValue(std::span<const Enumerator> enumerators) const {
  if (!IsText())
    return Integer(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  if (const auto value = EnumeratorValue(enumerators, Text()))
    return *value;
  std::vector<std::string_view> names;
  for (const Enumerator& enumerator : enumerators)
    names.push_back(enumerator.name);
  Fail(fmt::format("\"{}\" is not one of: {}", Text(), fmt::join(names, ", ")));
}

std::size_t JsonReader::Size() const {
  if (!IsList())
    FailExpecting(*this, "a list");
  return node->size();
}

JsonReader JsonReader::operator[](std::size_t at) const {
  if (at >= Size())
    Fail(fmt::format("expected a list of at least {}", at + 1));
  return {(*node)[at], *this, {}, at};
}

// The child gets the tree's own `key` and not `member`, because it keeps only a view of its name
// and the caller's text may be gone before an error asks for the path.
std::optional<JsonReader> JsonReader::Member(std::string_view member) const {
  if (!IsObject())
    FailExpecting(*this, "an object");
  for (const auto& [key, value] : node->get_ref<const Json::object_t&>())
    if (key == member)
      return JsonReader(value, *this, key, NoIndex);
  return std::nullopt;
}

// Null counts as missing here, whereas `Member` returns it as found.
JsonReader JsonReader::RequiredMember(std::string_view member) const {
  const auto found = Member(member);
  if (!found || found->IsNull())
    Fail(fmt::format("\"{}\" is missing", member));
  return *found;
}

void JsonReader::ForEachMember(FunctionRef<void(const std::string&, const JsonReader&)> visit) const {
  if (!IsObject())
    FailExpecting(*this, "an object");
  for (const auto& [key, value] : node->get_ref<const Json::object_t&>())
    if (!options->strict || key != "comment")
      visit(key, JsonReader(value, *this, key, NoIndex));
}

void JsonWriter::SetBool(bool value) const {
  *node = value;
}
void JsonWriter::SetInteger(std::int64_t value) const {
  *node = value;
}
void JsonWriter::SetNumber(double value) const {
  *node = value;
}
// Goes through the shortest text of the float, because widening 4.99f directly would store
// 4.989999771118164.
void JsonWriter::SetNumber(float value) const {
  *node = NumberIn(fmt::format("{}", value)).value_or(value);
}
void JsonWriter::SetText(std::string_view value) const {
  *node = std::string(value);
}
void JsonWriter::MakeList() const {
  *node = Json::array();
}
void JsonWriter::MakeObject() const {
  *node = Json::object();
}
// The first item turns a null node into a list, so `MakeList` matters for a list that stays empty.
// The next `Append` may move the items, so finish with one writer before asking for another.
JsonWriter JsonWriter::Append() const {
  return JsonWriter(node->emplace_back());
}
JsonWriter JsonWriter::Member(std::string_view name) const {
  return JsonWriter((*node)[std::string(name)]);
}

void JsonWriter::SetEnum(std::span<const Enumerator> enumerators, long long value) const {
  const auto found = std::ranges::find(enumerators, value, &Enumerator::value);
  if (found != enumerators.end())
    SetText(found->name);
  else
    SetInteger(value);
}

} // namespace Engine
