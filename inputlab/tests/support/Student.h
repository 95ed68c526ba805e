// A student at the Qt window in the tests: keys and clicks go through Qt as real input does, and
// only to controls that are on screen.
#pragma once

#include <QString>
#include <string>

class QTableWidget;
class QWidget;

// Works the window as a student does: types into boxes and clicks buttons that are on screen,
// and reads the texts and cells shown.
class Student {
public:
    explicit Student(QWidget* window) : window_(window) {}

    void type(const QString& edit, const std::string& text);
    void click(const QString& button);

    QWidget* control(const QString& name) const;
    std::string text(const QString& name) const;
    // The text of the label that asks for the edit; empty if none does.
    std::string caption(const QString& edit) const;
    // The control's own flag; a control inside a hidden box still counts as visible.
    bool visible(const QString& name) const;
    QTableWidget* grid(const QString& name) const;
    std::string cell(const QString& grid, int column, int row) const;
    // All cells of a row, left to right, without separators.
    std::string row(const QString& grid, int row) const;

private:
    QWidget* window_;
};
