#pragma once

#include "engine/base/Delegate.h"
#include "engine/reflect/Enum.h"
#include "engine/scene/System.h"

#include <filesystem>
#include <set>
#include <string>

namespace Engine {

/// Stored platform masks rely on this order. `Desktop` and `Editor` are those on Linux.
ENGINE_DEFINE_ENUM(RuntimePlatform, MacEditor, MacPlayer, WindowsPlayer, WindowsEditor, IOS, Android, Desktop, Editor,
                   WebGL);

enum class InstallMode { Unknown, Store, DeveloperBuild, AdHoc, Enterprise, Editor };
ENGINE_ENUM(InstallMode, Unknown, Store, DeveloperBuild, AdHoc, Enterprise, Editor);

/// The device that the game is told it runs on. Set through `ApplicationSettings::Options`.
struct PlatformOptions {
  RuntimePlatform platform = RuntimePlatform::Android;
  InstallMode installMode = InstallMode::Store;
  bool developmentBuild = false;
  std::string version = KIVO4_VERSION;
  std::string deviceModel = "Desktop Phone";
  std::string operatingSystem = "Linux";
  /// A two-letter code.
  std::string language = "en";
  /// Unless given, one that follows from the machine and the data folder.
  std::string deviceIdentifier;
};

/// What the game may know of its device, and the services of the desktop around it. Without a window the clipboard is
/// the application's own and no browser opens.
class Platform final : public System {
public:
  static RuntimePlatform Current();
  static bool IsMobile() { return Current() == RuntimePlatform::Android || Current() == RuntimePlatform::IOS; }
  static bool IsEditor() {
    using enum RuntimePlatform;
    return Current() == Editor || Current() == MacEditor || Current() == WindowsEditor;
  }
  static bool IsDevelopmentBuild();
  static InstallMode GetInstallMode();
  /// The application's.
  static std::string Version();
  static std::string DeviceModel();
  static std::string OperatingSystem();
  /// Stable, never empty, and no secret.
  static std::string DeviceIdentifier();
  /// A two-letter code such as "de".
  static std::string SystemLanguage();
  /// The language of the user's locale, for `PlatformOptions`.
  static std::string DesktopLanguage();
  /// The engine shows no splash of its own.
  static bool IsSplashFinished() { return true; }

  static std::string Clipboard();
  static void SetClipboard(std::string text);

  /// Opens an http or https address in the browser. Anything else is refused with a warning.
  static bool OpenAddress(const std::string& address);
  /// Shows an existing folder in the file manager; for a file, the folder that holds it.
  static bool Reveal(const std::filesystem::path& path);
  /// With each address that was accepted.
  Event<const std::string&> OnAddressOpened;

private:
  static bool Open(const std::string& address);

  std::string clipboard;
  /// Those that no browser could be started for, each said once.
  std::set<std::string> unopened;

  ENGINE_TYPE(Platform);
};

} // namespace Engine
