/*
 * Turns a page query's answer into one protocol line tagged with the query's id and passes it to
 * the sink.
 */
#include "QueryCallback.h"

#include "ProtocolJson.h"

namespace veskhost {

void QueryCallback::Success(const CefString& response) {
  // Once Cancel has run, the query sends nothing more, whether success or failure.
  if (cancelled_) return;
  sink_(MakeLine("success", [&](JsonWriter& w) {
    w.Key("id");
    w.Int64(id_);
    w.Key("response");
    WriteString(w, response.ToString());
  }));
}

void QueryCallback::Failure(int errorCode, const CefString& errorMessage) {
  if (cancelled_) return;
  sink_(MakeLine("failure", [&](JsonWriter& w) {
    w.Key("id");
    w.Int64(id_);
    w.Key("code");
    w.Int(errorCode);
    w.Key("message");
    WriteString(w, errorMessage.ToString());
  }));
}

}  // namespace veskhost
