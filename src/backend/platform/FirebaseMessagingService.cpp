/*
 * Starts the push messaging client, asks it for the device token and keeps that token up to date
 * through an event. The order is to check the dependencies, take the instance, subscribe, and then
 * request the token. If the check fails, the client pointer stays null and `FirebaseApp` throws
 * from then on.
 */
#include "backend/platform/FirebaseMessagingService.h"

#include "engine/base/Log.h"
#include "framework/services/DeclareService.h"
#include "monetisation/analytics/IAnalyticsInitService.h"
#include "sdk/messaging/PushMessaging.h"

namespace Kivo4 {

using namespace Engine;
using namespace Sdk::Messaging;

ENGINE_REGISTER(FirebaseMessagingService, type) {
  DeclareService(type).DependsOn<IAnalyticsInitService>();
}

PushMessaging& FirebaseMessagingService::FirebaseApp() const {
  if (!firebaseApp)
    throw InvalidOperationException("Firebase has not successfully initialised");
  return *firebaseApp;
}

Task<> FirebaseMessagingService::InitEssentials() {
  if (!co_await PushMessaging::CheckDependenciesAsync()) {
    Log::Error("Firebase failed to initialise. Logging the error, but wont't halt full app initialisation.");
    co_return;
  }
  firebaseApp = &PushMessaging::DefaultInstance();
  // Subscribed before the request, so a token or message that arrives while the request is pending
  // is handled too.
  firebaseApp->TokenReceived += {this, &FirebaseMessagingService::OnTokenReceived};
  firebaseApp->MessageReceived += {this, &FirebaseMessagingService::OnMessageReceived};

  const Task<std::string> request = firebaseApp->GetTokenAsync();
  // `Settled` hands the failure over as a value instead of throwing it, which lets start-up go on.
  const Error error = co_await request.Settled();
  if (error)
    Log::Error("{} getting FCM token: {}", error.As<MessagingException>() ? "FirebaseException" : "Exception",
               error.ToString());
  // The result is read only when there was no error.
  deviceToken = error ? "" : request.Result();
  Log::Info("Received firebase device token: (not shown)");
}

void FirebaseMessagingService::OnTokenReceived(const std::string& token) {
  deviceToken = token;
  // The token itself is kept out of the log.
  Log::Info("Firebase Received Registration Token: (not shown)");
}

void FirebaseMessagingService::OnMessageReceived(const PushMessage& message) {
  Log::Info("Received a new message from: " + message.From);
}

} // namespace Kivo4
