// Control API commands over the streams of the latest joined meeting:
//   {"cmd":"addStream","type":T,"streamId":N,"sourceId":N[,"width":N,"height":N,"fps":N,
//     "colour":"#rrggbb","deviceId":S]}                     adds a stream, reports it
//   {"cmd":"removeStream","type":T,"streamId":N}             stops and removes it, reports it
//   {"cmd":"streams"}   -> {"ok":true,"streams":[{"type","streamId","sourceId","colour",
//     "width","height","fps","receiving"[,"recordedFrames"]}...]}
// Each answers {"ok":false,"error":S} for bad input or without a joined meeting.
#pragma once

#include <string>

#include <rapidjson/document.h>

namespace vesksim {

std::string AddStreamCommand(const rapidjson::Value& request);
std::string RemoveStreamCommand(const rapidjson::Value& request);
std::string ListStreamsCommand(const rapidjson::Value& request);

}  // namespace vesksim
