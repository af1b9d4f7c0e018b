// Every interface of the meeting engine in one include.
#pragma once

#include "vesk/engine/CameraCtrlTypes.h"
#include "vesk/engine/IChatMgr.h"
#include "vesk/engine/IHandsupMgr.h"
#include "vesk/engine/IImageBuffer.h"
#include "vesk/engine/IMeeting.h"
#include "vesk/engine/IMeetingGroup.h"
#include "vesk/engine/IMemeoryRender.h"
#include "vesk/engine/IOvDevice.h"
#include "vesk/engine/IOvDeviceService.h"
#include "vesk/engine/IOvStream.h"
#include "vesk/engine/IOvStreamEvent.h"
#include "vesk/engine/IOvStreamService.h"
#include "vesk/engine/IOvSttService.h"
#include "vesk/engine/IOvTeamService.h"
#include "vesk/engine/IOvUserService.h"
