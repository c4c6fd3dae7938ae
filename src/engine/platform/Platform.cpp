/*
 * Answers questions about the device from the `PlatformOptions` in the application's settings, and
 * links the clipboard, web addresses and folders to the desktop through SDL. The clipboard and the
 * opening of addresses reach the desktop only in the display mode `Window`. `OpenAddress` and
 * `Reveal` each check what they are given, then share `Open`, which warns or raises the event.
 */
#include "engine/platform/Platform.h"

#include "engine/base/Crypto.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Register.h"
#include "engine/scene/Application.h"
#include "engine/storage/Files.h"

#include <SDL.h>
#include <unistd.h>

namespace Engine {
namespace {

PlatformOptions& Options() {
  return App().Settings().Options<PlatformOptions>();
}
bool HasDesktop() {
  return Screen::Mode() == DisplayMode::Window;
}

/// The desktop hands addresses to xdg-open, and the window system cannot tell whether that is there.
bool CanStartBrowser() {
  if (!HasDesktop())
    return false;
  // An unset `PATH` counts as empty, so nothing is found. Empty entries are passed over rather
  // than read as the current folder.
  const char* path = std::getenv("PATH");
  for (const std::string& folder : Split(path ? path : "", ':'))
    if (!folder.empty() && access((std::filesystem::path(folder) / "xdg-open").c_str(), X_OK) == 0)
      return true;
  return false;
}

} // namespace

ENGINE_REGISTER(Platform, type) {
  type.Base<System>();
}

RuntimePlatform Platform::Current() {
  return Options().platform;
}
bool Platform::IsDevelopmentBuild() {
  return Options().developmentBuild;
}
InstallMode Platform::GetInstallMode() {
  return Options().installMode;
}
std::string Platform::Version() {
  return Options().version;
}
std::string Platform::DeviceModel() {
  return Options().deviceModel;
}
std::string Platform::OperatingSystem() {
  return Options().operatingSystem;
}
std::string Platform::SystemLanguage() {
  return Options().language;
}

std::string Platform::DeviceIdentifier() {
  // A reference into the settings, so the result is worked out once and then kept. It changes with
  // the data folder, and depends on that alone if the machine's id cannot be read. Of the hash's
  // 64 hex digits, 32 are kept.
  std::string& identifier = Options().deviceIdentifier;
  // Hashed, so that it does not give the machine's own id away.
  if (identifier.empty())
    identifier = ToHex(HmacSha256(Files::TryRead("/etc/machine-id").value_or("") + "device",
                                  App().Settings().dataFolder.string()))
                     .substr(0, 32);
  return identifier;
}

std::string Platform::DesktopLanguage() {
  const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locales(SDL_GetPreferredLocales(), SDL_free);
  // Only the first locale, the most preferred, is looked at. A three-letter code such as "fil"
  // gives "en", as does having no locale.
  return locales && locales->language && std::string_view(locales->language).size() == 2 ? locales->language : "en";
}

std::string Platform::Clipboard() {
  if (!HasDesktop())
    return App().Get<Platform>().clipboard;
  return std::unique_ptr<char, decltype(&SDL_free)>(SDL_GetClipboardText(), SDL_free).get();
}

void Platform::SetClipboard(std::string text) {
  if (HasDesktop())
    SDL_SetClipboardText(text.c_str());
  // Kept in every mode. It comes last because the move leaves `text` without its contents.
  App().Get<Platform>().clipboard = std::move(text);
}

bool Platform::OpenAddress(const std::string& address) {
  const auto hasScheme = [&](std::string_view scheme) {
    return address.size() > scheme.size() && SDL_strncasecmp(address.c_str(), scheme.data(), scheme.size()) == 0;
  };
  if ((hasScheme("http://") || hasScheme("https://")) &&
      std::ranges::none_of(address, [](unsigned char c) { return c <= ' '; }))
    return Open(address);
  Log::Warning("\"{}\" is no web address, so it is not opened.", address);
  return false;
}

bool Platform::Reveal(const std::filesystem::path& path) {
  std::error_code error;
  // Fails for a path that does not exist. The result is absolute, so even a bare file name has a
  // parent folder to show.
  const std::filesystem::path real = std::filesystem::canonical(path, error);
  if (error) {
    Log::Warning("Cannot show {}: {}", path.string(), error.message());
    return false;
  }
  return Open((std::filesystem::is_directory(real) ? real : real.parent_path()).string());
}

bool Platform::Open(const std::string& address) {
  Platform& platform = App().Get<Platform>();
  // Without a browser the address still counts as accepted: the event is raised and the result is
  // true. Only a failure in SDL gives false.
  if (!CanStartBrowser()) {
    if (platform.unopened.insert(address).second)
      Log::Warning("No browser can be started here, so {} is not shown.", address);
  } else if (SDL_OpenURL(address.c_str()) != 0) {
    Log::Warning("Cannot open {}: {}", address, SDL_GetError());
    return false;
  }
  platform.OnAddressOpened(address);
  return true;
}

} // namespace Engine
