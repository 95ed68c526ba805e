/*
 * Wraps the QApplication, which Qt needs before the first widget is made, so this object comes
 * before the forms. run shows the main form and returns the event loop's exit status.
 */
#include "Application.h"

#include "Form.h"

#include <QApplication>
#include <QWidget>

namespace ui {

Application::Application(const std::string& title, const std::string& version)
    : application_(std::make_unique<QApplication>(argc_, argv_)) {
    QApplication::setApplicationName(QString::fromStdString(title));
    QApplication::setApplicationDisplayName(QString::fromStdString(title));
    QApplication::setApplicationVersion(QString::fromStdString(version));
}

Application::~Application() = default;

int Application::run(Form& mainForm) {
    mainForm.widget()->show();
    return QApplication::exec();
}

} // namespace ui
