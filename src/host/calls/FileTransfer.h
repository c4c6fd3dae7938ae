#pragma once

#include "engine/net/HttpTransport.h"
#include "host/Context.h"

namespace Kivo4::Host {

/// A file's address is this path followed by a secret.
inline constexpr std::string_view FileTransferPath = "/files/";

/// Serves the PUT or GET of a file's bytes. The secret is its only credential.
Engine::HttpResponse TransferFile(const Context& context, const std::string& secret,
                                  const Engine::HttpRequest& request);

} // namespace Kivo4::Host
