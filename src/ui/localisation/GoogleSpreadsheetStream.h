#pragma once

#include "engine/net/HttpTransport.h"
#include "engine/scene/Component.h"

namespace Nimbrel::Localisation {

/// Set through `ApplicationSettings::Options`.
struct SpreadsheetOptions {
  std::string baseAddress = "https://docs.google.com";
};

/// Fetches one sheet of a public spreadsheet as tab-separated text, for tools that import string tables.
class GoogleSpreadsheetStream : public std::enable_shared_from_this<GoogleSpreadsheetStream> {
public:
  enum class FetchStatus { Running, Failed, Success };
  using ResultCallback = Engine::Delegate<void(GoogleSpreadsheetStream&, FetchStatus)>;

  /// Polls once a frame on `owningScript`, which is required.
  static std::shared_ptr<GoogleSpreadsheetStream> FetchSpreadsheet(std::string spreadsheetDocId,
                                                                   const Engine::Ref<Engine::Component>& owningScript,
                                                                   ResultCallback onFetchEnded,
                                                                   std::string sheetId = {});
  /// Sends the request at once.
  GoogleSpreadsheetStream(std::string spreadsheetDocId, std::string sheetId, ResultCallback onFetchResolved);

  FetchStatus Status() const { return status; }
  const std::string& DocumentID() const { return documentId; }
  const std::string& SheetID() const { return sheetId; }
  const std::string& DocumentContents() const { return documentContents; }
  std::string FullURL() const;

  /// Calls back once, at the first poll after the answer has come.
  void UpdateFetchRequest();

  static std::string DecodeHTMLChars(std::string_view value);

private:
  Engine::Routine PollEachFrame();

  std::string documentId;
  std::string sheetId;
  ResultCallback onFetchEnded;
  Engine::Task<Engine::HttpResponse> webRequestHandler;
  FetchStatus status = FetchStatus::Running;
  std::string documentContents;
};

} // namespace Nimbrel::Localisation
