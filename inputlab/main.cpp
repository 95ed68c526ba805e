#include "ClockRandomSource.h"
#include "QtApplication.h"
#include "QtControlFactory.h"
#include "QtDisplay.h"
#include "QtMessageBoxes.h"
#include "QtSettings.h"
#include "Unit1.h"

#include <iostream>

int main() {
    if (!ui::qt::displayAvailable()) {
        std::cerr << ui::qt::missingDisplayLine() << std::endl;
        return 1;
    }
    ui::qt::QtApplication application("inputlab", INPUTLAB_VERSION);
    ui::qt::QtControlFactory controls;
    ui::qt::QtMessageBoxes boxes;
    ui::ClockRandomSource random;
    const ui::qt::QtSettings settings("switching-labs", "inputlab");
    TForm1 Form1(controls, boxes, random, settings);
    return application.run(Form1);
}
