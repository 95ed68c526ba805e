// The page elements behind the labels, edits, buttons and group boxes and behind the window
// frame; the grid has a file of its own.
#pragma once

#include "inputlab/toolkit/page/PageControl.h"

#include <functional>
#include <vector>

namespace ui::page {

class PageLabel : public PageControl<LabelBackend> {
public:
    PageLabel(const ControlBackend& parent, const ControlLook& look);

    void setText(const std::string& text) override;
    void setFocusControl(EditBackend& edit) override;
    void setHeadingOf(GridBackend& grid) override;
};

class PageEdit : public PageControl<EditBackend> {
public:
    PageEdit(const ControlBackend& parent, const ControlLook& look);

    std::string text() const override;
    void setText(const std::string& text) override;
    void setReadOnly(bool readOnly) override;
    void preferDigits() override;
};

class PageButton : public PageControl<ButtonBackend> {
public:
    PageButton(const ControlBackend& parent, const ControlLook& look, const std::string& caption);

    void onClick(std::function<void()> handler) override;
    void press() const;

private:
    std::function<void()> handler_;
};

class PageGroupBox : public PageControl<ControlBackend> {
public:
    PageGroupBox(const ControlBackend& parent, const ControlLook& look, const std::string& caption);
};

// The window frame with its caption and close box; closing it ends the message loop.
class PageForm : public PageControl<FormBackend> {
public:
    // Takes no parent, unlike the other controls.
    PageForm(const ControlLook& look, const std::string& caption);

    void close() override;
    bool closed() const { return closed_; }
    void setTabOrder(const std::vector<const ControlBackend*>& order) override;

private:
    bool closed_ = false;
};

} // namespace ui::page
