#include "LabData.h"

void InitLabData(LabData& d) {
    for (auto& kind : d.SetOutput) {
        kind.Fill(0);
    }
    d.SetCount.Fill(0);
    d.PacketLength.Fill(0);
    d.BufferState.Fill(0); // the free ones are drawn at random later
    d.BufferStateCopy.Fill(0);
    d.KindInput.Fill(0);
    d.Scratch.Fill(0);
    for (auto& buffer : d.PacketStore) {
        for (auto& fieldRow : buffer) {
            fieldRow.Fill(0);
        }
    }
    d.PendingAtStart.Fill(0);
    d.RequestField.Fill(0);
    d.RequestFieldCopy.Fill(0);
    d.RequestBufferNo.Fill(0);
    d.RequestInput.Fill(0);
    d.RequestStage.Fill(0);
    d.RequestLength.Fill(0);
    d.PacketPending.Fill(0);
    d.InputB = 0;

    constexpr Int kStepsPerStage[] = {2, 2, 5, 4, 3, 1, 0, 0, 0, 0};
    for (int stage = 1; stage <= d.StepCountTable.kHigh; ++stage) {
        d.StepCountTable[stage] = kStepsPerStage[stage - 1];
    }

    // Every command of the packet starts as still to be issued.
    for (int f = 1; f <= kCommandFields; ++f) {
        d.Packet[f].Fill(f == field::kPending ? 1 : 0);
    }

    d.DeviceState.Fill(1); // every unit free
    d.DeviceStateCopy = d.DeviceState;
}
