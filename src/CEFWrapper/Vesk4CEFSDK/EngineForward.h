// Page functions that are plain forwards to one engine member.
//
//   RegisterForward<&IMeeting::Lock>(kMeeting, "lock", meeting_, 0);        // (ok, ok)
//   RegisterForward<&IOvTeamService::JoinTeam>(kService, "joinTeam", teams, 1, AnswerOutcome);
//
// How handlers pass page calls on to the engine, in one of two ways:
// - A function that reads its parameters in order, passes them to one engine member
//   and answers the flag that member returns (as one of the answer kinds of
//   ResultWriter.h, AnswerFlag unless given) is a table row bound with
//   `RegisterForward` (ServiceHandler) and has no member of its own. The engine
//   member's parameter types say how each page parameter is read (ParamReader).
// - A family of functions that first looks up or checks something shared (an engine
//   stream by id, declared parameter types) is a table of rows whose lambdas make the
//   call after that shared step: `AnswerStream` (StreamAnswer.h), `CameraEffects`.
// Anything else is a member that reads, calls the engine once and answers once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "Vesk4CEFSDK/ParamReader.h"

namespace vesksdk {
namespace forward_detail {

// How a page parameter becomes an engine argument of type T.
template <class T>
struct PageArgument;

template <>
struct PageArgument<bool> {
  static bool Read(const ParamReader& reader, size_t index) { return reader.Bool(index); }
  static bool Pass(bool value) { return value; }
};

template <>
struct PageArgument<int32_t> {
  static int32_t Read(const ParamReader& reader, size_t index) { return reader.Int(index); }
  static int32_t Pass(int32_t value) { return value; }
};

template <>
struct PageArgument<uint32_t> {
  static uint32_t Read(const ParamReader& reader, size_t index) { return reader.UInt(index); }
  static uint32_t Pass(uint32_t value) { return value; }
};

// Text is held for the duration of the engine call.
template <>
struct PageArgument<const char*> {
  static std::string Read(const ParamReader& reader, size_t index) { return reader.String(index); }
  static const char* Pass(const std::string& value) { return value.c_str(); }
};

template <class Engine, class... Args, size_t... Index>
bool Call(Engine& engine, bool (Engine::*operation)(Args...), const ParamReader& reader,
          std::index_sequence<Index...>) {
  // Braced initialisation reads the parameters in order.
  const std::tuple<decltype(PageArgument<Args>::Read(reader, Index))...> values{
      PageArgument<Args>::Read(reader, Index)...};
  return (engine.*operation)(PageArgument<Args>::Pass(std::get<Index>(values))...);
}

}  // namespace forward_detail

// Calls `operation` on `engine` with parameters 0..n-1 of `reader`, read as the
// operation's argument types.
template <class Engine, class... Args>
bool ForwardParams(Engine& engine, bool (Engine::*operation)(Args...), const ParamReader& reader) {
  return forward_detail::Call(engine, operation, reader, std::index_sequence_for<Args...>{});
}

}  // namespace vesksdk
