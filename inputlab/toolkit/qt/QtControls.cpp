#include "toolkit/qt/QtControls.h"

#include "toolkit/qt/QtTextFit.h"
#include "toolkit/qt/QtWindowPlacement.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <optional>

namespace ui::qt {

namespace {

constexpr Qt::WindowFlags onlyCloseBox = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowCloseButtonHint;

// Enter presses the focused button as Space does; a button that is not focused takes no keys.
// The mouse presses it at most once in kDoublePressMs (by the events' own clock): the second
// click of a double click would answer what the first one brought up, which the student has
// not seen yet. Keys are taken as they come.
class EnterPressedButton : public QPushButton {
public:
    EnterPressedButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        const quint64 at = event->timestamp();
        if (lastPress_ && at >= *lastPress_ && at - *lastPress_ < kDoublePressMs) {
            event->accept();
            return;
        }
        lastPress_ = at;
        QPushButton::mousePressEvent(event);
    }

private:
    std::optional<quint64> lastPress_;
};

} // namespace

QtLabel::QtLabel(QWidget* parent, const ControlLook& look)
    : QtControl(new QLabel(parent), look), label_(static_cast<QLabel*>(widget())),
      designedFont_(label_->font()) {
    label_->setTextFormat(Qt::PlainText);
}

void QtLabel::setText(const std::string& text) {
    label_->setText(QString::fromStdString(text));
    fitText();
}

void QtLabel::setRoom(int pixels) {
    room_ = pixels;
    fitText();
}

void QtLabel::fitText() {
    if (room_ > 0) {
        label_->setFont(fittedFont(designedFont_, room_, [this](const QFont& font) {
            label_->setFont(font);
            return label_->sizeHint().width();
        }));
    }
    label_->adjustSize();
}

void QtLabel::setFocusControl(EditBackend& edit) {
    label_->setBuddy(widgetOf(edit));
}

void QtLabel::setHeadingOf(GridBackend& grid) {
    widgetOf(grid)->setAccessibleName(label_->text());
}

QtEdit::QtEdit(QWidget* parent, const ControlLook& look)
    : QtControl(new QLineEdit(parent), look), edit_(static_cast<QLineEdit*>(widget())) {}

std::string QtEdit::text() const {
    return edit_->text().toStdString();
}

// A text the program writes is shown from its start, as the БЗО list must be once it is longer
// than its box.
void QtEdit::setText(const std::string& text) {
    edit_->setText(QString::fromStdString(text));
    edit_->setCursorPosition(0);
}

void QtEdit::setReadOnly(bool readOnly) {
    edit_->setReadOnly(readOnly);
}

void QtEdit::preferDigits() {
    edit_->setInputMethodHints(Qt::ImhPreferNumbers);
}

QtButton::QtButton(QWidget* parent, const ControlLook& look, const std::string& caption)
    : QtControl(new EnterPressedButton(QString::fromStdString(caption), parent), look),
      button_(static_cast<QPushButton*>(widget())), designedFont_(button_->font()) {
    button_->setAutoDefault(false);
    button_->setDefault(false);
    fitCaption();
}

void QtButton::setWidth(int pixels) {
    QtControl::setWidth(pixels);
    fitCaption();
}

// The caption must fit where the style draws it: inside the button's frame.
void QtButton::fitCaption() {
    QStyleOptionButton option;
    option.initFrom(button_);
    option.text = button_->text();
    const int room =
        button_->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button_).width();
    button_->setFont(fittedFont(designedFont_, room, button_->text()));
}

void QtButton::onClick(std::function<void()> handler) {
    QObject::connect(button_, &QPushButton::clicked, button_,
                     [handler = std::move(handler)] { handler(); });
}

QtGroupBox::QtGroupBox(QWidget* parent, const ControlLook& look, const std::string& caption)
    : QtControl(new QGroupBox(QString::fromStdString(caption), parent), look) {}

QtForm::QtForm(const ControlLook& look, const std::string& caption)
    : QtControl(new QWidget(nullptr, onlyCloseBox), look) {
    designedPosition_ = widget()->pos();
    widget()->setWindowTitle(QString::fromStdString(caption));
    widget()->setFixedSize(look.bounds.width, look.bounds.height);
    widget()->setBackgroundRole(QPalette::Button);
    widget()->setAutoFillBackground(true);
}

QtForm::~QtForm() {
    delete widget();
}

void QtForm::setVisible(bool visible) {
    if (visible && widget()->isHidden()) {
        placeOnScreen();
    }
    widget()->setVisible(visible);
}

// At its designed place where the whole window fits the screen's available area, else moved
// just enough. Until the window manager has framed the window its title bar is taken to be as
// high as the style's.
void QtForm::placeOnScreen() {
    const QScreen* screen = widget()->screen();
    if (!screen) {
        return;
    }
    QRect frame = widget()->frameGeometry();
    if (frame == widget()->geometry()) {
        frame.setTop(frame.top() - widget()->style()->pixelMetric(QStyle::PM_TitleBarHeight));
    }
    frame.moveTopLeft(designedPosition_);
    widget()->move(placedWithin(frame, screen->availableGeometry()));
}

void QtForm::close() {
    widget()->close();
}

void QtForm::setTabOrder(const std::vector<const ControlBackend*>& order) {
    for (std::size_t next = 1; next < order.size(); ++next) {
        QWidget::setTabOrder(widgetOf(*order[next - 1]), widgetOf(*order[next]));
    }
}

} // namespace ui::qt
