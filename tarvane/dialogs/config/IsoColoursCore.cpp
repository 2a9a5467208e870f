/*
 * Edits a colour ramp held in the configuration as three linked settings, the band count, the base
 * colours and the positions of those bases, and rebuilds the colour table from them through
 * Rebuild after each change. Painting records where the bands end, and EntryAt reads those edges
 * to turn a click into the entry that Pick takes, so the ramp has to be painted before a click can
 * be resolved. The two grid counts take another path: they stay as typed text until Finish has
 * checked both. The constructor keeps the opening ramp settings so that Cancel can bring them
 * back.
 */
#include "tarvane/dialogs/config/IsoColoursCore.h"

#include <algorithm>
#include <cmath>

#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"
#include "platform/gfx/DeviceContext.h"
#include "tarvane/controls/DataExchange.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/TextTable.h"

// The opening values are copied before Rebuild runs, because building the ramp may replace
// settings that do not make one.
IsoColoursCore::IsoColoursCore(CConfigSortie& config)
    : config_(config), openingSteps_(config.nIsoSteps), openingColours_(config.vIsoColours),
      openingPositions_(config.vIsoPositions), gridX_(std::to_string(config.nIsoGridX)),
      gridY_(std::to_string(config.nIsoGridY))
{
    Rebuild();
}

void IsoColoursCore::Rebuild()
{
    // Settings that do not make a ramp (a damaged file) give the default one, with a warning.
    config_.BuildIsoColourRamp();
    // Deleting a base or dropping bands can leave the selection past the end: index 3 in a list
    // cut to three bases becomes 2. The clamp needs at least one base in the list.
    selected_ = std::clamp(selected_, 0, static_cast<int>(config_.vIsoColours.size()) - 1);
}

std::uint32_t IsoColoursCore::SelectedColour() const
{
    return selected_ >= 0 && selected_ < static_cast<int>(config_.vIsoColours.size()) ? config_.vIsoColours[selected_] : 0u;
}

// Relies on the positions being in ascending order. With positions 0, 4 and 9, entry 6 falls
// between the second and third, so it is inserted at index 2, which becomes the selection. An
// entry outside the first and last positions changes nothing.
void IsoColoursCore::Pick(int entry)
{
    std::vector<int>& positions = config_.vIsoPositions;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (positions[i] == entry) {
            selected_ = static_cast<int>(i);
            return;
        }
        if (i + 1 < positions.size() && entry > positions[i] && entry < positions[i + 1]) {
            // Read before the insertion and the rebuild, while the table still holds the
            // interpolated colour on screen.
            const std::uint32_t shown = config_.vIsoColourTable[static_cast<std::size_t>(entry)];
            positions.insert(positions.begin() + static_cast<std::ptrdiff_t>(i + 1), entry);
            config_.vIsoColours.insert(config_.vIsoColours.begin() + static_cast<std::ptrdiff_t>(i + 1), shown);
            selected_ = static_cast<int>(i + 1);
            Rebuild();
            return;
        }
    }
}

void IsoColoursCore::Recolour(std::uint32_t colour)
{
    // Clears the top byte so that the stored value is a plain 0x00BBGGRR colour.
    config_.vIsoColours[static_cast<std::size_t>(selected_)] = colour & 0x00FFFFFFu;
    Rebuild();
}

void IsoColoursCore::DeleteSelected()
{
    const int last = static_cast<int>(config_.vIsoColours.size()) - 1;
    // The first and last bases hold the two ends of the ramp. After an erase the index stays as it
    // was, so the base that followed the deleted one becomes the selected one.
    if (selected_ > 0 && selected_ < last) {
        config_.vIsoColours.erase(config_.vIsoColours.begin() + selected_);
        config_.vIsoPositions.erase(config_.vIsoPositions.begin() + selected_);
    }
    Rebuild();
}

