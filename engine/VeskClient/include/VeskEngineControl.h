// The control API of the simulated engine: scripts return values and notifications
// and reads back the calls the engine received. One JSON object in, one out.
//
//   {"cmd":"calls"}                          -> {"calls":[{"object","operation","args":[...]}]}
//   {"cmd":"clearCalls"}                     -> {"ok":true}
//   {"cmd":"setResult","object":O,"operation":P,"value":V}  script a return value
//   {"cmd":"clearResults"}                   -> {"ok":true}
//   {"cmd":"failJoin","code":N}              joins then report "join failed" with code N
//   {"cmd":"notify","object":O,"event":E,"args":[...]}      emit a notification
//   {"cmd":"objects"}                        -> {"objects":{O:[events...]}}
//   {"cmd":"addStream",...} {"cmd":"removeStream",...} {"cmd":"streams"}
//                                            the latest joined meeting's streams
//   {"cmd":"addDevice",...} {"cmd":"removeDevice",...} {"cmd":"addSerialPort",...}
//   {"cmd":"removeSerialPort",...} {"cmd":"devices"}       the simulated devices
//
// Every answer is {"ok":true,...} or {"ok":false,"error":text}. docs/host-protocol.md
// lists each command's members, and every object, operation and event. Thread-safe;
// the notifications are delivered on the thread that created the meeting group.
#pragma once

#include <string>

#define VESK_ENGINE_EXPORT __attribute__((visibility("default")))

VESK_ENGINE_EXPORT std::string VeskEngineControl(const std::string& requestJson);
