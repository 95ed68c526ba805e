/*
 * Collects, kind by kind, how many service sets there are and which switch output each one is
 * connected to. AskServiceSets asks a count and then walks the sets with SetIndex, which
 * DrawSetQuestion and AskOutput read from the shared data. OutputCount must already be set, as it
 * is the upper limit for every output number.
 */
#include "Cp866.h"
#include "Decimal.h"
#include "LabTables.h"
#include "OpeningSteps.h"
#include "RangedNumber.h"
#include "Widgets.h"

#include <string_view>

namespace {

// The two sides of one ШК set: its count is asked once, under the first side.
constexpr int kFirstSide = 6, kSecondSide = 7;

constexpr std::uint8_t kCountFrame = 0x0F, kSetFrame = 0x1F, kSetValue = 0x1E;

// The second side's own SetCount element is not read here; both sides use the count stored under
// kind 6.
int SetsOfKind(const LabData& d, int kind) {
    return d.SetCount[kind == kSecondSide ? kFirstSide : kind];
}

void AskCount(Lab& lab, int kind) {
    lab.d.NameLength = kind == kFirstSide ? 2 : 4; // ШК for both sides
    const auto draw = [&lab, kind] {
        lab.kit.OpenFrame(25, 6, 55, 8, kCountFrame);
        lab.kit.PutText(7, 30, "Введите число "_cp866, kCountFrame);
        lab.kit.PutText(7, 44, KindNames(kind).substr(0, lab.d.NameLength), kCountFrame);
        lab.kit.PutText(7, 48, ":    "_cp866, kCountFrame);
    };
    // Zero is accepted, and the set loop for that kind then asks nothing.
    lab.d.SetCount[kind] = AskNumberInRange(lab, draw, 7, 50, 2, 0, kMaxSets);
}

void DrawSetQuestion(Lab& lab, int kind) {
    lab.kit.OpenFrame(10, 6, 70, 10, kSetFrame);
    lab.kit.PutText(6, 30, "              "_cp866, kSetFrame);
    lab.kit.PutText(6, 30, " Число "_cp866, kSetFrame);
    lab.kit.PutText(6, 37, KindNames(kind), kSetFrame);
    lab.kit.PutText(6, 41, ":    "_cp866, kSetFrame);
    PutDecimal(lab.kit, 6, 43, SetsOfKind(lab.d, kind), kSetValue);
    lab.kit.PutText(7, 12, "Введите номер выхода КС, "_cp866, kSetFrame);
    lab.kit.PutText(7, 37, "в который включен "_cp866, kSetFrame);
    PutDecimal(lab.kit, 7, 55, lab.d.SetIndex, kSetValue);
    lab.kit.PutText(7, 56, "-й"_cp866, kSetValue);
    lab.kit.PutText(7, 59, KindNames(kind), kSetFrame);
    lab.kit.PutText(7, 63, ":    "_cp866, kSetFrame);
}

// A 'y' here means the student did mistype, so true sends AskOutput round again.
bool StudentSeesMistake(Lab& lab, Int output) {
    lab.kit.PutText(8, 13, "Есть ли ошибка при вводе информации: "_cp866, kSetFrame);
    PutDecimal(lab.kit, 8, 50, output, kSetValue);
    const char reply = AskYesNo(lab.kit, 25, 9, 54, 11, YesNoLabels);
    lab.d.ReplyText = std::string_view(&reply, 1);
    return reply == 'y' || reply == 'Y';
}

// The output of set SetIndex of `kind`, until the student lets it stand.
void AskOutput(Lab& lab, int kind) {
    // A reference into the table: each new answer overwrites the rejected one in place.
    Int& output = lab.d.SetOutput[kind][lab.d.SetIndex];
    do {
        // The limits are 1..OutputCount; the whole question is redrawn on each attempt, which also
        // covers the confirmation text on row 8.
        output = AskNumberInRange(
            lab, [&lab, kind] { DrawSetQuestion(lab, kind); }, 7, 65, 2, 1, lab.d.OutputCount);
    } while (StudentSeesMistake(lab, output));
}

} // namespace

void AskServiceSets(Lab& lab) {
    lab.kit.DrawDesktop();
    lab.kit.OpenFrame(2, 3, 78, 14, 0x5F);
    lab.kit.PutText(3, 10, " ВВОД ДАННЫХ О ВКЛЮЧЕНИИ СЛУЖЕБНЫХ"_cp866, 0x5E);
    lab.kit.PutText(3, 44, " КОМПЛЕКТОВ (CK) В ВЫХОДЫ КС "_cp866, 0x5E);
    for (int kind = 1; kind <= kKindCount; ++kind) {
        // With a count of 2 entered for kind 6, the loop fills SetOutput[6][1] and [2], then goes
        // on to SetOutput[7][1] and [2] without asking a count. Kind 6 must therefore come before
        // kind 7.
        if (kind != kSecondSide) {
            AskCount(lab, kind);
        }
        for (lab.d.SetIndex = 1; lab.d.SetIndex <= SetsOfKind(lab.d, kind); ++lab.d.SetIndex) {
            AskOutput(lab, kind);
        }
    }
}
