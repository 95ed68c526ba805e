#include "Cp866.h"
#include "OpeningSteps.h"
#include "RangedNumber.h"

void AskRequestCount(Lab& lab) {
    lab.kit.DrawDesktop();
    lab.kit.OpenFrame(10, 10, 69, 12, 0x1F);
    // A re-ask writes the texts again but keeps the frame.
    const auto draw = [&lab] {
        lab.kit.PutText(10, 17, " Введите число заявок в БЗ на формирование ППК "_cp866, 0x1F);
        lab.kit.PutText(12, 34, " (от 1 до 6): "_cp866, 0x1F);
    };
    lab.d.RequestCount = AskNumberInRange(lab, draw, 11, 40, 1, 1, kMaxRequests);
}
