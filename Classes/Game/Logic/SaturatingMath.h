#pragma once
#include <limits>

// Counter arithmetic that stops at the ends of int: stored and configured numbers may already
// sit at a limit, and a wrapped score or level must never be played or saved.
class SaturatingMath {
public:
    static int add(int a, int b) {
        int sum = 0;
        if (!__builtin_add_overflow(a, b, &sum)) return sum;
        return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    static int subtract(int a, int b) {
        int difference = 0;
        if (!__builtin_sub_overflow(a, b, &difference)) return difference;
        return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
};
