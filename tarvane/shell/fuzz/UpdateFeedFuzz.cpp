// Any bytes as the update feed the update check downloads (an appcast). Whatever it holds, it gives
// an offer or none without a fault, and:
//  - the page offered is an https address the message can name: valid UTF-8, without blanks or
//    control characters; anything else is no page;
//  - the version offered holds only digits, dots and a leading V;
//  - the comparison of versions is an order: no version is newer than itself, of two versions at
//    most one is newer, and a leading V changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/core/TextEncoding.h"
#include "tarvane/shell/ShellRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const UpdateOffer offer = ParseUpdateFeed(std::string(reinterpret_cast<const char*>(data), size));
    if (!offer.page.empty()) {
        fuzz::Check(UpdateCheckAllowed(offer.page), "the page offered is an https address");
        fuzz::Check(platform::IsValidUtf8(offer.page), "the page offered is UTF-8");
        for (const char c : offer.page)
            fuzz::Check(static_cast<unsigned char>(c) > 0x20 && c != 0x7F, "the page offered holds no blank or control character");
    }
    fuzz::Check(offer.version.find_first_not_of("0123456789.Vv") == std::string::npos,
                "the version offered holds only digits, dots and a V");

    const std::string& v = offer.version;
    const std::string current = kTarvaneVersion;
    fuzz::Check(!IsNewerVersion(v, v), "no version is newer than itself");
    fuzz::Check(!(IsNewerVersion(v, current) && IsNewerVersion(current, v)), "of two versions at most one is newer");
    if (v.empty() || (v[0] != 'V' && v[0] != 'v'))
        fuzz::Check(IsNewerVersion("V" + v, current) == IsNewerVersion(v, current), "a leading V changes nothing");
    return 0;
}
