// Control API commands that change the simulated devices (EngineControl.cpp's table).
// Each runs on the device service's thread (inline when called there, else waiting
// for it) and answers {"ok":true,...} or {"ok":false,"error":text}:
//
//   {"cmd":"addDevice","kind":K,"deviceId":S,"name":S[,"color":"#rrggbb"]}  kinds 1-4, 7
//   {"cmd":"removeDevice","kind":K,"deviceId":S}                            kinds 1-4, 7
//   {"cmd":"addSerialPort","path":S}       a character device that is a terminal
//   {"cmd":"removeSerialPort","path":S}
//   {"cmd":"devices"}                      -> "devices":{kind name:[{"id","name",...}]}
#pragma once

#include <string>

#include <rapidjson/document.h>

namespace vesksim {

std::string AddDeviceCommand(const rapidjson::Value& request);
std::string RemoveDeviceCommand(const rapidjson::Value& request);
std::string AddSerialPortCommand(const rapidjson::Value& request);
std::string RemoveSerialPortCommand(const rapidjson::Value& request);
std::string ListDevicesCommand(const rapidjson::Value& request);

}  // namespace vesksim
