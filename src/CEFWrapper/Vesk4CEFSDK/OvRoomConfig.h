// The configuration object handed to the engine: it reads back the two texts given
// to InitializVeskSDK through the endpoint.
#pragma once

#include "vesk/engine/IMeetingGroup.h"

class EndpointHandler;

class OvRoomConfig : public vesksdk::IOvConfig {
 public:
  explicit OvRoomConfig(const EndpointHandler* endpoint) : endpoint_(endpoint) {}

  const char* GetFirstInitText() override;
  const char* GetReservedText() override { return ""; }
  const char* GetSecondInitText() override;
  int32_t GetConfigLevel() override { return 5; }

 private:
  const EndpointHandler* endpoint_;
};
