/*
 * Runs each content load through two layers of recovery: an inner one that repeats it silently,
 * and an outer one that lets the player ask for another try. The public methods only pack their
 * arguments into a job, which both layers can start afresh for each attempt.
 */
#include "core/content/Kivo4Addressables.h"

#include "core/async/AsyncCall.h"
#include "core/async/RetryPolicy.h"

using namespace Engine;

namespace Kivo4::Core {

namespace {

template <class T> Task<T> CheckAndRetryCommonErrors(AsyncCall::Job<T> load, CancellationToken token) {
  static const Regex noDataRegex("Received no data in response");
  try {
    co_return co_await Utilities::RetryPolicy<T>()
        .RetryOnErrorRegexMatch(noDataRegex)
        .WithMaxRetryCount(1)
        .Call([&] { return WithCancellation(load(), token); }, token);
  } catch (const OperationCancelledException&) {
    // A cancelled load ends here as an ordinary empty result, so the outer layer sees no error for
    // which to offer a retry.
    co_return T{};
  }
}

template <class T> Task<T> LoadWithRetries(AsyncCall::Job<T> load, CancellationToken token) {
  const auto outcome = co_await AsyncCall::TryAllowRetry<T>(
      [&] { return CheckAndRetryCommonErrors(load, token); }, "Popups_ErrorInternet_Title"_loc,
      "Popups_ErrorInternet"_loc, AsyncCall::LoadingScreenType::None, /*allowCancel=*/false,
      /*rethrowException=*/true, /*catchAllErrors=*/false);
  co_return outcome.Result;
}

} // namespace

Task<std::shared_ptr<Asset>> Kivo4Addressables::Load(ContentKey key, const Type* type, CancellationToken token) {
  // The job copies the key, because it can run again long after this call has returned.
  return LoadWithRetries<std::shared_ptr<Asset>>([=] { return ContentDelivery::Load(key, *type); }, std::move(token));
}

Task<Ref<GameObject>> Kivo4Addressables::InstantiateAsync(ContentKey key, Ref<GameObject> parent,
                                                          CancellationToken token) {
  return LoadWithRetries<Ref<GameObject>>([=] { return ContentDelivery::Instantiate(key, parent); }, std::move(token));
}

} // namespace Kivo4::Core
