#include "commandlab/trainer/LabData.h"
#include "commandlab/trainer/LabTables.h"

#include <gtest/gtest.h>

namespace commandlab {

namespace {

// A record left over from an earlier exercise, every reset field dirty.
LabData DirtyRecord() {
    LabData d;
    for (auto& kind : d.SetOutput) {
        kind.Fill(7);
    }
    // The pointers in one brace list must all have the same type, or the loop does not compile;
    // that is why arrays of other types are filled in a loop or call of their own.
    for (auto* a : {&d.PacketLength, &d.BufferState, &d.BufferStateCopy, &d.PendingAtStart,
                    &d.RequestField, &d.RequestFieldCopy, &d.PacketPending}) {
        a->Fill(7);
    }
    for (auto* a : {&d.RequestBufferNo, &d.RequestInput, &d.RequestStage, &d.RequestLength}) {
        a->Fill(7);
    }
    d.SetCount.Fill(7);
    d.KindInput.Fill(7);
    d.Scratch.Fill(7);
    // The device states start at 1, not 0, so here 0 is the value that shows a missed reset.
    d.DeviceState.Fill(0);
    d.DeviceStateCopy.Fill(0);
    for (auto& buffer : d.PacketStore) {
        for (auto& f : buffer) {
            f.Fill(7);
        }
    }
    for (auto& f : d.Packet) {
        f.Fill(7);
    }
    d.InputB = 7;
    return d;
}

// The record at program start with the starting values put in by hand from the fixed tables:
// compared whole, so a field given a starting value, or one reset wrongly, cannot slip by.
LabData StartingValues() {
    LabData d{};
    for (int stage = 1; stage <= d.StepCountTable.kHigh; ++stage) {
        d.StepCountTable[stage] = kStepsPerStage[stage - 1];
    }
    for (int k = 1; k <= kMaxCommands; ++k) {
        d.Packet[field::kPending][k] = 1; // every command still to be issued
    }
    d.DeviceState.Fill(1); // every unit free
    d.DeviceStateCopy.Fill(1);
    return d;
}

LabData Initialised(LabData d) {
    InitLabData(d);
    return d;
}

TEST(InitLabData, GivesTheStartingValuesToTheRecordOfProgramStart) {
    EXPECT_TRUE(Initialised(LabData{}) == StartingValues());
}

TEST(InitLabData, GivesTheSameValuesWhateverTheResetFieldsHeld) {
    const LabData dirty = DirtyRecord();
    ASSERT_FALSE(dirty == LabData{}) << "the fixture dirties nothing";
    EXPECT_TRUE(Initialised(dirty) == StartingValues());
}

} // namespace

} // namespace commandlab
