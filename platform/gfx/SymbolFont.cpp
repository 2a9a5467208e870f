#include "platform/gfx/SymbolFont.h"

#include "platform/gfx/Utf8.h"

#include <array>
#include <cctype>

namespace platform {

namespace {

// The Symbol face's codes 0x20 to 0xFF and the characters they show. 0 marks a code with no
// character of its own (shown unchanged). Codes whose glyph is a piece of a large bracket,
// integral or arrow map to the Unicode piece characters.
constexpr std::array<char32_t, 224> kSymbolTable = {
    // 0x20
    U' ', U'!', 0x2200 /* ∀ */, U'#', 0x2203 /* ∃ */, U'%', U'&', 0x220B /* ∋ */,
    U'(', U')', 0x2217 /* ∗ */, U'+', U',', 0x2212 /* − */, U'.', U'/',
    // 0x30
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7',
    U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    // 0x40
    0x2245 /* ≅ */, 0x0391 /* Α */, 0x0392 /* Β */, 0x03A7 /* Χ */, 0x0394 /* Δ */, 0x0395 /* Ε */, 0x03A6 /* Φ */, 0x0393 /* Γ */,
    0x0397 /* Η */, 0x0399 /* Ι */, 0x03D1 /* ϑ */, 0x039A /* Κ */, 0x039B /* Λ */, 0x039C /* Μ */, 0x039D /* Ν */, 0x039F /* Ο */,
    // 0x50
    0x03A0 /* Π */, 0x0398 /* Θ */, 0x03A1 /* Ρ */, 0x03A3 /* Σ */, 0x03A4 /* Τ */, 0x03A5 /* Υ */, 0x03C2 /* ς */, 0x03A9 /* Ω */,
    0x039E /* Ξ */, 0x03A8 /* Ψ */, 0x0396 /* Ζ */, U'[', 0x2234 /* ∴ */, U']', 0x22A5 /* ⊥ */, U'_',
    // 0x60
    0x203E /* ‾ radical extender */, 0x03B1 /* α */, 0x03B2 /* β */, 0x03C7 /* χ */, 0x03B4 /* δ */, 0x03B5 /* ε */, 0x03C6 /* φ */, 0x03B3 /* γ */,
    0x03B7 /* η */, 0x03B9 /* ι */, 0x03D5 /* ϕ */, 0x03BA /* κ */, 0x03BB /* λ */, 0x03BC /* μ */, 0x03BD /* ν */, 0x03BF /* ο */,
    // 0x70
    0x03C0 /* π */, 0x03B8 /* θ */, 0x03C1 /* ρ */, 0x03C3 /* σ */, 0x03C4 /* τ */, 0x03C5 /* υ */, 0x03D6 /* ϖ */, 0x03C9 /* ω */,
    0x03BE /* ξ */, 0x03C8 /* ψ */, 0x03B6 /* ζ */, U'{', U'|', U'}', 0x223C /* ∼ */, 0,
    // 0x80 to 0x9F: no characters in the face
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0
    0x20AC /* € */, 0x03D2 /* ϒ */, 0x2032 /* ′ */, 0x2264 /* ≤ */, 0x2044 /* ⁄ */, 0x221E /* ∞ */, 0x0192 /* ƒ */, 0x2663 /* ♣ */,
    0x2666 /* ♦ */, 0x2665 /* ♥ */, 0x2660 /* ♠ */, 0x2194 /* ↔ */, 0x2190 /* ← */, 0x2191 /* ↑ */, 0x2192 /* → */, 0x2193 /* ↓ */,
    // 0xB0
    0x00B0 /* ° */, 0x00B1 /* ± */, 0x2033 /* ″ */, 0x2265 /* ≥ */, 0x00D7 /* × */, 0x221D /* ∝ */, 0x2202 /* ∂ */, 0x2022 /* • */,
    0x00F7 /* ÷ */, 0x2260 /* ≠ */, 0x2261 /* ≡ */, 0x2248 /* ≈ */, 0x2026 /* … */, 0x23D0 /* ⏐ */, 0x23AF /* ⎯ */, 0x21B5 /* ↵ */,
    // 0xC0
    0x2135 /* ℵ */, 0x2111 /* ℑ */, 0x211C /* ℜ */, 0x2118 /* ℘ */, 0x2297 /* ⊗ */, 0x2295 /* ⊕ */, 0x2205 /* ∅ */, 0x2229 /* ∩ */,
    0x222A /* ∪ */, 0x2283 /* ⊃ */, 0x2287 /* ⊇ */, 0x2284 /* ⊄ */, 0x2282 /* ⊂ */, 0x2286 /* ⊆ */, 0x2208 /* ∈ */, 0x2209 /* ∉ */,
    // 0xD0
    0x2220 /* ∠ */, 0x2207 /* ∇ */, 0x00AE /* ® */, 0x00A9 /* © */, 0x2122 /* ™ */, 0x220F /* ∏ */, 0x221A /* √ */, 0x22C5 /* ⋅ */,
    0x00AC /* ¬ */, 0x2227 /* ∧ */, 0x2228 /* ∨ */, 0x21D4 /* ⇔ */, 0x21D0 /* ⇐ */, 0x21D1 /* ⇑ */, 0x21D2 /* ⇒ */, 0x21D3 /* ⇓ */,
    // 0xE0
    0x25CA /* ◊ */, 0x27E8 /* ⟨ */, 0x00AE /* ® */, 0x00A9 /* © */, 0x2122 /* ™ */, 0x2211 /* ∑ */, 0x239B /* ⎛ */, 0x239C /* ⎜ */,
    0x239D /* ⎝ */, 0x23A1 /* ⎡ */, 0x23A2 /* ⎢ */, 0x23A3 /* ⎣ */, 0x23A7 /* ⎧ */, 0x23A8 /* ⎨ */, 0x23A9 /* ⎩ */, 0x23AA /* ⎪ */,
    // 0xF0
    0, 0x27E9 /* ⟩ */, 0x222B /* ∫ */, 0x2320 /* ⌠ */, 0x23AE /* ⎮ */, 0x2321 /* ⌡ */, 0x239E /* ⎞ */, 0x239F /* ⎟ */,
    0x23A0 /* ⎠ */, 0x23A4 /* ⎤ */, 0x23A5 /* ⎥ */, 0x23A6 /* ⎦ */, 0x23AB /* ⎫ */, 0x23AC /* ⎬ */, 0x23AD /* ⎭ */, 0,
};

} // namespace

bool isSymbolFace(std::string_view face)
{
    constexpr std::string_view symbol = "symbol";
    if (face.size() != symbol.size()) return false;
    for (std::size_t i = 0; i < face.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(face[i])) != symbol[i]) return false;
    return true;
}

char32_t symbolToUnicode(char32_t code)
{
    char32_t c = code;
    if (c >= 0xF020 && c <= 0xF0FF) c -= 0xF000;
    if (c < 0x20 || c > 0xFF) return code;
    const char32_t mapped = kSymbolTable[c - 0x20];
    return mapped != 0 ? mapped : code;
}

std::string symbolToUnicode(std::string_view utf8)
{
    std::u32string text = decodeUtf8(utf8);
    for (char32_t& c : text) c = symbolToUnicode(c);
    return encodeUtf8(text);
}

std::string shownText(std::string_view face, std::string_view utf8)
{
    return isSymbolFace(face) ? symbolToUnicode(utf8) : std::string(utf8);
}

} // namespace platform
