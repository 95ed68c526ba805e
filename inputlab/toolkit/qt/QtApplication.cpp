#include "inputlab/toolkit/qt/QtApplication.h"

#include "inputlab/toolkit/qt/QtDisplay.h"
#include "inputlab/toolkit/ui/Form.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>
#include <vector>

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

namespace {

// What Qt says while its platform starts: held back, so that a platform that cannot start leaves
// the program's own line alone, and said once it has started.
std::vector<std::pair<QtMsgType, QString>> startMessages;

void holdStartMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs((platformFailedLine() + "\n").c_str(), stderr);
        std::_Exit(1);
    }
    startMessages.emplace_back(type, message);
}

std::unique_ptr<GuardedApplication> startedApplication(int& argc, char** argv) {
    const QtMessageHandler previous = qInstallMessageHandler(holdStartMessage);
    auto application = std::make_unique<GuardedApplication>(argc, argv);
    qInstallMessageHandler(previous);
    for (const auto& [type, message] : std::exchange(startMessages, {})) {
        previous(type, QMessageLogContext(), message);
    }
    return application;
}

} // namespace

QtApplication::QtApplication(const std::string& programName, const std::string& version)
    : application_(startedApplication(argc_, argv_)) {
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
