#include "Vesk4CEFSDK/StreamMonitor.h"

#include <ctime>

StreamMonitor* StreamMonitor::Instance() {
  static StreamMonitor* instance = nullptr;
  if (!instance) instance = new StreamMonitor();  // kept until the library unloads
  return instance;
}

uint32_t StreamMonitor::Check() { return static_cast<uint32_t>(std::time(nullptr)); }
