// The typings pages program against (PryxVeskSDK.d.ts, copied beside the test binary
// by the vesk_js target) list exactly the functions the router registers: every
// registered function is typed, and every typed function is registered, once a
// meeting is joined so that the meeting's services are registered too. The camera-
// control and network services are typed generically and not compared.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Vesk4CEFSDK/J2NCenterHandler.h"
#include "support/SdkTestSupport.h"

namespace vesktest {
namespace {

constexpr char kServicePrefix[] = "OvRoom4CEF.";

using FunctionSet = std::set<std::string>;  // "Service.function"

std::string TypingsText() {
  const std::filesystem::path path =
      std::filesystem::read_symlink("/proc/self/exe").parent_path() / "PryxVeskSDK.d.ts";
  std::ifstream file(path);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// "A<B<C>, D>, E" -> "A, E".
std::string WithoutTypeArguments(const std::string& text) {
  std::string out;
  int depth = 0;
  for (char c : text) {
    if (c == '<') ++depth;
    if (depth == 0) out += c;
    if (c == '>') --depth;
  }
  return out;
}

struct Interface {
  std::vector<std::string> bases;
  FunctionSet methods;
};

// Each interface of the typings with its method names and the interfaces it extends.
// Members start at four spaces of indentation, interfaces end at "  }".
std::map<std::string, Interface> ReadInterfaces(const std::string& typings) {
  static const std::regex kHeader(R"(^  interface (\w+)(?:<.*>)?(?: extends (.*))? \{$)");
  static const std::regex kMethod(R"(^    (\w+)\??(?:<.*>)?\()");
  std::map<std::string, Interface> interfaces;
  std::istringstream lines(typings);
  std::string line;
  Interface* current = nullptr;
  while (std::getline(lines, line)) {
    std::smatch match;
    if (std::regex_match(line, match, kHeader)) {
      current = &interfaces[match[1]];
      std::istringstream bases(WithoutTypeArguments(match[2]));
      for (std::string base; std::getline(bases, base, ',');) {
        base.erase(0, base.find_first_not_of(' '));
        if (!base.empty()) current->bases.push_back(base);
      }
    } else if (line == "  }") {
      current = nullptr;
    } else if (current != nullptr && std::regex_search(line, match, kMethod)) {
      current->methods.insert(match[1]);
    }
  }
  return interfaces;
}

void CollectMethods(const std::map<std::string, Interface>& interfaces, const std::string& name,
                    FunctionSet& methods) {
  const auto found = interfaces.find(name);
  if (found == interfaces.end()) return;
  methods.insert(found->second.methods.begin(), found->second.methods.end());
  for (const std::string& base : found->second.bases) CollectMethods(interfaces, base, methods);
}

// "Service.function" for every function of every typed service of the root object.
FunctionSet TypedFunctions(const std::string& typings) {
  const std::map<std::string, Interface> interfaces = ReadInterfaces(typings);
  static const std::regex kService(R"(^    readonly (\w+): (\w+);$)");
  FunctionSet typed;
  std::istringstream lines(typings.substr(typings.find("  interface Root {")));
  std::string line;
  while (std::getline(lines, line) && line != "  }") {
    std::smatch match;
    if (!std::regex_match(line, match, kService)) continue;
    FunctionSet methods;
    CollectMethods(interfaces, match[2], methods);
    for (const std::string& method : methods) typed.insert(match[1].str() + "." + method);
  }
  return typed;
}

FunctionSet RegisteredFunctions() {
  FunctionSet registered;
  for (const J2NCenterHandler::Registration& entry : J2NCenterHandler::Instance()->Registrations()) {
    std::string service = entry.service;
    if (service.rfind(kServicePrefix, 0) == 0) service.erase(0, sizeof(kServicePrefix) - 1);
    registered.insert(service + "." + entry.function);
  }
  return registered;
}

std::string Listed(const FunctionSet& functions) {
  std::string text;
  for (const std::string& function : functions) text += "\n  " + function;
  return text;
}

class TypingsTest : public SdkPageTest {
 protected:
  TypingsTest() : SdkPageTest(0x7171) {}
};

TEST_F(TypingsTest, TypedFunctionsAreExactlyTheRegisteredOnes) {
  const std::string typings = TypingsText();
  ASSERT_FALSE(typings.empty()) << "PryxVeskSDK.d.ts is missing beside the test binary (target vesk_js)";
  Join();
  const FunctionSet typed = TypedFunctions(typings);
  const FunctionSet registered = RegisteredFunctions();
  ASSERT_GT(typed.size(), 100u) << "the typings were read";

  FunctionSet untyped;
  for (const std::string& function : registered) {
    if (typed.count(function) == 0) untyped.insert(function);
  }
  FunctionSet unregistered;
  for (const std::string& function : typed) {
    if (registered.count(function) == 0) unregistered.insert(function);
  }
  EXPECT_TRUE(untyped.empty()) << "registered but not in the typings:" << Listed(untyped);
  EXPECT_TRUE(unregistered.empty()) << "in the typings but not registered:" << Listed(unregistered);
}

}  // namespace
}  // namespace vesktest
