#pragma once
// The test seam's look behind the Qt window: the widget's own state and picture, keys and the box as the
// toolkit's events, and the toolkit's event loop.

#include "full_probe.h"
