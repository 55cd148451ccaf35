#pragma once
// The rules tests, the end-to-end helper and the benchmarks play through the display that shows nothing.

#include "QuietDisplay.h"

using SilentDisplay = QuietDisplay;
