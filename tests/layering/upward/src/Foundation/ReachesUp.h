// A foundation header that reaches into the platform layer above it: the layering
// check must reject this tree.
#pragma once

#include "Platform/Picture.h"
