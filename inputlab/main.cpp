#include "ApplicationTitle.h"
#include "ClockRandomSource.h"
#include "QtApplication.h"
#include "QtControlFactory.h"
#include "QtMessageBoxes.h"
#include "Unit1.h"

int main() {
    ui::qt::QtApplication application(applicationTitle, INPUTLAB_VERSION);
    ui::qt::QtControlFactory controls;
    ui::qt::QtMessageBoxes boxes;
    ui::ClockRandomSource random;
    TForm1 Form1(controls, boxes, random);
    return application.run(Form1);
}
