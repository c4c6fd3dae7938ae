#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace Engine {

/// Named fields and files to be posted: URL-encoded, or as multipart data when there is a file.
class HttpForm {
public:
  void AddField(std::string name, std::string value);
  void AddFile(std::string name, std::string bytes, std::string fileName,
               std::string contentType = "application/octet-stream");

  HttpRequest PostTo(std::string url) const;

private:
  struct Field {
    std::string name;
    std::string value;
    std::optional<std::string> fileName;
    std::string contentType;
  };

  std::vector<Field> fields;
};

} // namespace Engine
