#include "inputlab/toolkit/qt/QtMessageBoxes.h"

#include "inputlab/toolkit/qt/QtWindowPlacement.h"
#include "inputlab/toolkit/ui/ControlBackends.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <xcb/xcb.h>

namespace ui::qt {

namespace {

QMessageBox::Icon qtIcon(BoxIcon icon) {
    switch (icon) {
    case BoxIcon::Question:
        return QMessageBox::Question;
    case BoxIcon::Error:
        return QMessageBox::Critical;
    case BoxIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return found;
}

// Qt's X11 platform puts the program's name in a title left empty; an empty caption must stay
// empty, so the title is emptied on the server once Qt has written it.
void keepTitleEmpty(const QWidget* box) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection()) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    const auto window = static_cast<xcb_window_t>(box->winId());
    for (const char* property : {"_NET_WM_NAME", "WM_NAME"}) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom(connection, property),
                            atom(connection, "UTF8_STRING"), 8, 0, nullptr);
    }
    xcb_flush(connection);
}

// A Yes/No question is answered by one of its two buttons only: it has no close box, and
// Escape or a close from the window manager (Alt+F4) do nothing. An OK box closes as usual.
// Its buttons take no mouse press for kDoublePressMs after it shows: a box that comes up
// under the pointer must not be answered by the rest of the click that brought it.
// A box larger than the screen's available area (a long text at a large scale) is cut to the
// area, its text scrolling above the buttons, which stay in view.
class Box : public QMessageBox {
public:
    explicit Box(const MessageBoxRequest& request)
        : QMessageBox(qtIcon(request.icon), QString::fromStdString(request.caption),
                      QString::fromStdString(request.text),
                      isQuestion(request) ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok),
          question_(isQuestion(request)) {
        if (question_) {
            button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
            button(QMessageBox::No)->setText(QStringLiteral("Нет"));
        }
        for (QAbstractButton* each : buttons()) {
            each->installEventFilter(this);
        }
    }

    static bool isQuestion(const MessageBoxRequest& request) {
        return request.buttons == BoxButtons::YesNo;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A key held since before the box came up answers nothing.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
            return true;
        }
        const bool press = event->type() == QEvent::MouseButtonPress ||
                           event->type() == QEvent::MouseButtonDblClick ||
                           event->type() == QEvent::MouseButtonRelease;
        if (press && (!shown_.isValid() || shown_.elapsed() < kDoublePressMs)) {
            return true;
        }
        return QMessageBox::eventFilter(watched, event);
    }
    void showEvent(QShowEvent* event) override {
        shown_.start();
        QMessageBox::showEvent(event);
        fitWithinScreen();
        if (windowTitle().isEmpty()) {
            keepTitleEmpty(this);
        }
    }
    // The message box sizes itself to its text again at each layout request.
    bool event(QEvent* event) override {
        const bool handled = QMessageBox::event(event);
        if (event->type() == QEvent::LayoutRequest && isVisible()) {
            fitWithinScreen();
        }
        return handled;
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->isAutoRepeat() || (question_ && event->matches(QKeySequence::Cancel))) {
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        if (question_) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    // Measured once, when the box first shows larger than the area; kept against the message
    // box's own sizing.
    void fitWithinScreen() {
        const QScreen* shownOn = screen();
        if (!shownOn) {
            return;
        }
        const QRect available = shownOn->availableGeometry();
        if (!fitted_) {
            const QSize room = available.size() - (frameOf(*this).size() - size());
            if (width() <= room.width() && height() <= room.height()) {
                return;
            }
            fitted_ = size().boundedTo(room);
            scrollText();
        }
        if (size() != *fitted_) {
            setFixedSize(*fitted_);
        }
        move(placedWithin(frameOf(*this), available));
    }

    // The text goes, wrapped to the box's width, into a scrolling area in its place in the
    // layout; the message box's own label, which it sizes again and again, goes away.
    void scrollText() {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        auto* grid = qobject_cast<QGridLayout*>(layout());
        if (!label || !grid) {
            return;
        }
        int row = 0;
        int column = 0;
        int rows = 0;
        int columns = 0;
        grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
        grid->removeWidget(label);
        label->hide();
        auto* text = new QLabel(label->text());
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        auto* scroller = new QScrollArea(this);
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setWidgetResizable(true);
        scroller->setWidget(text);
        grid->addWidget(scroller, row, column, rows, columns);
        scroller->show();
        if (QPushButton* button = defaultButton()) {
            button->setFocus();
        }
    }

    bool question_;
    QElapsedTimer shown_;
    std::optional<QSize> fitted_;
};

} // namespace

BoxAnswer QtMessageBoxes::show(const MessageBoxRequest& request) {
    Box box(request);
    // The student's name is shown in a box: it must never be taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    if (Box::isQuestion(request)) {
        // After the modality, which gives the box back its close box.
        box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    }
    const int pressed = box.exec();
    if (!Box::isQuestion(request)) {
        return BoxAnswer::Ok;
    }
    return pressed == QMessageBox::Yes ? BoxAnswer::Yes : BoxAnswer::No;
}

} // namespace ui::qt
