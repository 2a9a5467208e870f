// Outside text that the platform layer reads: language-file formats, text files in every
// encoding, numbers. None of it may crash, hang or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/CheckedFormat.h"
#include "platform/core/NumberText.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);

    // A format from a language file, given the arguments a call site might pass.
    (void)platform::FormatChecked(input, 12, 2.5, "texte");
    (void)platform::FormatChecked(input, std::string("a"));
    (void)platform::ConversionSignature(input);

    for (const auto encoding : {platform::TextEncoding::Utf8, platform::TextEncoding::Utf16Le,
                                platform::TextEncoding::Windows1252}) {
        platform::LineReader reader;
        reader.OpenBytes(input, encoding);
        for (std::string line; reader.ReadLine(line);) {
            if (!platform::IsValidUtf8(line))
                __builtin_trap(); // the reader promises valid UTF-8
        }
    }
    (void)platform::Utf8ToWindows1252(input);
    (void)platform::Utf16ToUtf8(platform::Utf8ToUtf16(input));

    double value = 0;
    int count = 0;
    float f = 0;
    (void)platform::ParseDouble(input, value);
    (void)platform::StringScanf(input.c_str(), "%d %f %lf", &count, &f, &value);
    return 0;
}
