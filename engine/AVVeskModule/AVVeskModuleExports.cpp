// The module's C entry points.
#include "ChromaKeyProcess.h"
#include "vesk/AVVeskModule.h"

extern "C" {

// Returns an object the caller must hand back to DeleteKVEImageProcess; tolerances above 255 pass
// here and are clamped by the constructor.
KVE_EXPORT vesksdk::IKVEImageProcess* CreateKVEImageProcess(const vesksdk::KVEImageProcessConfig* config) {
  if (config == nullptr || config->tolerance < 0) return nullptr;
  return new vesksdk::ChromaKeyProcess(config->keyColor, config->tolerance);
}

KVE_EXPORT void DeleteKVEImageProcess(vesksdk::IKVEImageProcess* process) {
  // The cast is needed because the object was created as a ChromaKeyProcess.
  delete static_cast<vesksdk::ChromaKeyProcess*>(process);
}
}
