/*
 * Wraps PCRE2 for UTF-8 text: a pattern is compiled once and then shared, unchanged, by the copies
 * of a Regex. Every search goes through Match, which turns PCRE2's byte offsets into copied
 * groups. Matches repeats it along the text, and both forms of Replace build their result from
 * that list. PCRE2 error codes become exceptions, except that finding nothing is an empty result.
 */
#include "engine/base/Regex.h"

// Must come before pcre2.h, which uses it to map the plain pcre2_ names to the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include "engine/base/Errors.h"

namespace Engine {
namespace {

// An empty view may hold a null pointer, so PCRE2 is given an empty literal instead.
PCRE2_SPTR Units(std::string_view text) {
  return reinterpret_cast<PCRE2_SPTR>(text.empty() ? "" : text.data());
}

std::string Describe(int errorCode) {
  PCRE2_UCHAR message[256] = {};
  pcre2_get_error_message(errorCode, message, std::size(message));
  return reinterpret_cast<const char*>(message);
}

} // namespace

struct Regex::Compiled {
  std::string pattern;
  std::unique_ptr<pcre2_code, decltype(&pcre2_code_free)> code;
};

// With UCP, classes such as \w and \d follow Unicode properties. Malformed UTF-8 in a searched
// text matches nothing there instead of making the search fail, but in the pattern it is an error.
Regex::Regex(std::string_view pattern, Options options) {
  const uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF | (options.ignoreCase ? PCRE2_CASELESS : 0) |
                         (options.multiline ? PCRE2_MULTILINE : 0) | (options.singleline ? PCRE2_DOTALL : 0);
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(Units(pattern), pattern.size(), flags, &error, &offset, nullptr);
  if (!code)
    throw ArgumentException(fmt::format("Bad pattern \"{}\" at {}: {}", pattern, offset, Describe(error)));
  compiled = std::make_shared<const Compiled>(Compiled{std::string(pattern), {code, pcre2_code_free}});
}

const std::string& Regex::Pattern() const {
  return compiled->pattern;
}

bool Regex::IsMatch(std::string_view text) const {
  return Match(text).has_value();
}

// `start` does not cut the text: "^" and lookbehind still see what precedes it, so "^b" finds
// nothing in "ab" from 1.
std::optional<RegexMatch> Regex::Match(std::string_view text, size_t start) const {
  if (start > text.size())
    return std::nullopt;
  // Made anew for each call, so that threads sharing the compiled code do not share results.
  const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
      pcre2_match_data_create_from_pattern(compiled->code.get(), nullptr), pcre2_match_data_free);
  const int groupsSet = pcre2_match(compiled->code.get(), Units(text), text.size(), start, 0, data.get(), nullptr);
  if (groupsSet == PCRE2_ERROR_NOMATCH)
    return std::nullopt;
  if (groupsSet < 0) {
    throw InvalidOperationException(fmt::format("Cannot match \"{}\": {}", Pattern(), Describe(groupsSet)));
  }

  const PCRE2_SIZE* bounds = pcre2_get_ovector_pointer(data.get());
  RegexMatch match{.index = bounds[0], .length = bounds[1] - bounds[0]};
  // Sized by the pattern, as `groupsSet` ends at the last group that took part. For "(a)|(b)" on
  // "a" it is 2, yet there are three groups, the last empty.
  match.groups.resize(pcre2_get_ovector_count(data.get()));
  for (int group = 0; group < groupsSet; ++group, bounds += 2) {
    if (bounds[0] != PCRE2_UNSET)
      match.groups[group] = text.substr(bounds[0], bounds[1] - bounds[0]);
  }
  return match;
}

std::vector<RegexMatch> Regex::Matches(std::string_view text) const {
  std::vector<RegexMatch> matches;
  size_t start = 0;
  while (auto match = Match(text, start)) {
    start = match->index + match->length;
    // An empty match would be found again at the same place, so the search moves on by one whole
    // character, past any continuation bytes. "x*" on the two bytes of "é" matches at 0 and 2,
    // then start 3 ends the loop.
    if (match->length == 0) {
      do
        ++start;
      while (start < text.size() && (text[start] & 0xC0) == 0x80);
    }
    matches.push_back(std::move(*match));
  }
  return matches;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
  return Replace(text, [replacement](const RegexMatch& match) {
    std::string result;
    for (size_t i = 0; i < replacement.size(); ++i) {
      const char next = replacement[i] == '$' && i + 1 < replacement.size() ? replacement[i + 1] : '\0';
      // Just one digit is read, so "$12" is group 1 and then "2". A "$" before a group the pattern
      // lacks is kept as it stands.
      if (next >= '0' && next <= '9' && next - '0' < std::ssize(match.groups)) {
        result += match.groups[replacement[++i] - '0'];
      } else {
        result += replacement[next == '$' ? ++i : i];
      }
    }
    return result;
  });
}

std::string Regex::Replace(std::string_view text,
                           const std::function<std::string(const RegexMatch&)>& replacement) const {
  std::string result;
  size_t copied = 0;
  for (const RegexMatch& match : Matches(text)) {
    result.append(text.substr(copied, match.index - copied)).append(replacement(match));
    copied = match.index + match.length;
  }
  return result.append(text.substr(copied));
}

std::string Regex::Escape(std::string_view text) {
  std::string result;
  // Going by bytes is enough: the escaped characters are ASCII and never occur inside a longer
  // UTF-8 sequence.
  for (const char c : text) {
    if (std::string_view("\\^$.|?*+()[]{}-# ").find(c) != std::string_view::npos)
      result += '\\';
    result += c;
  }
  return result;
}

} // namespace Engine
