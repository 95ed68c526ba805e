#include "QtMessageBoxes.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>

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

// A Yes/No question is answered by one of its two buttons only: it has no close box, and
// Escape or a close from the window manager (Alt+F4) do nothing. An OK box closes as usual.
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
    }

    static bool isQuestion(const MessageBoxRequest& request) {
        return request.buttons == BoxButtons::YesNo;
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (question_ && event->matches(QKeySequence::Cancel)) {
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
    bool question_;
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
