// inputlab in a browser page: the same window as on the desktop, its controls made of the
// page's elements, its boxes modal dialogs over it.
#include "ApplicationTitle.h"
#include "ClockRandomSource.h"
#include "PageApplication.h"
#include "Unit1.h"

int main() {
    ui::page::PageApplication application(applicationTitle);
    ui::ClockRandomSource random;
    TForm1 Form1(application.controls(), application.boxes(), random);
    return application.run(Form1);
}
