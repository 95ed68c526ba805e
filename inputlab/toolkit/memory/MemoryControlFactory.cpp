/*
 * Keeps the state of form elements in plain memory: a visible flag for each, the text of an edit
 * and the cells of a grid. Widths, captions, looks and click handlers are dropped. The factory
 * ignores the parent it is given, so elements do not know each other and hiding a box leaves the
 * flags of its controls as they were. The caller owns each element it gets.
 */
#include "inputlab/toolkit/memory/MemoryControlFactory.h"

#include <algorithm>
#include <vector>

namespace ui::memory {

namespace {

// Takes the interface as its base, so the visible flag is written once for every kind of element.
template <class Interface> class MemoryControl : public Interface {
public:
    void setVisible(bool visible) override { visible_ = visible; }
    bool visible() const override { return visible_; }
    void setWidth(int) override {}

private:
    bool visible_ = true;
};

class MemoryForm : public MemoryControl<FormBackend> {
public:
    // Only clears the flag; the form keeps existing and can be made visible again.
    void close() override { this->setVisible(false); }
    void setTabOrder(const std::vector<const ControlBackend*>&) override {}
};

class MemoryLabel : public MemoryControl<LabelBackend> {
public:
    void setText(const std::string&) override {}
    void setFocusControl(EditBackend&) override {}
};

class MemoryEdit : public MemoryControl<EditBackend> {
public:
    std::string text() const override { return text_; }
    void setText(const std::string& text) override { text_ = text; }
    // The flag is not kept, so setText works on a read-only edit just the same.
    void setReadOnly(bool) override {}

private:
    std::string text_;
};

// Pressed only through the toolkit's own handler, never from here.
class MemoryButton : public MemoryControl<ButtonBackend> {
public:
    void onClick(std::function<void()>) override {}
};

// Cells lie row after row in one vector, whose size is always rows_ times columns_. Only resize
// changes the three, and it changes them together.
class MemoryGrid : public MemoryControl<GridBackend> {
public:
    // Each count is set on its own and passes the other one on unchanged, so a grid with 3 rows
    // and no columns yet has no cells and keeps no text.
    void setRowCount(int rows) override { resize(rows, columns_); }
    void setColumnCount(int columns) override { resize(rows_, columns); }
    void setRowHeight(int) override {}
    void setColumnWidth(int) override {}
    // A place outside the grid reads as empty, so a caller cannot tell it from an empty cell;
    // writing there does nothing.
    std::string cell(int column, int row) const override {
        return inside(column, row) ? cells_[index(column, row)] : std::string();
    }
    void setCell(int column, int row, const std::string& text) override {
        if (inside(column, row)) {
            cells_[index(column, row)] = text;
        }
    }
    void clearSelection() override {}

private:
    // Must be asked before index(), where a negative number would turn into a huge unsigned one.
    bool inside(int column, int row) const {
        return column >= 0 && column < columns_ && row >= 0 && row < rows_;
    }
    // With 3 columns, column 2 of row 1 is at 1 * 3 + 2 = 5.
    std::size_t index(int column, int row) const {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(column);
    }
    // Cells that stay inside keep their texts, as in a grid on screen.
    void resize(int rows, int columns) {
        // Negative counts become 0 before the casts below, which would otherwise ask for an
        // enormous vector.
        rows = std::max(rows, 0);
        columns = std::max(columns, 0);
        std::vector<std::string> cells(static_cast<std::size_t>(rows) *
                                       static_cast<std::size_t>(columns));
        // Only the part common to the old and new shapes is moved; new cells start empty and the
        // texts of cut ones are lost.
        for (int row = 0; row < std::min(rows, rows_); ++row) {
            for (int column = 0; column < std::min(columns, columns_); ++column) {
                // The target is counted with the new column count, while index() still uses the
                // old one, so columns_ may change only after the loop. Widening a 2 by 2 grid to 3
                // columns moves column 1 of row 1 from place 3 to place 4.
                cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                      static_cast<std::size_t>(column)] = std::move(cells_[index(column, row)]);
            }
        }
        cells_ = std::move(cells);
        rows_ = rows;
        columns_ = columns;
    }

    int rows_ = 0;
    int columns_ = 0;
    std::vector<std::string> cells_;
};

} // namespace

std::unique_ptr<FormBackend> MemoryControlFactory::form(const ControlLook&, const std::string&) {
    return std::make_unique<MemoryForm>();
}

std::unique_ptr<LabelBackend> MemoryControlFactory::label(ControlBackend&, const ControlLook&) {
    return std::make_unique<MemoryLabel>();
}

std::unique_ptr<EditBackend> MemoryControlFactory::edit(ControlBackend&, const ControlLook&) {
    return std::make_unique<MemoryEdit>();
}

std::unique_ptr<ButtonBackend> MemoryControlFactory::button(ControlBackend&, const ControlLook&,
                                                            const std::string&) {
    return std::make_unique<MemoryButton>();
}

std::unique_ptr<ControlBackend> MemoryControlFactory::groupBox(ControlBackend&, const ControlLook&,
                                                               const std::string&) {
    // A group box has no state beyond the visible flag, so the shared template serves as it is.
    return std::make_unique<MemoryControl<ControlBackend>>();
}

// The border and the fixed columns are ignored, and the grid has no cells until both counts are
// set.
std::unique_ptr<GridBackend> MemoryControlFactory::grid(ControlBackend&, const ControlLook&,
                                                        GridBorder, int) {
    return std::make_unique<MemoryGrid>();
}

} // namespace ui::memory
