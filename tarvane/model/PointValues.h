#pragma once
// One value column of a sounding (CValPressio::vValeur1 .. vValeur6): the values by point, used as a
// vector of doubles, whose reads a calculation can have recorded.
//
// The probabilistic approach moves every value of a sounding in turn and computes again; a value
// that the calculation never reads cannot move its results. While a SoundingReads recorder lives on a
// thread, every read of that sounding's values on that thread is noted: a point read through
// operator[], at, front or back notes that point; Window(first, last) notes those points; anything
// that hands out the values wholesale (data, the iterators, a span, a copy, a move or a swap, the vector itself) notes
// the whole column, since what is read of it from there cannot be followed. Writers that take the
// vector (Values) count as readers of all of it too. Nothing is noted while no recorder lives
// anywhere, and a check of one shared counter is all a read then costs.
//
//   SoundingReads reads(sounding);          // on this thread, from now until `reads` ends
//   RunTheCalculation();
//   if (!reads.Read(2, k)) ...              // value 2 of point k never entered the results

#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

class CValPressio;

namespace soundingreads {
// The recorders alive in the process; reads are looked at only while there is one.
inline std::atomic<int> g_recorders{0};
inline bool Active()
{
    return g_recorders.load(std::memory_order_relaxed) != 0;
}
} // namespace soundingreads

class PointValues {
public:
    using value_type = double;
    using size_type = std::size_t;
    using iterator = std::vector<double>::iterator;
    using const_iterator = std::vector<double>::const_iterator;

    PointValues() = default;
    PointValues(std::initializer_list<double> values) : v_(values) {}
    explicit PointValues(std::vector<double> values) : v_(std::move(values)) {}
    PointValues(size_type n, double value) : v_(n, value) {}
    PointValues(const PointValues& other) : v_(other.Values()) {}
    // A move hands every value to another owner: noted as read, as a copy is.
    PointValues(PointValues&& other) noexcept : v_(std::move(other.Values())) {}
    PointValues& operator=(const PointValues& other)
    {
        if (this != &other)
            v_ = other.Values();
        return *this;
    }
    PointValues& operator=(PointValues&& other) noexcept
    {
        v_ = std::move(other.Values());
        return *this;
    }
    PointValues& operator=(const std::vector<double>& values)
    {
        v_ = values;
        return *this;
    }
    PointValues& operator=(std::initializer_list<double> values)
    {
        v_ = values;
        return *this;
    }

    // One point's value.
    const double& operator[](size_type i) const
    {
        if (soundingreads::Active()) [[unlikely]]
            NoteRead(i, i + 1);
        return v_[i];
    }
    double& operator[](size_type i)
    {
        if (soundingreads::Active()) [[unlikely]]
            NoteRead(i, i + 1);
        return v_[i];
    }
    const double& at(size_type i) const
    {
        const double& v = v_.at(i);
        if (soundingreads::Active()) [[unlikely]]
            NoteRead(i, i + 1);
        return v;
    }
    const double& front() const { return (*this)[0]; }
    const double& back() const { return (*this)[v_.size() - 1]; }
    double& front() { return (*this)[0]; }
    double& back() { return (*this)[v_.size() - 1]; }

    // The values of points [first, last), noted as read.
    std::span<const double> Window(size_type first, size_type last) const
    {
        if (soundingreads::Active()) [[unlikely]]
            NoteRead(first, last);
        return {v_.data() + first, last - first};
    }

    // The whole column: noted as read through and through.
    const std::vector<double>& Values() const
    {
        if (soundingreads::Active()) [[unlikely]]
            NoteRead(0, v_.size());
        return v_;
    }
    std::vector<double>& Values()
    {
        if (soundingreads::Active()) [[unlikely]]
            NoteRead(0, v_.size());
        return v_;
    }
    operator const std::vector<double>&() const { return Values(); }
    const double* data() const { return Values().data(); }
    double* data() { return Values().data(); }
    const_iterator begin() const { return Values().begin(); }
    const_iterator end() const { return v_.end(); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }
    iterator begin() { return Values().begin(); }
    iterator end() { return v_.end(); }

