#pragma once

// A point in integer device or logical units, as the drawing code and the hit tests use it.
struct IntPoint {
    int x = 0;
    int y = 0;
    bool operator==(const IntPoint&) const = default;
};
