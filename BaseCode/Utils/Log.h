#pragma once
#include "Utils/Utils.h"
#include "engine/base/Log.h"

// The core's log line: "%s [INFO] %10s:(%ld):%15s(): %s" with the stamp of Utils::systime and
// the short file name of Utils::fileName. Nothing is formatted while logging is off.
#define QLOG(...)                                                                                                 \
    do {                                                                                                          \
        if (::engine::Log::isEnabled())                                                                           \
            ::engine::Log::write(::engine::Log::formatLine(Utils::systime(), Utils::fileName(__FILE__), __LINE__, \
                                                           __func__, ::engine::Log::format(__VA_ARGS__)));        \
    } while (0)

// A QLOG line that is written only while the trace is on (a line on every call of a query).
#define QTRACE(...)                                             \
    do {                                                        \
        if (::engine::Log::isTraceEnabled()) QLOG(__VA_ARGS__); \
    } while (0)
