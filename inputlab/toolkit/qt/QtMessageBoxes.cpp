#include "QtMessageBoxes.h"

#include <QAbstractButton>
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

} // namespace

BoxAnswer QtMessageBoxes::show(const MessageBoxRequest& request) {
    const bool yesNo = request.buttons == BoxButtons::YesNo;
    QMessageBox box(qtIcon(request.icon), QString::fromStdString(request.caption),
                    QString::fromStdString(request.text),
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    // The student's name is shown in a box: it must never be taken for markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    if (yesNo) {
        box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
        box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    }
    const int pressed = box.exec();
    if (!yesNo) {
        return BoxAnswer::Ok;
    }
    return pressed == QMessageBox::Yes ? BoxAnswer::Yes : BoxAnswer::No;
}

} // namespace ui::qt
