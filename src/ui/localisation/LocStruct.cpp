/*
 * Resolves a substitution to its final text and reads it from JSON, where an object has the long
 * form and anything else is read as plain text.
 */
#include "ui/localisation/LocStruct.h"

#include "engine/reflect/Record.h"
#include "ui/localisation/LocManager.h"

using namespace Engine;

namespace Nimbrel::Localisation {
namespace {

struct LongForm {
  LocID id;
  std::string text;
  std::vector<LocSubstring> substitutions;

  ENGINE_RECORD(id, text, substitutions);
};

} // namespace

std::string LocSubstring::SubString() const {
  return LocManager::AppendSubstringToString(locHashId.IsEmpty() ? userDefinedSubstringText
                                                                 : LocManager::GetTextViaLocHashID(locHashId),
                                             locSubstringsForLocId);
}

void LocSubstring::ReadJson(const JsonReader& reader) {
  if (!reader.IsObject())
    return Set(reader.As<std::string>());
  const auto form = reader.As<LongForm>();
  // Set replaces the whole object, so the text has to be assigned after it or it would be lost.
  Set(form.id, form.substitutions);
  userDefinedSubstringText = form.text;
}

} // namespace Nimbrel::Localisation
