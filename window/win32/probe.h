#pragma once
// The test seam's look behind the Win32 window: the window's own state and picture, keys and the box as
// the messages Windows would send, and the thread's message loop.

#include "full_probe.h"
