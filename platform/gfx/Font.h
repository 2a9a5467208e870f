#pragma once

#include <string>

namespace platform {

// A font is a description, selected by value, with the fields of the original CreateFont.
//
// - face: "Arial", "Symbol", "MS Sans Serif", "Times New Roman", "Courier New", ...; empty for
//   the platform's default sans-serif face. The Qt device substitutes metric-compatible faces
//   and shows text in the "Symbol" face as the Greek letters and signs it stands for.
// - height, logical units: positive is the cell height (ascent + descent), negative the
//   character height (the cell less its internal leading), 0 a default of 16 units.
// - width, logical units: the average character width; 0 keeps the face's own proportions.
// - escapement, tenths of a degree: the text runs at that angle counter-clockwise from the x
//   axis as seen on the output, whatever the mapping mode (900 reads upward); the characters
//   turn with it.
// - weight: 400 normal, 700 bold, 800 extra bold (0 counts as 400).
struct Font {
    std::string face;
    int height = 0;
    int width = 0;
    int escapement = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;

    static Font make(std::string face, int height, int width = 0, int escapement = 0, int weight = 400,
                     bool italic = false, bool underline = false)
    {
        return Font{std::move(face), height, width, escapement, weight, italic, underline};
    }

    friend bool operator==(const Font&, const Font&) = default;
};

// The metrics of the selected font, in logical units (the original TEXTMETRIC fields).
struct TextMetrics {
    int height = 0;          // ascent + descent: the line height
    int ascent = 0;          // cell top to baseline
    int descent = 0;         // baseline to cell bottom
    int internalLeading = 0; // room for accents inside the cell
    int externalLeading = 0;
    int averageCharWidth = 0;
    int maxCharWidth = 0;
    friend bool operator==(const TextMetrics&, const TextMetrics&) = default;
};

} // namespace platform
