#include "toolkit/qt/QtApplication.h"

#include "toolkit/ui/Form.h"

#include <QApplication>
#include <exception>

namespace ui::qt {

// Catches a failure that escapes an event handler and leaves every running loop with it.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            if (!failure_) {
                failure_ = std::current_exception();
            }
            QCoreApplication::exit(1);
            return true;
        }
    }

    std::exception_ptr failure() const { return failure_; }

private:
    std::exception_ptr failure_;
};

QtApplication::QtApplication(const std::string& programName, const std::string& version)
    : application_(std::make_unique<GuardedApplication>(argc_, argv_)) {
    QApplication::setApplicationName(QString::fromStdString(programName));
    // Qt appends the display name to every window title unless it is set and empty.
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationVersion(QString::fromStdString(version));
}

QtApplication::~QtApplication() = default;

int QtApplication::run(Form& mainForm) {
    mainForm.show();
    const int status = QApplication::exec();
    if (!application_->failure()) {
        return status;
    }
    try {
        std::rethrow_exception(application_->failure());
    } catch (const std::exception& failure) {
        mainForm.showFailure(failure.what());
    } catch (...) {
        mainForm.showFailure("Unknown failure");
    }
    return 1;
}

} // namespace ui::qt
