// The Qt widgets behind the labels, edits, buttons and group boxes and behind the window itself;
// the grid has a file of its own.
#pragma once

#include "inputlab/toolkit/qt/QtControl.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace ui::qt {

class QtLabel : public QtControl<LabelBackend> {
public:
    QtLabel(QWidget* parent, const ControlLook& look);

    void setText(const std::string& text) override;
    void setFocusControl(EditBackend& edit) override;
    void setHeadingOf(GridBackend& grid) override;
    void setRoom(int pixels) override;

private:
    void fitText();

    QLabel* label_;
    QFont designedFont_;
    QString text_;
    int room_ = 0; // 0: as wide as the text needs
};

class QtEdit : public QtControl<EditBackend> {
public:
    QtEdit(QWidget* parent, const ControlLook& look);

    std::string text() const override;
    void setText(const std::string& text) override;
    void setReadOnly(bool readOnly) override;
    void preferDigits() override;

private:
    QLineEdit* edit_;
};

class QtButton : public QtControl<ButtonBackend> {
public:
    QtButton(QWidget* parent, const ControlLook& look, const std::string& caption);

    void onClick(std::function<void()> handler) override;
    void setWidth(int pixels) override;

private:
    void fitCaption();

    QPushButton* button_;
    QFont designedFont_;
    QString caption_;
};

class QtGroupBox : public QtControl<ControlBackend> {
public:
    QtGroupBox(QWidget* parent, const ControlLook& look, const std::string& caption);
};

// A top-level window in the button-face colour; it deletes its widgets when it goes. Where the
// window (at the screen's scale) does not fit the screen's available area, its content goes into
// a window of that area that scrolls, following the focus, so that every control stays within
// reach.
class QtForm : public QtControl<FormBackend> {
public:
    QtForm(const ControlLook& look, const std::string& caption);
    ~QtForm() override;

    void setVisible(bool visible) override;
    bool visible() const override;
    void close() override;
    void setTabOrder(const std::vector<const ControlBackend*>& order) override;

private:
    void placeOnScreen();
    void scrollWithin(const QRect& available, const QSize& frameMargins);
    // The window itself: the scrolling one once there is one, else the content.
    QWidget* window() const;

    QPoint designedPosition_;
    QScrollArea* scroller_ = nullptr;
};

} // namespace ui::qt
