#pragma once

// Four ints kept by the records for the sketch and the chart painters: left, top, right, bottom
// in the units of whoever writes them (view pixels for the sketch, page units for the charts).
struct CRectangle
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool operator==(const CRectangle&) const = default;
};
