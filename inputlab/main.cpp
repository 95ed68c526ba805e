#include "ApplicationTitle.h"
#include "Unit1.h"
#include "toolkit/Application.h"
#include "toolkit/ClockRandomSource.h"
#include "toolkit/QtMessageBoxes.h"

int main() {
    ui::Application application(applicationTitle, INPUTLAB_VERSION);
    ui::QtMessageBoxes boxes;
    ui::ClockRandomSource random;
    TForm1 Form1(boxes, random);
    return application.run(Form1);
}
