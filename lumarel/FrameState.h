#pragma once
// The main window's own state: zoom, sheet navigation, altitude or depth entry and the switch
// between input and results, as rules the window and its tests share.

namespace lumarel {

struct FrameState {
    static constexpr int kMinZoom = 50, kMaxZoom = 300, kZoomStep = 10;
    static constexpr int kSheetHeight = 1166;  // logical units between two result sheets
    static constexpr int kFirstSheetOffset = 10;

    int zoom = 100;              // percent
    bool altitudeEntry = false;  // input in altitudes (true) or depths below the ground (false)
    bool resultDisplay = false;  // the result pages are shown
    int verticalOffset = kFirstSheetOffset;
    int pageObjects = 4;         // result page objects alive; bounds the navigation

    bool ZoomIn() {
        if (zoom >= kMaxZoom) return false;
        zoom += kZoomStep;
        return true;
    }
    bool ZoomOut() {
        if (zoom <= kMinZoom) return false;
        zoom -= kZoomStep;
        return true;
    }
    void PreviousSheet() {
        verticalOffset += kSheetHeight;
        if (verticalOffset > kFirstSheetOffset) verticalOffset = kFirstSheetOffset;
    }
    void NextSheet() {
        verticalOffset -= kSheetHeight;
        const int last = -kSheetHeight * (pageObjects - 1);
        if (verticalOffset < last) verticalOffset = last;
    }
};

}  // namespace lumarel
