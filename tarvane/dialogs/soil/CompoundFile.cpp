#include "tarvane/dialogs/soil/CompoundFile.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr std::string_view kSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

constexpr auto* U16 = &LittleEndian16;
constexpr auto* U32 = &LittleEndian32;

// The sector tables and the directory of a compound file, every chain bounded by what the file
// holds however a damaged header or table points.
class CompoundDirectory {
public:
    explicit CompoundDirectory(const std::string& file) : file_(file)
    {
        if (file.size() < 512 || !IsCompoundFile(file))
            return;
        const unsigned shift = U16(file, 30), miniShift = U16(file, 32);
        if (shift < 7 || shift > 16 || miniShift > shift)
            return;
        sector_ = std::size_t{1} << shift;
        mini_ = std::size_t{1} << miniShift;
        sectors_ = (file.size() - 512 + sector_ - 1) / sector_;
        // The allocation table, from the sector list of the header and its continuation; it needs
        // no more sectors than cover the file's, however long a damaged list runs on.
        const std::size_t tableSectors = (sectors_ + sector_ / 4 - 1) / (sector_ / 4);
        std::vector<std::uint32_t> fatSectors;
        for (std::size_t i = 0; i < 109 && fatSectors.size() < tableSectors; ++i)
            if (const std::uint32_t n = U32(file, 76 + 4 * i); n < sectors_)
                fatSectors.push_back(n);
        for (std::uint32_t next = U32(file, 68), hops = 0;
             next < sectors_ && hops < sectors_ && fatSectors.size() < tableSectors; ++hops) {
            const std::size_t per = sector_ / 4 - 1;
            for (std::size_t i = 0; i < per && fatSectors.size() < tableSectors; ++i)
                if (const std::uint32_t n = U32(file, Offset(next) + 4 * i); n < sectors_)
                    fatSectors.push_back(n);
            next = U32(file, Offset(next) + 4 * per);
        }
        for (std::uint32_t n : fatSectors)
            for (std::size_t i = 0; i < sector_ / 4; ++i)
                fat_.push_back(U32(file, Offset(n) + 4 * i));
        directory_ = Chain(U32(file, 48), std::size_t{1} << 26);
    }

    // The directory entries, each 128 bytes: a name of up to 31 UTF-16 characters, a type
    // (1 storage, 2 stream, 5 root), the first sector and the size.
    std::size_t Entries() const { return directory_.size() / 128; }
    unsigned Type(std::size_t e) const { return static_cast<unsigned char>(directory_[e * 128 + 66]); }
    bool NameIs(std::size_t e, std::string_view name) const
    {
        const std::size_t at = e * 128;
        const std::uint16_t bytes = U16(directory_, at + 64);
        if (bytes != 2 * (name.size() + 1) || bytes > 64)
            return false;
        for (std::size_t i = 0; i < name.size(); ++i)
            if (U16(directory_, at + 2 * i) != static_cast<unsigned char>(name[i]))
                return false;
        return true;
    }

    std::string Stream(std::size_t e) const
    {
        const std::uint32_t start = U32(directory_, e * 128 + 116), size = U32(directory_, e * 128 + 120);
        if (size >= U32(file_, 56)) // at or past the cutoff the stream lies in whole sectors
            return Chain(start, size);
        // A small stream lies in the mini stream (the root entry's), in mini sectors of the mini table.
        std::string miniStream;
        for (std::size_t r = 0; r < Entries(); ++r)
            if (Type(r) == 5) {
                miniStream = Chain(U32(directory_, r * 128 + 116), U32(directory_, r * 128 + 120));
                break;
            }
        const std::string miniFat = Chain(U32(file_, 60), std::size_t{1} << 24);
        std::string out;
        for (std::uint32_t n = start, hops = 0; out.size() < size; n = U32(miniFat, 4 * static_cast<std::size_t>(n))) {
            if (++hops > miniStream.size() / mini_ + 1 || static_cast<std::size_t>(n) * mini_ >= miniStream.size())
                return {};
            out.append(miniStream, static_cast<std::size_t>(n) * mini_, mini_);
        }
        return out.substr(0, size);
    }

private:
    std::size_t Offset(std::uint32_t n) const { return 512 + static_cast<std::size_t>(n) * sector_; }

    // A chain of sectors, read whole; a chain that loops or leaves the file gives nothing.
    std::string Chain(std::uint32_t first, std::size_t limit) const
    {
        std::string out;
        for (std::uint32_t n = first, hops = 0; n < sectors_ && n < fat_.size() && out.size() < limit; n = fat_[n]) {
            if (++hops > sectors_)
                return std::string();
            out.append(file_, Offset(n), std::min(sector_, file_.size() - std::min(file_.size(), Offset(n))));
        }
        return out.size() > limit ? out.substr(0, limit) : out;
    }

    const std::string& file_;
    std::size_t sector_ = 512, mini_ = 64, sectors_ = 0;
    std::vector<std::uint32_t> fat_;
    std::string directory_;
};

} // namespace

std::uint32_t LittleEndian32(const std::string& b, std::size_t at)
{
    return at + 4 <= b.size() ? static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
                                    static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
                                    static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
                                    static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24
                              : 0xFFFFFFFFu;
}

std::uint16_t LittleEndian16(const std::string& b, std::size_t at)
{
    return at + 2 <= b.size() ? static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                                           static_cast<unsigned char>(b[at + 1]) << 8)
                              : 0xFFFF;
}

bool IsCompoundFile(std::string_view bytes)
{
    return bytes.substr(0, kSignature.size()) == kSignature;
}

std::string CompoundFileStream(const std::string& file, std::initializer_list<std::string_view> names)
{
    const CompoundDirectory directory(file);
    for (std::size_t e = 0; e < directory.Entries(); ++e)
        if (directory.Type(e) == 2)
            for (std::string_view name : names)
                if (directory.NameIs(e, name))
                    return directory.Stream(e);
    return {};
}

bool CompoundFileHasStream(const std::string& file, std::string_view name)
{
    const CompoundDirectory directory(file);
    for (std::size_t e = 0; e < directory.Entries(); ++e)
        if (directory.Type(e) == 2 && directory.NameIs(e, name))
            return true;
    return false;
}

bool IsEncryptedPackage(const std::string& file)
{
    return CompoundFileHasStream(file, "EncryptedPackage") || CompoundFileHasStream(file, "EncryptionInfo");
}
