/*
 * Keeps accounts as folders under the save folder and logs a user in by making that folder's user
 * the active one. Each login or registration hands its work to AfterDelay, and the successful ones
 * end in Enter, which sets the user in FileUtilities. The adapter itself stores only the delay, so
 * its login state is whatever FileUtilities holds.
 */
#include "backend/local/LocalAuthenticationAdapter.h"

#include "backend/local/FileUtilities.h"
#include "backend/local/SimulatedDelay.h"
#include "engine/base/Strings.h"
#include "engine/storage/Files.h"
#include "ui/localisation/LocID.h"

#include <fmt/format.h>

using namespace Engine;

namespace Nimbrel::LocalServer {
namespace {

// Gives "<address hash>-<password hash>". RegisterAsync relies on the address coming first,
// followed by the dash.
std::string AccountId(const std::string& email, const std::string& password) {
  return fmt::format("{}-{}", LocalAuthenticationAdapter::GetStableHashCode(email),
                     LocalAuthenticationAdapter::GetStableHashCode(password));
}

/// Makes the account if it is not there. Its id is the name of one folder.
std::shared_ptr<Kivo4::IUser> Enter(const std::string& userId) {
  // True only when the folder was not there before, which tells LocalUser whether the account is
  // new.
  const bool created = std::filesystem::create_directories(Files::Child(FileUtilities::SaveFolder(), userId));
  const auto user = std::make_shared<LocalUser>(userId, created);
  FileUtilities::SetActiveUser(user);
  return user;
}

} // namespace

std::uint32_t LocalAuthenticationAdapter::GetStableHashCode(std::string_view text) {
  return static_cast<std::uint32_t>(Localisation::LocID(text).Hash());
}

bool LocalAuthenticationAdapter::IsLoggedIn() const {
  return FileUtilities::ActiveUser() != nullptr;
}

std::shared_ptr<Kivo4::IUser> LocalAuthenticationAdapter::ActiveUser() const {
  if (!IsLoggedIn())
    throw InvalidOperationException("No user is currently logged in");
  return FileUtilities::ActiveUser();
}

auto LocalAuthenticationAdapter::LoginAnonymous(std::string userId, bool, Token token) -> Login {
  return AfterDelay(simulatedDelay, token, [userId] { return Enter(userId); });
}

auto LocalAuthenticationAdapter::RegisterAsync(std::string email, std::string password, Token token) -> Login {
  return AfterDelay(simulatedDelay, token, [email, password] {
    // Matches the address under any password. The dash ends the number, so hash 12 does not match
    // a folder that starts with "123-".
    const std::string prefix = fmt::format("{}-", GetStableHashCode(email));
    for (const std::filesystem::path& account : Files::ListFolders(FileUtilities::SaveFolder()))
      if (account.filename().native().starts_with(prefix))
        throw InvalidOperationException("User already exists with this email");
    return Enter(AccountId(email, password));
  });
}

auto LocalAuthenticationAdapter::LoginAsync(std::string email, std::string password, Token token) -> Login {
  return AfterDelay(simulatedDelay, token, [id = AccountId(email, password)] {
    // Checked before Enter, which would otherwise create an account for a mistyped password
    // instead of refusing it.
    if (!std::filesystem::is_directory(FileUtilities::SaveFolder() / id))
      throw InvalidOperationException("Invalid login details");
    return Enter(id);
  });
}

} // namespace Nimbrel::LocalServer
