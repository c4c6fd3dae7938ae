#pragma once

#include "engine/base/Errors.h"
#include "engine/reflect/Record.h"

namespace Sdk::PlayFab {

/// The codes that the game tells apart. Any other number is kept as it came.
enum class PlayFabErrorCode {
  Success = 0,
  Unknown = 1,
  InvalidParams = 1000,
  AccountNotFound = 1001,
  InvalidTitleId = 1004,
  AccountAlreadyLinked = 1011,
  InvalidReceipt = 1021,
  ReceiptAlreadyUsed = 1022,
  ItemNotFound = 1047,
  NameNotAvailable = 1058,
  InsufficientFunds = 1059,
  NoRemainingUses = 1062,
  NotAuthenticated = 1074,
  APINotEnabledForGameClientAccess = 1082,
  NotAuthorized = 1089,
  InvalidSessionTicket = 1100,
  InternalServerError = 1110,
  ServiceUnavailable = 1123,
  CloudScriptNotFound = 1136,
  LinkedIdentifierAlreadyClaimed = 1184,
  APIClientRequestRateLimitExceeded = 1199,
  ProfaneDisplayName = 1234,
  EntityTokenMissing = 1334,
  EntityTokenInvalid = 1335,
  EntityTokenExpired = 1336,
  EntityFileOperationPending = 1350,
  CloudScriptAzureFunctionsHTTPRequestError = 1473
};
ENGINE_ENUM(PlayFabErrorCode, Success, Unknown, InvalidParams, AccountNotFound, InvalidTitleId, AccountAlreadyLinked,
            InvalidReceipt, ReceiptAlreadyUsed, ItemNotFound, NameNotAvailable, InsufficientFunds, NoRemainingUses,
            NotAuthenticated, APINotEnabledForGameClientAccess, NotAuthorized, InvalidSessionTicket,
            InternalServerError, ServiceUnavailable, CloudScriptNotFound, LinkedIdentifierAlreadyClaimed,
            APIClientRequestRateLimitExceeded, ProfaneDisplayName, EntityTokenMissing, EntityTokenInvalid,
            EntityTokenExpired, EntityFileOperationPending, CloudScriptAzureFunctionsHTTPRequestError);

/// The body of an error answer.
struct PlayFabError {
  int HttpCode = 0;
  std::string HttpStatus;
  /// The code's name as the service gave it.
  std::string ErrorName;
  PlayFabErrorCode Error = PlayFabErrorCode::Unknown;
  std::string ErrorMessage;
  /// What is wrong with each named field of the request.
  std::optional<Engine::OrderedMap<std::string, std::vector<std::string>>> ErrorDetails;
  /// How long a throttled caller should wait before it tries again.
  std::optional<int> RetryAfterSeconds;

  /// The code by name, also for one that is not listed here.
  std::string CodeName() const;
  /// The message, and a line for each detail.
  std::string GenerateErrorReport() const;

  ENGINE_RECORD((HttpCode, "code", Engine::Required), (HttpStatus, "status"), (ErrorName, "error"),
                (Error, "errorCode", Engine::AsNumber | Engine::Required), (ErrorMessage, "errorMessage"),
                (ErrorDetails, "errorDetails", Engine::OmitIfNone),
                (RetryAfterSeconds, "retryAfterSeconds", Engine::OmitIfNone));
};

/// The exchange timed out or broke off, so the call may or may not have been carried out.
ENGINE_EXCEPTION(HttpRequestException);

} // namespace Sdk::PlayFab
