// Preloaded into an installed inputlab to see what it shows at start without a display: it
// stands in for QDialog::exec, prints the caption and text of every box and answers it at
// once, then, when the message loop runs, prints the caption of each window on screen and
// ends the program.
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

void print(const char* kind, const QString& caption, const QString& text = {}) {
    std::printf("%s: %s\n", kind, caption.toUtf8().constData());
    if (!text.isEmpty()) {
        std::printf("%s\n", text.toUtf8().constData());
    }
    std::fflush(stdout);
}

void printWindowsAndQuit() {
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible()) {
            print("window", widget->windowTitle());
        }
    }
    QCoreApplication::quit();
}

bool quitScheduled = false;

} // namespace

int QDialog::exec() {
    const auto* box = qobject_cast<const QMessageBox*>(this);
    print("box", windowTitle(), box != nullptr ? box->text() : QString());
    if (!quitScheduled) {
        quitScheduled = true;
        QTimer::singleShot(0, QCoreApplication::instance(), printWindowsAndQuit);
    }
    return QMessageBox::Ok;
}
