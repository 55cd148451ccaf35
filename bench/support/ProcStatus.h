#pragma once
// Memory figures of this process from /proc/self/status, for the benchmarks that report them.

#include <fstream>
#include <string>
#include <string_view>

// The value of a KiB field such as "VmRSS" (resident now) or "VmHWM" (peak resident since the
// program started; unlike ru_maxrss it does not inherit a spawning parent's peak); -1 if absent.
inline long ProcStatusKiB(std::string_view field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.size() > field.size() && line.compare(0, field.size(), field) == 0 && line[field.size()] == ':')
            return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}
