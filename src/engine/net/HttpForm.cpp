/*
 * Collects fields in order and encodes them only in `PostTo`, which leaves the form unchanged, so
 * it can be posted again.
 */
#include "engine/net/HttpForm.h"

#include "engine/base/Crypto.h"
#include "engine/base/Strings.h"

namespace Engine {
namespace {

// A quote would end the quoted name early and a line break would start a new header: a"b becomes
// a%22b.
std::string HeaderSafe(std::string_view text) {
  return Replace(Replace(Replace(text, "\"", "%22"), "\r", "%0D"), "\n", "%0A");
}

} // namespace

void HttpForm::AddField(std::string name, std::string value) {
  fields.push_back({std::move(name), std::move(value)});
}

void HttpForm::AddFile(std::string name, std::string bytes, std::string fileName, std::string contentType) {
  fields.push_back({std::move(name), std::move(bytes), std::move(fileName), std::move(contentType)});
}

HttpRequest HttpForm::PostTo(std::string url) const {
  // One file makes the whole form multipart, even if its name is empty. A form without fields
  // posts an empty URL-encoded body.
  if (std::ranges::none_of(fields, [](const Field& field) { return field.fileName.has_value(); })) {
    std::vector<std::string> pairs;
    for (const Field& field : fields)
      pairs.push_back(EscapeUrl(field.name) + "=" + EscapeUrl(field.value));
    return HttpRequest::Post(std::move(url), Join(pairs, "&"), "application/x-www-form-urlencoded");
  }

  // Must not occur within any value, as values are written unescaped; hence a new one for each
  // request.
  const std::string boundary = NewGuid();
  std::string body;
  for (const Field& field : fields) {
    body += fmt::format("--{}\r\nContent-Disposition: form-data; name=\"{}\"", boundary, HeaderSafe(field.name));
    if (field.fileName) {
      body += fmt::format("; filename=\"{}\"\r\nContent-Type: {}", HeaderSafe(*field.fileName),
                          HeaderSafe(field.contentType));
    }
    body += "\r\n\r\n" + field.value + "\r\n";
  }
  // The two trailing dashes mark the end of the last part.
  body += "--" + boundary + "--\r\n";
  return HttpRequest::Post(std::move(url), std::move(body), "multipart/form-data; boundary=" + boundary);
}

} // namespace Engine
