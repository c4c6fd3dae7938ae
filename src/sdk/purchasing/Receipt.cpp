/*
 * Packs a payload as JSON text inside an envelope and unpacks it again, so both directions rely on
 * the same two layers.
 */
#include "sdk/purchasing/Receipt.h"

namespace Sdk::Purchasing {

using namespace Engine;

namespace {

struct Envelope {
  std::string Store = "Simulated";
  std::string Payload;

  ENGINE_RECORD(Store, (Payload, "Payload", Required));
};

} // namespace

ReceiptPayload ReceiptPayload::FromReceipt(std::string_view receipt) {
  // The envelope's `Store` is read but not compared with anything.
  return FromJsonText<ReceiptPayload>(FromJsonText<Envelope>(receipt).Payload);
}

std::string ReceiptPayload::ToReceipt() const {
  return ToJsonText(Envelope{.Payload = ToJsonText(*this)});
}

} // namespace Sdk::Purchasing
