#include "commandlab/trainer/LabData.h"

#include <gtest/gtest.h>

namespace commandlab {

namespace {

template <class Array> void ExpectAll(const Array& a, std::int16_t value, const char* name) {
    for (int i = Array::kLow; i <= Array::kHigh; ++i) {
        EXPECT_EQ(a[i], value) << name << "[" << i << "]";
    }
}

// A record left over from an earlier exercise, every reset field dirty.
LabData DirtyRecord() {
    LabData d;
    for (auto& kind : d.SetOutput) {
        kind.Fill(7);
    }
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

TEST(InitLabData, GivesTheStartingValuesWhateverTheRecordHeld) {
    LabData d = DirtyRecord();
    InitLabData(d);

    const std::int16_t steps[] = {2, 2, 5, 4, 3, 1, 0, 0, 0, 0};
    for (int s = 1; s <= 10; ++s) {
        EXPECT_EQ(d.StepCountTable[s], steps[s - 1]) << "stage " << s;
    }
    for (int k = 1; k <= kMaxCommands; ++k) {
        EXPECT_EQ(d.Packet[field::kPending][k], 1) << "command " << k;
        for (int f = field::kOperation; f <= kCommandFields; ++f) {
            EXPECT_EQ(d.Packet[f][k], 0) << "command " << k << " field " << f;
        }
    }
    ExpectAll(d.DeviceState, 1, "DeviceState");
    ExpectAll(d.DeviceStateCopy, 1, "DeviceStateCopy");
    ExpectAll(d.BufferState, 0, "BufferState");
    ExpectAll(d.BufferStateCopy, 0, "BufferStateCopy");
    ExpectAll(d.SetCount, 0, "SetCount");
    for (int kind = 1; kind <= kKindCount; ++kind) {
        ExpectAll(d.SetOutput[kind], 0, "SetOutput");
    }
    ExpectAll(d.PacketLength, 0, "PacketLength");
    ExpectAll(d.KindInput, 0, "KindInput");
    ExpectAll(d.Scratch, 0, "Scratch");
    for (int b = 1; b <= kBufferCount; ++b) {
        for (int f = 1; f <= kCommandFields; ++f) {
            ExpectAll(d.PacketStore[b][f], 0, "PacketStore");
        }
    }
    ExpectAll(d.PendingAtStart, 0, "PendingAtStart");
    ExpectAll(d.RequestField, 0, "RequestField");
    ExpectAll(d.RequestFieldCopy, 0, "RequestFieldCopy");
    ExpectAll(d.RequestBufferNo, 0, "RequestBufferNo");
    ExpectAll(d.RequestInput, 0, "RequestInput");
    ExpectAll(d.RequestStage, 0, "RequestStage");
    ExpectAll(d.RequestLength, 0, "RequestLength");
    ExpectAll(d.PacketPending, 0, "PacketPending");
    EXPECT_EQ(d.InputB, 0);
}

} // namespace

} // namespace commandlab
