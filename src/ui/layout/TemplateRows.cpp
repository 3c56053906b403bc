/*
 * Turns a panel's template positions into layout panes: Row and Stack rebuild horizontal and
 * vertical distances from template coordinates as fixed spacer items, and Column stacks controls
 * at their own sizes. Find looks up template entries by id for both.
 */
#include "ui/layout/TemplateRows.h"

#include "ui/layout/LayoutMgr.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {
// Controls in a row keep their size and sit in the middle of the row's height.
constexpr unsigned kCentred = FixedWidth | FixedHeight | AlignTop | AlignBottom;
} // namespace

TemplateRows::TemplateRows(LayoutMgr& layout, const DialogUnits& units,
                           std::span<const ControlTemplate> controls)
    : layout(layout)
    , units(units)
    , controls(controls)
{
}

std::shared_ptr<Pane> TemplateRows::Row(std::initializer_list<Cell> cells) const
{
    auto row = layout.NewPane(Horizontal);
    int right = 0;
    for (const Cell& cell : cells) {
        // The first cell may touch the panel edge; later cells keep at least the caption gap, even
        // where their template rectangles overlap.
        const int least = right == 0 ? 0 : units.X(kCaptionGap);
        // With baseX 6, a cell at template x 40 lies at 60 pixels; after a right edge of 61 this
        // gives 60 - 61 = -1, so the caption gap of (18 + 2) / 4 = 5 pixels is used instead.
        const int gap = std::max(units.X(Find(cell.id).x) - right, least);
        // The gap is a fixed-size item without a control.
        row->Add(layout.NewItem(nullptr, FixedWidth | FixedHeight, gap, 0), FixedWidth, 0);
        int width = 0;
        if (cell.column) {
            row->Add(cell.column, FixedWidth | AlignTop, 0);
            width = cell.column->MinWidth();
        } else {
            auto item = layout.NewItem(cell.id, kCentred);
            width = item->MinWidth();
            row->Add(item, kCentred, 0);
        }
        right += gap + width;
    }
    return row;
}

std::shared_ptr<Pane> TemplateRows::Column(std::initializer_list<int> ids) const
{
    auto column = layout.NewPane(Vertical);
    for (const int id : ids)
        column->Add(layout.NewItem(id, FixedWidth | FixedHeight), FixedWidth | FixedHeight, 0);
    return column;
}

void TemplateRows::Stack(Pane& root, std::initializer_list<std::pair<std::shared_ptr<Pane>, int>> rows) const
{
    int bottom = 0;
    for (const auto& [row, anchorId] : rows) {
        // A row taller than the template expects would give a negative gap; it becomes zero
        // instead of pulling the next row up.
        const int gap = std::max(units.Y(Find(anchorId).y) - bottom, 0);
        root.Add(layout.NewItem(nullptr, FixedWidth | FixedHeight, 0, gap), FixedHeight, 0);
        root.Add(row, FixedHeight, 0);
        bottom += gap + row->MinHeight();
    }
}

const ControlTemplate& TemplateRows::Find(int id) const
{
    const auto found = std::find_if(controls.begin(), controls.end(),
                                    [id](const ControlTemplate& control) { return control.id == id; });
    // An id missing from the template throws instead of falling back to some position.
    if (found == controls.end())
        throw std::invalid_argument("no control " + std::to_string(id) + " in the panel's template");
    return *found;
}
