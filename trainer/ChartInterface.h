#pragma once
// The chart engine's interface: the engine's own header once it is in odds/, the trainer's
// temporary stand-in until then.
#if __has_include("Chart.h")
#include "Chart.h"
#else
#include "ChartStandIn.h"
#endif
