// Everything one run of the exercise works on: the console, the screen kit drawing
// into it, and the lab record.
#pragma once

#include "console/Console.h"
#include "screen/ScreenKit.h"
#include "trainer/LabData.h"

struct Lab {
    explicit Lab(Console& console) : con(console), kit(console) {}

    Console& con;
    ScreenKit kit;
    LabData d;
};
