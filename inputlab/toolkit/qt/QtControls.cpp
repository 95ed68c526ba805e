#include "inputlab/toolkit/qt/QtControls.h"

#include "inputlab/toolkit/qt/QtTextFit.h"
#include "inputlab/toolkit/qt/QtWindowPlacement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <optional>

namespace ui::qt {

namespace {

constexpr Qt::WindowFlags onlyCloseBox = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowCloseButtonHint;

// Enter presses the focused button as Space does; a button that is not focused takes no keys.
// The mouse presses it at most once in kDoublePressMs (by the events' own clock): the second
// click of a double click would answer what the first one brought up, which the student has
// not seen yet. Keys are taken as they come, but a held key presses once: its repeats would
// press again, or press the button the focus comes back to when the box it closed is gone.
class EnterPressedButton : public QPushButton {
public:
    EnterPressedButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            if (!event->isAutoRepeat()) {
                click();
            }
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

// A single-line edit takes only the first line of what is pasted or dropped into it, as the
// platform the design comes from does; typing cannot make a line break.
class FirstLineOfInsertedText : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& position) const override {
        const qsizetype lineBreak = text.indexOf(QRegularExpression(QStringLiteral("[\\r\\n]")));
        if (lineBreak >= 0) {
            // What was inserted ends at the cursor; its lines after the first go.
            const qsizetype insertedEnd = std::max<qsizetype>(position, lineBreak);
            text.remove(lineBreak, insertedEnd - lineBreak);
            position = static_cast<int>(lineBreak);
            text.remove(QRegularExpression(QStringLiteral("[\\r\\n]")));
        }
        return Acceptable;
    }
};

QRect placeIn(const QWidget* content, const QWidget* control) {
    return {control->mapTo(content, QPoint(0, 0)), control->size()};
}

// The label that asks for the edit, with it.
QRect questionPlace(const QWidget* content, const QLineEdit* edit) {
    QRect place = placeIn(content, edit);
    for (const QLabel* label : content->findChildren<QLabel*>()) {
        if (label->buddy() == edit && label->isVisible()) {
            place |= placeIn(content, label);
        }
    }
    return place;
}

// Scrolls the window's content so that the area shows whole, a little room around it, or its
// top-left part where it is larger than the view.
void showArea(QScrollArea& scroller, const QRect& area) {
    constexpr int room = 8;
    const QSize view = scroller.viewport()->size();
    QScrollBar* across = scroller.horizontalScrollBar();
    QScrollBar* down = scroller.verticalScrollBar();
    across->setValue(scrolledToShow(across->value(), view.width(), area.x(), area.width(), room));
    down->setValue(scrolledToShow(down->value(), view.height(), area.y(), area.height(), room));
}

// Keeps in view what the student works with: the focused control, whole (an edit alone would
// show only its text cursor), and a question as it comes up, with the focused control too where
// both fit. The focus stays where it is.
class ViewFollower : public QObject {
public:
    explicit ViewFollower(QScrollArea* scroller) : QObject(scroller), scroller_(scroller) {
        for (QLineEdit* edit : scroller->widget()->findChildren<QLineEdit*>()) {
            edit->installEventFilter(this);
        }
        // The focus moves from control to control as the exercise goes on, by program or by
        // key; it is followed once the step that moved it has shown what it shows.
        connect(qApp, &QApplication::focusChanged, this, [this] { followSoon(); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only edits are watched, but an edit being destroyed is one no more: its type is
        // trusted only for a show.
        if (event->type() == QEvent::Show) {
            auto* edit = static_cast<QLineEdit*>(watched);
            if (!edit->isReadOnly()) {
                question_ = edit;
                followSoon();
            }
        }
        return false;
    }

private:
    void followSoon() {
        if (!pending_) {
            pending_ = true;
            QTimer::singleShot(0, this, [this] { follow(); });
        }
    }

    void follow() {
        pending_ = false;
        const QWidget* content = scroller_->widget();
        const QWidget* focused = QApplication::focusWidget();
        const bool focusHere = focused && content->isAncestorOf(focused);
        const QRect focusPlace = focusHere ? placeIn(content, focused) : QRect();
        if (question_ && question_->isVisible()) {
            const QRect question = questionPlace(content, question_);
            const QRect both = question | focusPlace;
            const QSize view = scroller_->viewport()->size();
            const bool bothFit = both.width() <= view.width() && both.height() <= view.height();
            showArea(*scroller_, bothFit ? both : question);
        } else if (focusHere) {
            showArea(*scroller_, focusPlace);
        }
        question_ = nullptr;
    }

    QScrollArea* scroller_;
    QPointer<QLineEdit> question_;
    bool pending_ = false;
};

} // namespace

QtLabel::QtLabel(QWidget* parent, const ControlLook& look)
    : QtControl(new QLabel(parent), look), label_(static_cast<QLabel*>(widget())),
      designedFont_(label_->font()) {
    label_->setTextFormat(Qt::PlainText);
}

void QtLabel::setText(const std::string& text) {
    text_ = QString::fromStdString(text);
    fitText();
}

void QtLabel::setRoom(int pixels) {
    room_ = pixels;
    fitText();
}

// A text too long even at the smallest legible size is cut with an ellipsis and shown whole in
// the label's tooltip.
void QtLabel::fitText() {
    label_->setText(text_);
    label_->setToolTip(QString());
    if (room_ > 0) {
        const QFont font = fittedFont(designedFont_, room_, [this](const QFont& tried) {
            label_->setFont(tried);
            return label_->sizeHint().width();
        });
        label_->setFont(font);
        const int width = label_->sizeHint().width();
        if (width > room_) {
            const int margins = width - QFontMetrics(font).size(0, text_).width();
            label_->setText(elidedText(font, room_ - margins, text_));
            label_->setToolTip(text_);
        }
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
    : QtControl(new QLineEdit(parent), look), edit_(static_cast<QLineEdit*>(widget())) {
    edit_->setValidator(new FirstLineOfInsertedText(edit_));
}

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
      button_(static_cast<QPushButton*>(widget())), designedFont_(button_->font()),
      caption_(button_->text()) {
    button_->setAutoDefault(false);
    button_->setDefault(false);
    fitCaption();
}

void QtButton::setWidth(int pixels) {
    QtControl::setWidth(pixels);
    fitCaption();
}

// The caption must fit where the style draws it: inside the button's frame; cut as a label's is
// where it cannot.
void QtButton::fitCaption() {
    QStyleOptionButton option;
    option.initFrom(button_);
    option.text = caption_;
    const int room =
        button_->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button_).width();
    const QFont font = fittedFont(designedFont_, room, caption_);
    button_->setFont(font);
    const QString shown = elidedText(font, room, caption_);
    button_->setText(shown);
    button_->setToolTip(shown == caption_ ? QString() : caption_);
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
    delete window();
}

QWidget* QtForm::window() const {
    return scroller_ ? static_cast<QWidget*>(scroller_) : widget();
}

void QtForm::setVisible(bool visible) {
    if (visible && window()->isHidden()) {
        placeOnScreen();
    }
    window()->setVisible(visible);
}

bool QtForm::visible() const {
    return !window()->isHidden();
}

// At its designed place where the whole window fits the screen's available area, else moved
// just enough; where it cannot fit, scrolling within the area.
void QtForm::placeOnScreen() {
    const QScreen* screen = window()->screen();
    if (!screen) {
        return;
    }
    const QRect available = screen->availableGeometry();
    QRect frame = frameOf(*window());
    const QSize margins = frame.size() - window()->size();
    if (!scroller_ && (frame.width() > available.width() || frame.height() > available.height())) {
        scrollWithin(available, margins);
    }
    if (scroller_) {
        window()->move(available.topLeft());
        return;
    }
    frame.moveTopLeft(designedPosition_);
    window()->move(placedWithin(frame, screen->availableGeometry()));
}

void QtForm::scrollWithin(const QRect& available, const QSize& frameMargins) {
    QWidget* content = widget();
    scroller_ = new QScrollArea(nullptr);
    scroller_->setWindowFlags(onlyCloseBox);
    scroller_->setWindowTitle(content->windowTitle());
    scroller_->setBackgroundRole(QPalette::Button);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setWidget(content);
    content->show();
    const int scrollBar = scroller_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const QSize room = available.size() - frameMargins;
    scroller_->setFixedSize(std::min(room.width(), content->width() + scrollBar),
                            std::min(room.height(), content->height() + scrollBar));
    // Tab goes round the window's controls only.
    scroller_->setFocusPolicy(Qt::NoFocus);
    new ViewFollower(scroller_);
}

void QtForm::close() {
    window()->close();
}

void QtForm::setTabOrder(const std::vector<const ControlBackend*>& order) {
    for (std::size_t next = 1; next < order.size(); ++next) {
        QWidget::setTabOrder(widgetOf(*order[next - 1]), widgetOf(*order[next]));
    }
}

} // namespace ui::qt
