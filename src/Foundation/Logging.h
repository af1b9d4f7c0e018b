// Logging that costs nothing when glog filters the severity out.
//
// glog builds a whole message (time stamp, stream, formatting of every argument)
// before it checks the minimum level; VESK_LOG checks first, so a filtered line
// evaluates none of its arguments. Use it on frequent paths:
//   VESK_LOG(INFO) << "do.it " << service;
// and VESK_LOG_IS_ON(INFO) to skip preparing text that only a log line needs.
#pragma once

#include <glog/logging.h>

#define VESK_LOG_IS_ON(severity) (google::GLOG_##severity >= FLAGS_minloglevel)
#define VESK_LOG(severity) LOG_IF(severity, VESK_LOG_IS_ON(severity))
