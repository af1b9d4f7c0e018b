// vesk-host under hostile protocol input: non-JSON lines, unknown ops, wrong member
// types, deep nesting, invalid UTF-8, a 10 MB line, paths that leave the files folder,
// out-of-range sizes and rects, and quitting with more input on the way. Each line gets
// one answer that is a valid UTF-8 JSON object, and the host survives (the sanitizer
// build runs the same).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "host/HostProcess.h"

namespace vesktest {
namespace {

// The op of a line that must be one valid UTF-8 JSON object; "<invalid>" otherwise.
std::string OpOf(const std::string& line) {
  rapidjson::Document document;
  document.Parse<rapidjson::kParseValidateEncodingFlag>(line.c_str(), line.size());
  if (document.HasParseError() || !document.IsObject() || !document.HasMember("op") || !document["op"].IsString()) {
    return "<invalid>";
  }
  return document["op"].GetString();
}

std::string Nested(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct TortureLine {
  std::string line;
  std::string answerOp;
};

std::vector<TortureLine> TortureLines() {
  const std::string tenMegabytes(10 * 1024 * 1024, 'x');
  return {
      {"not json", "error"},
      {"[1,2,3]", "error"},
      {"\"text\"", "error"},
      {"{}", "error"},
      {R"({"op":5})", "error"},
      {R"({"op":"fly"})", "error"},
      {std::string(R"({"op":")") + "\xff\xfe" + "\"}", "error"},
      {R"({"op":"\udc00"})", "error"},
      {R"({"op":"\ud800"})", "error"},
      {R"({"op":"sync","x":"\ud800"})", "synced"},
      {R"({"op":"sync","x":)" + Nested(131072) + "}", "error"},
      {R"({"op":"sync","x":)" + Nested(199) + "}", "synced"},
      {tenMegabytes, "error"},
      {R"({"op":"query","id":9,"request":")" + tenMegabytes + "\"}", "answer"},
      {R"({"op":"query","id":"x","request":7,"browser":"b","persistent":1})", "answer"},
      {R"({"op":"n2j","name":5,"data":[1],"hwnd":"x"})", "n2jResult"},
      {R"({"op":"engine","cmd":5})", "engineResult"},
      {R"({"op":"browser","browser":"x","hwnd":-1})", "browserReady"},
      {R"({"op":"cancel","id":{}})", "cancelled"},
      {R"({"op":"addWindow","window":5,"browser":1,"width":8,"height":8})", "error"},
      {R"({"op":"addWindow","window":"w","browser":1,"width":0,"height":8})", "error"},
      {R"({"op":"addWindow","window":"w","browser":1,"width":16385,"height":8})", "error"},
      {R"({"op":"addWindow","window":"w","browser":1,"width":2147483648,"height":-1})", "error"},
      {std::string(R"({"op":"addWindow","window":")") + "w\xc3" + R"(","browser":1,"width":8,"height":8})",
       "windowAdded"},
      {R"({"op":"addWindow","window":"w","browser":1,"width":8,"height":8})", "windowAdded"},
      {R"({"op":"pagePixels","window":"w","width":100000,"height":8})", "error"},
      {R"({"op":"pagePixels","window":"w","width":8,"height":8,"rects":"x"})", "pageUpdated"},  // ignored
      {R"({"op":"pagePixels","window":"w","width":8,"height":8,"fill":"0x80FFFFFF","rects":[{"rect":[2147483647,2147483647,2147483647,2147483647]}]})",
       "pageUpdated"},
      {R"({"op":"setBackground","window":"w","rect":[1,2,3],"color":"red"})", "error"},
      {R"({"op":"setBackground","window":"w","rect":[2147483647,2147483647,2147483647,2147483647],"color":1})",
       "backgroundSet"},
      {R"({"op":"paint","window":"w"})", "painted"},
      {R"({"op":"setBackground","window":"w","rect":[-2147483648,-2147483648,2147483647,2147483647],"color":1})",
       "backgroundSet"},
      {R"({"op":"paint","window":"w"})", "painted"},
      {R"({"op":"divRect","window":"w","div":"d","rect":[-2147483648,2147483647,2147483647,-2147483648]})",
       "divRectSet"},
      {R"({"op":"divRect","window":[],"div":{},"rect":"x"})", "error"},
      {R"({"op":"snapshot","window":"w","path":"../escape.png"})", "error"},
      {R"({"op":"snapshot","window":"w","path":"/tmp/vesk-absolute.png"})", "error"},
      {R"({"op":"pagePixelsFile","window":"w","path":"../../etc/passwd"})", "error"},
      {R"({"op":"pagePixelsFile","window":"w","path":"/etc/passwd"})", "error"},
      {R"({"op":"paint","window":"missing"})", "error"},
      {R"({"op":"removeWindow","window":"w"})", "windowRemoved"},
  };
}

TEST(ProtocolTortureTest, EveryHostileLineGetsOneValidAnswerAndTheHostSurvives) {
  HostProcess host;
  host.Send(R"({"op":"init","first":"a","second":"b"})");
  ASSERT_EQ(OpOf(host.ReadLine().value_or("")), "initialized");
  for (const TortureLine& c : TortureLines()) {
    host.Send(c.line);
    const std::string answer = host.ReadLine(std::chrono::seconds(60)).value_or("<none>");
    EXPECT_EQ(OpOf(answer), c.answerOp) << c.line.substr(0, 100) << " -> " << answer.substr(0, 200);
  }
  EXPECT_EQ(host.SyncAndCollect(), std::vector<std::string>{});
  EXPECT_EQ(host.CloseAndWait(), 0);
}

// What the host echoes from a line is valid UTF-8: invalid bytes and escaped lone
// surrogates come back as U+FFFD.
TEST(ProtocolTortureTest, ErrorsEchoInputAsValidUtf8) {
  HostProcess host;
  host.Send(std::string(R"({"op":")") + "a\xff" + "\"}");
  EXPECT_EQ(host.ReadLine().value_or(""), "{\"op\":\"error\",\"message\":\"unknown op: a\xEF\xBF\xBD\"}");
  for (const char* escaped : {"b\\udc00", "b\\ud800"}) {
    host.Send(std::string(R"({"op":")") + escaped + "\"}");
    EXPECT_EQ(host.ReadLine().value_or(""), "{\"op\":\"error\",\"message\":\"unknown op: b\xEF\xBF\xBD\"}");
  }
  // Echoed by the engine, whose answer the host passes on as it stands.
  host.Send(std::string(R"({"op":"engine","cmd":"notify","object":"Mee)") + "\x8a\x96" + "ng\"}");
  const std::string engineAnswer = host.ReadLine().value_or("");
  EXPECT_EQ(OpOf(engineAnswer), "engineResult") << engineAnswer;
  EXPECT_NE(engineAnswer.find("Mee\xEF\xBF\xBD"), std::string::npos) << engineAnswer;
  EXPECT_EQ(host.CloseAndWait(), 0);
}

TEST(ProtocolTortureTest, NestingDeeperThanTheCapIsRefusedWithAnError) {
  HostProcess host;
  host.Send(R"({"op":"sync","x":)" + Nested(131072) + "}");
  EXPECT_EQ(host.ReadLine().value_or(""), R"({"op":"error","message":"nesting deeper than 200 levels"})");
  host.Send(R"({"op":"sync","x":)" + Nested(199) + "}");
  EXPECT_EQ(host.ReadLine().value_or(""), R"({"op":"synced"})");
  EXPECT_EQ(host.CloseAndWait(), 0);
}

// The stdin reader stops before what it feeds goes away: quitting while input keeps
// arriving, or with the end of input right behind, always ends the host cleanly.
TEST(ProtocolTortureTest, QuitWithMoreInputEndsCleanlyEveryTime) {
  const std::string initAndQuit = R"({"op":"init","first":"a","second":"b"})" "\n" R"({"op":"quit"})";
  const std::string more = R"({"op":"sync"})";
  for (int run = 0; run < 20; ++run) {
    HostProcess host;
    host.Send(initAndQuit);
    if (run % 4 != 0) {
      try {
        // Until the host has gone and the pipe breaks.
        for (int i = 0; i < 1000000; ++i) host.Send(more);
      } catch (const std::runtime_error&) {
      }
    }
    EXPECT_EQ(host.CloseAndWait(), 0) << "run " << run << ": " << host.StandardError().substr(0, 2000);
  }
}

}  // namespace
}  // namespace vesktest
