/*
 * Keeps, for each thread, a pointer to the recorder in force and marks in it the points whose
 * values are read. A read reaches NoteRead, which passes it to the recorder; SourcesOf then
 * translates the column's address into bits of the recorded sounding, directly or through a
 * registered copy. Recorders, copies and pauses are scopes that undo their own change, so they
 * must end in the reverse order of their making.
 */
#include "tarvane/model/PointValues.h"

#include "tarvane/model/ValPressio.h"

#include <algorithm>

namespace {

thread_local SoundingReads* t_reads = nullptr;

const PointValues* const* ColumnsOf(const CValPressio& s, const PointValues* (&out)[6])
{
    const PointValues* columns[6] = {&s.vValeur1, &s.vValeur2, &s.vValeur3, &s.vValeur4, &s.vValeur5, &s.vValeur6};
    std::copy(columns, columns + 6, out);
    return out;
}

} // namespace

void PointValues::NoteRead(size_type first, size_type last) const
{
    // The counter that leads here is shared by the process, so a recorder on another thread brings
    // this one here with nothing to note.
    if (t_reads != nullptr)
        t_reads->Note(this, first, last);
}

SoundingReads::SoundingReads(const CValPressio& sounding)
{
    ColumnsOf(sounding, columns_);
    // Only addresses and sizes are taken, so setting up a recorder notes no read in an outer one.
    for (int c = 0; c < 6; ++c)
        read_[c].assign(columns_[c]->size(), false);
    outer_ = t_reads;
    t_reads = this;
    soundingreads::g_recorders.fetch_add(1, std::memory_order_relaxed);
}

SoundingReads::~SoundingReads()
{
    soundingreads::g_recorders.fetch_sub(1, std::memory_order_relaxed);
    t_reads = outer_;
}

unsigned SoundingReads::SourcesOf(const PointValues* column) const
{
    for (int c = 0; c < 6; ++c)
        if (columns_[c] == column)
            return 1u << c;
    for (const Copy& copy : copies_)
        if (copy.column == column)
            return copy.sources;
    // A column of an unrelated sounding has no bits, and Note then marks nothing.
    return 0;
}

void SoundingReads::Note(const PointValues* column, std::size_t first, std::size_t last)
{
    const unsigned sources = SourcesOf(column);
    for (int c = 0; c < 6; ++c) {
        if ((sources & (1u << c)) == 0)
            continue;
        std::vector<bool>& read = read_[c];
        // A column that grew while recorded: its new points are read as well.
        if (last > read.size())
            read.resize(last, false);
        // Reading point 4 of column 2 arrives as the range 4 to 5 and sets read_[1][4]. The min
        // keeps the range valid when first lies past last.
        std::fill(read.begin() + static_cast<std::ptrdiff_t>(std::min(first, last)),
                  read.begin() + static_cast<std::ptrdiff_t>(last), true);
    }
}

bool SoundingReads::Read(int column, int point) const
{
    // Whatever was not tracked is answered as read, so that a caller never skips a value on
    // missing evidence.
    if (column < 1 || column > 6 || point < 0)
        return true;
    const std::vector<bool>& read = read_[column - 1];
    return static_cast<std::size_t>(point) >= read.size() || read[static_cast<std::size_t>(point)];
}

PointwiseCopyReads::PointwiseCopyReads(const CValPressio& source, const CValPressio& copy, const unsigned (&sources)[6])
{
    // The recorder is taken now, so this must be made after the UnrecordedReads used for the copy
    // has ended; otherwise nothing is registered.
    reads_ = t_reads;
    if (reads_ == nullptr)
        return;
    const PointValues* from[6];
    ColumnsOf(source, from);
    ColumnsOf(copy, columns_);
    for (int c = 0; c < 6; ++c) {
        unsigned recorded = 0;
        // Sources are resolved to the recorded sounding here, which lets a copy of a copy work. A
        // column made from columns 2 and 3 has the mask 6, and each of those bits is replaced by
        // what its column stands for.
        for (int k = 0; k < 6; ++k)
            if ((sources[c] & (1u << k)) != 0)
                recorded |= reads_->SourcesOf(from[k]);
        reads_->copies_.push_back({columns_[c], recorded});
    }
}

PointwiseCopyReads::~PointwiseCopyReads()
{
    if (reads_ == nullptr)
        return;
    auto& copies = reads_->copies_;
    copies.erase(std::remove_if(copies.begin(), copies.end(),
                                [this](const SoundingReads::Copy& c) {
                                    return std::find(columns_, columns_ + 6, c.column) != columns_ + 6;
                                }),
                 copies.end());
}

UnrecordedReads::UnrecordedReads() : paused_(t_reads)
{
    // The shared counter stays as it is; reads on this thread simply find no recorder until the
    // pause ends.
    t_reads = nullptr;
}

UnrecordedReads::~UnrecordedReads()
{
    t_reads = paused_;
}
