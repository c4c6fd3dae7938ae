#pragma once

#include "host/calls/CallTable.h"

namespace Kivo4::Host {

/// A function's result: its response, and the player records that the client should take over.
class Answer {
public:
  Answer() : Answer(AzureResponseCommon()) {}
  template <std::derived_from<AzureResponseCommon> Response>
  Answer(const Response& response) : json(Engine::ToJson(response)) {}

  template <class Record> Answer With(const Record& record) && {
    json[KeyOf<Record>] = Engine::ToJson(record);
    return std::move(*this);
  }

  Engine::Json json;
};

/// A function by name, with the rule that serves it.
struct Function {
  std::string_view name;
  std::function<Answer(const Player&, const Engine::Json&)> run;
  /// The default response, which tells a soft refusal what flags there are.
  Answer (*blank)() = [] { return Answer(); };
};

template <class Request> Function Serve(std::string_view name, Answer (*rule)(const Player&, const Request&)) {
  return {name, [rule](const Player& player, const Engine::Json& parameter) {
            return rule(player, ReadRequest<Request>(parameter));
          }};
}

template <class Holder> Function Serve(Answer (*rule)(const Player&, const typename Holder::Request&)) {
  Function function = Serve(Holder::FunctionName, rule);
  function.blank = [] { return Answer(typename Holder::Response()); };
  return function;
}

/// The functions behind `ExecuteFunction`. Each source file enters its own with one object of this class.
struct FunctionTable {
  FunctionTable(std::initializer_list<Function> functions);
};

} // namespace Kivo4::Host
