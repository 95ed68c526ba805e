// Everything one run of the exercise works on: the console, the screen kit drawing
// into it, and the lab record.
#pragma once

#include "Console.h"
#include "LabData.h"
#include "ScreenKit.h"

struct Lab {
    explicit Lab(Console& console) : con(console), kit(console) {}

    Console& con;
    ScreenKit kit;
    LabData d;
};
