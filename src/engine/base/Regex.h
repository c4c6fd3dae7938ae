#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct RegexMatch {
  /// Where the match lies in the searched text, in bytes.
  size_t index = 0;
  size_t length = 0;
  /// The whole match, then each group; empty for a group that took no part.
  std::vector<std::string> groups;

  const std::string& Value() const { return groups.front(); }
};

/// A compiled Perl-style pattern over UTF-8. Copies are cheap, and one may be used by several threads at once.
/// Never begin an alternative with ".*": it adds nothing to a search and makes it quadratic.
class Regex {
public:
  struct Options {
    bool ignoreCase;
    /// "^" and "$" also match at line breaks.
    bool multiline;
    /// "." also matches a line break.
    bool singleline;
  };

  /// Throws `ArgumentException` for a malformed pattern.
  explicit Regex(std::string_view pattern, Options options = {});

  const std::string& Pattern() const;

  /// Whether the pattern is found anywhere in `text`.
  bool IsMatch(std::string_view text) const;
  std::optional<RegexMatch> Match(std::string_view text, size_t start = 0) const;
  std::vector<RegexMatch> Matches(std::string_view text) const;

  /// Replaces every match. In `replacement`, "$0" to "$9" stand for groups and "$$" for "$".
  std::string Replace(std::string_view text, std::string_view replacement) const;
  std::string Replace(std::string_view text, const std::function<std::string(const RegexMatch&)>& replacement) const;

  /// A pattern that matches exactly `text`.
  static std::string Escape(std::string_view text);

private:
  struct Compiled;
  std::shared_ptr<const Compiled> compiled;
};

} // namespace Engine
