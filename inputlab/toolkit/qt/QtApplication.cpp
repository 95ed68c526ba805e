#include "QtApplication.h"

#include "Form.h"

#include <QApplication>

namespace ui::qt {

QtApplication::QtApplication(const std::string& title, const std::string& version)
    : application_(std::make_unique<QApplication>(argc_, argv_)) {
    QApplication::setApplicationName(QString::fromStdString(title));
    QApplication::setApplicationDisplayName(QString::fromStdString(title));
    QApplication::setApplicationVersion(QString::fromStdString(version));
}

QtApplication::~QtApplication() = default;

int QtApplication::run(Form& mainForm) {
    mainForm.show();
    return QApplication::exec();
}

} // namespace ui::qt
