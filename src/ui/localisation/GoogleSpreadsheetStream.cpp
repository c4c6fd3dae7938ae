/*
 * Downloads a spreadsheet sheet over HTTP and reports the outcome through a callback.
 * `FetchSpreadsheet` builds the stream, whose constructor sends the request, and then starts a
 * routine on the owner that polls until the status leaves `Running`.
 */
#include "ui/localisation/GoogleSpreadsheetStream.h"

#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/net/Http.h"
#include "engine/scene/Application.h"

using namespace Engine;

namespace Nimbrel::Localisation {

std::shared_ptr<GoogleSpreadsheetStream> GoogleSpreadsheetStream::FetchSpreadsheet(std::string spreadsheetDocId,
                                                                                   const Ref<Component>& owningScript,
                                                                                   ResultCallback onFetchEnded,
                                                                                   std::string sheetId) {
  if (!owningScript)
    throw Exception(
        "FetchSpreadsheet Invoked. However, you CANNOT have the owningScript be NULL. This is a critical item");
  auto stream = std::make_shared<GoogleSpreadsheetStream>(std::move(spreadsheetDocId), std::move(sheetId),
                                                          std::move(onFetchEnded));
  owningScript->StartRoutine(stream->PollEachFrame());
  return stream;
}

// The request is built from `documentId` and `sheetId`, so both must stay declared before
// `webRequestHandler`: members are initialised in the order of their declaration.
GoogleSpreadsheetStream::GoogleSpreadsheetStream(std::string spreadsheetDocId, std::string sheetId,
                                                 ResultCallback onFetchResolved)
    : documentId(std::move(spreadsheetDocId)), sheetId(std::move(sheetId)), onFetchEnded(std::move(onFetchResolved)),
      webRequestHandler(Http::Send(HttpRequest::Get(FullURL()))) {}

std::string GoogleSpreadsheetStream::FullURL() const {
  // Document "abc" with sheet "7" ends in "/spreadsheets/d/abc/export?format=tsv&gid=7"; an empty
  // sheet id leaves out the last parameter.
  return App().Settings().Options<SpreadsheetOptions>().baseAddress + "/spreadsheets/d/" + EscapeUrl(documentId) +
         "/export?format=tsv" + (sheetId.empty() ? "" : "&gid=" + EscapeUrl(sheetId));
}

void GoogleSpreadsheetStream::UpdateFetchRequest() {
  // Once the status has settled, further calls return here, which keeps the callback to a single
  // call.
  if (status != FetchStatus::Running || !webRequestHandler.IsDone())
    return;
  const HttpResponse response = webRequestHandler.Result();
  status = response.Succeeded() ? FetchStatus::Success : FetchStatus::Failed;
  if (response.Succeeded())
    documentContents = DecodeText(response.body);
  else
    Log::Error("Failed to communicate with \"{}\"... Error returned as {}", FullURL(), response.ErrorText());
  // Status and contents are set by now, so the callback can read both from the stream. After a
  // failure the contents are still empty.
  onFetchEnded(*this, status);
}

Routine GoogleSpreadsheetStream::PollEachFrame() {
  while (status == FetchStatus::Running) {
    UpdateFetchRequest();
    co_await NextFrame();
  }
}

std::string GoogleSpreadsheetStream::DecodeHTMLChars(std::string_view value) {
  // The innermost call runs first: outer quotes go, then every backslash, and then the tags become
  // a line break or a comma. Backslashes are dropped, not interpreted, so a backslash followed by
  // n leaves just the n.
  return Replace(Replace(Replace(Trim(value, "\""), "\\", ""), "<br>", "\n"), "<c>", ",");
}

} // namespace Nimbrel::Localisation
