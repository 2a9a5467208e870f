/*
 * Pins down how codes of the Symbol face become the Unicode characters they show, and how bytes
 * that are not valid UTF-8 are read. The two meet in texts: a lone byte such as 0xA5 must survive
 * decoding as that same code, or the mapping could not turn it into ∞.
 */
#include "platform/gfx/SymbolFont.h"
#include "platform/gfx/Utf8.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(SymbolFont, CodesShowTheirGreekLettersAndSigns)
{
    // The Symbol face's character set: Greek letters at the Latin letters that sound alike,
    // the signs above 0xA0.
    struct Case {
        char32_t code;
        char32_t shown;
    };
    const Case cases[] = {
        {U'a', U'α'}, {U'b', U'β'}, {U'd', U'δ'}, {U'f', U'φ'}, {U'j', U'ϕ'}, {U'g', U'γ'}, {U'l', U'λ'},
        {U'n', U'ν'}, {U'q', U'θ'}, {U'Q', U'Θ'}, {U'r', U'ρ'}, {U's', U'σ'}, {U'S', U'Σ'}, {U'u', U'υ'},
        {U'W', U'Ω'}, {U'D', U'Δ'}, {U'p', U'π'}, {U'F', U'Φ'}, {U't', U'τ'}, {U'e', U'ε'}, {U'm', U'μ'},
        {U'w', U'ω'}, {U'x', U'ξ'}, {U'y', U'ψ'}, {U'z', U'ζ'}, {U'c', U'χ'}, {U'P', U'Π'}, {U'G', U'Γ'},
        {U'L', U'Λ'}, {U'Y', U'Ψ'}, {U'X', U'Ξ'}, {U'V', U'ς'}, {U'J', U'ϑ'},
        {0xA5, U'∞'}, {0xA3, U'≤'}, {0xB3, U'≥'}, {0xB1, U'±'}, {0xB4, U'×'}, {0xB8, U'÷'}, {0xB0, U'°'},
        {0xB9, U'≠'}, {0xBB, U'≈'}, {0xBA, U'≡'}, {0xB6, U'∂'}, {0xD6, U'√'}, {0xF2, U'∫'}, {0xE5, U'∑'},
        {0xD5, U'∏'}, {0xD1, U'∇'}, {0xAE, U'→'}, {0xDE, U'⇒'}, {0xCE, U'∈'}, {0xC6, U'∅'}, {0xFE, U'⎭'},
        {U'-', U'−'}, {U'*', U'∗'}, {U'"', U'∀'}, {U'$', U'∃'},
        {U'0', U'0'}, {U'=', U'='}, {U'(', U'('}, {U' ', U' '},
        {0xF061, U'α'}, {0xF0A5, U'∞'}, // the same codes in the private area
        {U'α', U'α'}, {0x85, 0x85},      // outside the table: unchanged
    };
    for (const Case& c : cases)
        EXPECT_EQ(symbolToUnicode(c.code), c.shown) << "code " << std::hex << static_cast<unsigned>(c.code);
}

TEST(SymbolFont, TextsInTheSymbolFaceAreMapped)
{
    // The space and the slash map to themselves, while 0xA5, not valid UTF-8 alone, counts as a
    // code.
    EXPECT_EQ(symbolToUnicode("D / D\xA5"), "Δ / Δ∞");
    EXPECT_EQ(symbolToUnicode("h"), "η") << "every letter of the run is Greek";
    EXPECT_EQ(shownText("Symbol", "db"), "δβ");
    EXPECT_EQ(shownText("SYMBOL", "g"), "γ");
    EXPECT_EQ(shownText("Arial", "g"), "g");
    EXPECT_TRUE(isSymbolFace("symbol"));
    // The whole name is compared, case aside: a trailing blank is not trimmed and a longer name
    // does not match.
    EXPECT_FALSE(isSymbolFace("Symbol "));
    EXPECT_FALSE(isSymbolFace("Symbols"));
}

TEST(Utf8, StrayBytesReadAsLatin1)
{
    // The literal is split before "a" because a hex escape takes every hex digit that follows:
    // "\xA5a" would be one escape.
    EXPECT_EQ(decodeUtf8("é\xA5" "a"), (std::u32string{U'é', 0xA5, U'a'}));
    EXPECT_EQ(decodeUtf8("\xE2\x88"), (std::u32string{0xE2, 0x88})) << "a cut sequence";
    // Read as a two-byte form these would give code 0, so each byte is kept instead.
    EXPECT_EQ(decodeUtf8("\xC0\x80"), (std::u32string{0xC0, 0x80})) << "an overlong form";
    // Covers each UTF-8 length: the apostrophe takes one byte, σ two, ∞ three and 𝛼 four.
    EXPECT_EQ(encodeUtf8(U"σ'v ∞ 𝛼"), "σ'v ∞ 𝛼");
    EXPECT_EQ(decodeUtf8(encodeUtf8(U"σ'v ∞ 𝛼")), U"σ'v ∞ 𝛼");
}