void IsoColoursCore::Step(int delta)
{
    const int bands = std::clamp(config_.nIsoSteps + delta, CConfigSortie::kMinIsoSteps, CConfigSortie::kMaxIsoSteps);
    const int lastEntry = bands - 1;
    // Inner bases at or beyond the new last entry would leave the positions out of order: they go.
    std::vector<std::uint32_t>& colours = config_.vIsoColours;
    std::vector<int>& positions = config_.vIsoPositions;
    // Runs from the last inner base down to index 1, so an erase does not shift the bases still to
    // be tested, and the two end bases are not touched. Going from 10 bands to 9 makes the last
    // entry 8: positions 0, 4, 8, 9 lose the inner 8, then the final 9 becomes 8.
    for (std::size_t i = positions.size() - 1; i-- > 1;) {
        if (positions[i] >= lastEntry) {
            positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(i));
            colours.erase(colours.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    config_.nIsoSteps = bands;
    positions.back() = lastEntry;
    Rebuild();
}

void IsoColoursCore::PaintRamp(platform::DeviceContext& dc, int width, int height)
{
    dc.selectPen(platform::Pen::black());
    dc.selectBrush(platform::Brush::white());
    dc.rectangle(0, 0, width, height);
    rightEdges_.clear();
    const int bands = config_.nIsoSteps;
    // The edges are already cleared here, so EntryAt answers 0 after painting a ramp without
    // bands.
    if (bands < 1)
        return;
    const double step = static_cast<double>(width) / bands;
    for (int c = 0; c < bands && c < static_cast<int>(config_.vIsoColourTable.size()); ++c) {
        // Both edges are rounded up in the same way, so a band starts where the one before it
        // ends. A width of 100 with 8 bands gives a step of 12.5 and the bands 0 to 13, 13 to 25,
        // and so on.
        const int left = static_cast<int>(std::ceil(step * c));
        int right = static_cast<int>(std::ceil(step * (c + 1)));
        // Floating-point rounding can put the last product just above the width, and rounding up
        // would then go one pixel too far.
        if (right > width)
            right = width - 3;
        const platform::Colour colour = platform::Colour::fromPacked(config_.vIsoColourTable[static_cast<std::size_t>(c)]);
        dc.selectPen(platform::Pen::solid(1, colour));
        dc.selectBrush(platform::Brush::solid(colour));
        dc.rectangle(left, 3, right, height - 3);
        // Pushed in band order, so the index in this list is the entry number that EntryAt
        // returns.
        rightEdges_.push_back(right);
        const auto base = std::find(config_.vIsoPositions.begin(), config_.vIsoPositions.end(), c);
        if (base != config_.vIsoPositions.end()) {
            const bool selected = base - config_.vIsoPositions.begin() == selected_;
            dc.selectPen(platform::Pen::solid(3, selected ? platform::Colour::rgb(100, 100, 100) : platform::Colour::black()));
            dc.selectBrush(platform::Brush::hollow());
            dc.rectangle(left + 1, 1, right - 1, height - 1);
        }
    }
    // Puts plain tools back so that the last band's colour or the hollow brush is not left
    // selected in the context.
    dc.selectPen(platform::Pen::black());
    dc.selectBrush(platform::Brush::white());
}

void IsoColoursCore::PaintSwatch(platform::DeviceContext& dc, int width, int height) const
{
    dc.selectPen(platform::Pen::black());
    dc.selectBrush(platform::Brush::solid(platform::Colour::fromPacked(SelectedColour())));
    dc.rectangle(0, 0, width, height);
    dc.selectBrush(platform::Brush::white());
}

int IsoColoursCore::EntryAt(int x) const
{
    // The first edge at or beyond x wins: with edges 13, 25 and 38, x = 13 gives entry 0 and x =
    // 14 gives entry 1. The band count is tested as well because it may have dropped since the
    // last painting.
    for (std::size_t c = 0; c < rightEdges_.size(); ++c)
        if (rightEdges_[c] >= x)
            return static_cast<int>(c) < config_.nIsoSteps ? static_cast<int>(c) : 0;
    return 0;
}

std::string IsoColoursCore::Text(int control) const
{
    return control == kGridX ? gridX_ : gridY_;
}

IsoColoursCore::Finished IsoColoursCore::Finish()
{
    double x = 0.0, y = 0.0;
    if (const int bad = controls::ExchangeNumbers({{kGridX, gridX_, &x}, {kGridY, gridY_, &y}}))
        return {false, bad};
    // The counts the calculation accepts for its result grid, whole numbers.
    const auto outside = [](double v) {
        // Tested on the doubles, before any conversion, so 12.5 is refused instead of being cut to
        // 12.
        return v != std::floor(v) || v < CConfigSortie::kMinIsoGrid || v > CConfigSortie::kMaxIsoGrid;
    };
    if (outside(x) || outside(y)) {
        // A double outside the range of int must not be converted to it, so the value in the
        // message is limited first; 1e12 is shown as 1000000000.
        const auto shown = [](double v) { return static_cast<int>(std::clamp(v, -1.0e9, 1.0e9)); };
        platform::UserMessage message;
        message.textId = 10272;
        message.text = FormatText(10272, shown(x), shown(y), CConfigSortie::kMaxIsoGrid);
        message.icon = platform::MessageIcon::Warning;
        platform::ShowMessage(message);
        return {false, outside(x) ? kGridX : kGridY};
    }
    config_.nIsoGridX = static_cast<int>(x);
    config_.nIsoGridY = static_cast<int>(y);
    if (g_document != nullptr)
        g_document->SetModifiedFlag(true);
    return {true, 0};
}

void IsoColoursCore::Cancel()
{
    // All three settings go back before the rebuild, since the table is derived from them
    // together. The grid counts need no restoring because only Finish writes them.
    config_.nIsoSteps = openingSteps_;
    config_.vIsoColours = openingColours_;
    config_.vIsoPositions = openingPositions_;
    Rebuild();
}
