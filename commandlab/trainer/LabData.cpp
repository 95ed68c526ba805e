#include "commandlab/trainer/LabData.h"

#include "commandlab/trainer/LabTables.h"

namespace commandlab {

void InitLabData(LabData& data) {
    for (auto& kind : data.SetOutput) {
        kind.Fill(0);
    }
    data.SetCount.Fill(0);
    data.PacketLength.Fill(0);
    data.BufferState.Fill(0); // the free ones are drawn at random later
    data.BufferStateCopy.Fill(0);
    data.KindInput.Fill(0);
    data.Scratch.Fill(0);
    for (auto& buffer : data.PacketStore) {
        for (auto& fieldRow : buffer) {
            fieldRow.Fill(0);
        }
    }
    data.PendingAtStart.Fill(0);
    data.RequestField.Fill(0);
    data.RequestFieldCopy.Fill(0);
    data.RequestBufferNo.Fill(0);
    data.RequestInput.Fill(0);
    data.RequestStage.Fill(0);
    data.RequestLength.Fill(0);
    data.PacketPending.Fill(0);
    data.InputB = 0;

    for (int stage = 1; stage <= data.StepCountTable.kHigh; ++stage) {
        data.StepCountTable[stage] = kStepsPerStage[stage - 1];
    }

    // Every command of the packet starts as still to be issued.
    for (int f = 1; f <= kCommandFields; ++f) {
        data.Packet[f].Fill(f == field::kPending ? 1 : 0);
    }

    data.DeviceState.Fill(1); // every unit free
    data.DeviceStateCopy = data.DeviceState;
}

} // namespace commandlab
