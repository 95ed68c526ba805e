#include "QtControls.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ui::qt {

namespace {

constexpr Qt::WindowFlags onlyCloseBox = Qt::Window | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowCloseButtonHint;

} // namespace

QtLabel::QtLabel(QWidget* parent, const ControlLook& look)
    : QtControl(new QLabel(parent), look), label_(static_cast<QLabel*>(widget())) {
    label_->setTextFormat(Qt::PlainText);
}

void QtLabel::setText(const std::string& text) {
    label_->setText(QString::fromStdString(text));
    label_->adjustSize();
}

void QtLabel::setFocusControl(EditBackend& edit) {
    label_->setBuddy(widgetOf(edit));
}

QtEdit::QtEdit(QWidget* parent, const ControlLook& look)
    : QtControl(new QLineEdit(parent), look), edit_(static_cast<QLineEdit*>(widget())) {}

std::string QtEdit::text() const {
    return edit_->text().toStdString();
}

void QtEdit::setText(const std::string& text) {
    edit_->setText(QString::fromStdString(text));
}

void QtEdit::setReadOnly(bool readOnly) {
    edit_->setReadOnly(readOnly);
}

QtButton::QtButton(QWidget* parent, const ControlLook& look, const std::string& caption)
    : QtControl(new QPushButton(QString::fromStdString(caption), parent), look),
      button_(static_cast<QPushButton*>(widget())) {
    button_->setAutoDefault(false);
    button_->setDefault(false);
}

void QtButton::onClick(std::function<void()> handler) {
    QObject::connect(button_, &QPushButton::clicked, button_,
                     [handler = std::move(handler)] { handler(); });
}

QtGroupBox::QtGroupBox(QWidget* parent, const ControlLook& look, const std::string& caption)
    : QtControl(new QGroupBox(QString::fromStdString(caption), parent), look) {}

QtForm::QtForm(const ControlLook& look, const std::string& caption)
    : QtControl(new QWidget(nullptr, onlyCloseBox), look) {
    widget()->setWindowTitle(QString::fromStdString(caption));
    widget()->setFixedSize(look.bounds.width, look.bounds.height);
    widget()->setBackgroundRole(QPalette::Button);
    widget()->setAutoFillBackground(true);
}

QtForm::~QtForm() {
    delete widget();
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
