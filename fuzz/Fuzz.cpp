// One libFuzzer program for the readers of outside input. KIVO4_FUZZ names the target. A reader may refuse its input
// with an exception; anything else that goes wrong is a finding.
#include "engine/content/TextAsset.h"
#include "engine/scene/Template.h"
#include "engine/text/Markup.h"
#include "foundation/savedata/DataIOUtility.h"
#include "sdk/purchasing/Receipt.h"
#include "support/Driver.h"
#include "support/HostClient.h"
#include "support/TestHost.h"
#include "ui/localisation/LocManager.h"

using namespace Engine;

namespace {

/// The first line is the call's path and the rest its body, sent by a player who is logged in. Receipts come this way.
void HostRequest(const std::string& input) {
  static Testing::TestHost host;
  static const Testing::HostClient player(host.Host(), "fuzz");
  const std::size_t pathEnd = std::min(input.find('\n'), input.size());
  player.Post(input.substr(0, pathEnd), input.substr(pathEnd));
}

/// A save file's text, read and then asked for each of its keys in every type.
void SaveProfile(const std::string& input) {
  using namespace Nimbrel::SaveData;
  const auto profile = DataIOUtility::DecodeProfile(input, TypeOf<DataProfile>());
  for (const std::string key : {"", "coins", "name", "done"}) {
    profile->ReadKeyedInt(key);
    profile->ReadKeyedFloat(key);
    profile->ReadKeyedString(key);
    profile->ReadKeyedBool(key);
  }
  DataIOUtility::EncodeProfile(*profile);
}

const std::map<std::string_view, void (*)(const std::string&)> targets{
    {"host", HostRequest},
    {"content", [](const std::string& input) { Template::Read(ParseJson(input), "Fuzzed"); }},
    {"markup", [](const std::string& input) { ParseMarkup(input); }},
    {"strings",
     [](const std::string& input) {
       Nimbrel::Localisation::LocManager::LoadLanguageStringsFromLocTable(TextAsset(input));
     }},
    {"profiles", SaveProfile},
    {"receipts", [](const std::string& input) {
       FromJsonText<Sdk::Purchasing::PurchaseData>(Sdk::Purchasing::ReceiptPayload::FromReceipt(input).json);
     }}};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  static const auto target = targets.at(std::getenv("KIVO4_FUZZ") ? std::getenv("KIVO4_FUZZ") : "host");
  // It is never ended, since libFuzzer leaves by `exit`.
  [[maybe_unused]] static const auto* const application = [] {
    const auto* driver = new Testing::Driver;
    Log::SetSink([](auto&&...) {});
    return driver;
  }();
  try {
    target(std::string(bytes, bytes + size));
  } catch (const std::exception&) {
  }
  return 0;
}