    // The size and the writers read no value.
    size_type size() const { return v_.size(); }
    bool empty() const { return v_.empty(); }
    void reserve(size_type n) { v_.reserve(n); }
    void clear() { v_.clear(); }
    void resize(size_type n) { v_.resize(n); }
    void resize(size_type n, double value) { v_.resize(n, value); }
    void assign(size_type n, double value) { v_.assign(n, value); }
    void assign(std::initializer_list<double> values) { v_.assign(values); }
    template <typename It>
    void assign(It first, It last)
    {
        v_.assign(first, last);
    }
    void push_back(double value) { v_.push_back(value); }
    iterator insert(const_iterator at, double value) { return v_.insert(at, value); }
    iterator erase(const_iterator at) { return v_.erase(at); }
    iterator erase(const_iterator first, const_iterator last) { return v_.erase(first, last); }
    void swap(std::vector<double>& values) { Values().swap(values); } // hands the values out

    friend bool operator==(const PointValues& a, const PointValues& b) { return a.Values() == b.Values(); }
    friend bool operator==(const PointValues& a, const std::vector<double>& b) { return a.Values() == b; }

private:
    void NoteRead(size_type first, size_type last) const;

    std::vector<double> v_;
};

// Records, on the thread that makes it and while it lives, which values of one sounding are read
// (the value columns 1 to 6, by point). Recorders on other threads, or of other soundings, are not
// disturbed; one thread holds one recorder at a time.
class SoundingReads {
public:
    explicit SoundingReads(const CValPressio& sounding);
    ~SoundingReads();
    SoundingReads(const SoundingReads&) = delete;
    SoundingReads& operator=(const SoundingReads&) = delete;

    // Whether value `column` (1 to 6) of point `point` was read.
    bool Read(int column, int point) const;

private:
    friend class PointValues;
    friend class PointwiseCopyReads;
    friend class UnrecordedReads;
    void Note(const PointValues* column, std::size_t first, std::size_t last);
    // The columns of the recorded sounding (bit c - 1 for column c) that `column` stands for: its own
    // bit for a column of the recorded sounding, its sources for a column of a registered copy.
    unsigned SourcesOf(const PointValues* column) const;

    const PointValues* columns_[6] = {};
    std::vector<bool> read_[6];
    struct Copy {
        const PointValues* column;
        unsigned sources;
    };
    std::vector<Copy> copies_;
    SoundingReads* outer_ = nullptr;
};

// A sounding made from another point for point (the same points in the same order), each of whose
// value columns is worked out, point by point, from some columns of the other: `sources[c - 1]` holds
// bit k - 1 for each column k of the source that column c of the copy is made of. While it lives, a
// read of the copy on this thread counts as a read of those columns of the same point of the source,
// when the source is the recorded sounding or such a copy of it. The copy is made under
// UnrecordedReads: reading every point to make it says nothing of what its readers will read.
class PointwiseCopyReads {
public:
    PointwiseCopyReads(const CValPressio& source, const CValPressio& copy, const unsigned (&sources)[6]);
    ~PointwiseCopyReads();
    PointwiseCopyReads(const PointwiseCopyReads&) = delete;
    PointwiseCopyReads& operator=(const PointwiseCopyReads&) = delete;

private:
    SoundingReads* reads_ = nullptr;
    const PointValues* columns_[6] = {};
};

// No read on this thread is recorded while it lives: for the making of a PointwiseCopyReads copy.
class UnrecordedReads {
public:
    UnrecordedReads();
    ~UnrecordedReads();
    UnrecordedReads(const UnrecordedReads&) = delete;
    UnrecordedReads& operator=(const UnrecordedReads&) = delete;

private:
    SoundingReads* paused_ = nullptr;
};
