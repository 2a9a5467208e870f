#pragma once

// One slope of an embankment.
struct CPente {
    double dValeur = 0.0; // degrees for type 3, percentage for type 4; ignored for types 0 to 2
    int nType = 4;        // 0: 2/1 (2 horizontal for 1 vertical), 1: 1.5/1, 2: 3/1, 3: angle, 4: percentage
};
