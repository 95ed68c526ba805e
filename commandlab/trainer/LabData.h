// The one record of a commandlab exercise: the network the student described, the
// service sets, the requests, the packet being formed, the ten packet buffers, the
// field of requests, the unit states, the answers being compared and the error count.
// Every field is zero until InitLabData; the record lives for the whole run.
//
// Fields that played several roles in turn have one name per role here. The frame
// rectangle and the pop-up save slot belong to the screen kit.
#pragma once

#include "commandlab/cells/ShortString.h"
#include "commandlab/console/services/Console.h"
#include "commandlab/screenkit/ScreenKit.h"
#include "commandlab/trainer/IndexedArray.h"
#include "commandlab/trainer/LabTables.h"

#include <cstdint>

namespace commandlab {

inline constexpr int kMaxRequests = 6;
inline constexpr int kBufferCount = 10;  // БПК
inline constexpr int kMaxCommands = 8;   // per packet
inline constexpr int kCommandFields = 5; // ПВ КО NПУУ Y X
inline constexpr int kKindCount = 7;     // service-set kinds
inline constexpr int kMaxSets = 8;       // per kind
inline constexpr int kMaxDevices = 16;   // ПУУ
inline constexpr int kErrorLimit = 10;

// Service-set kinds 1..7: КПН, КСГ, КПВ, ККПВ, КПЗ and the two sides of one ШК set.
namespace set_kind {
inline constexpr int kShkA = 6;
inline constexpr int kShkB = 7;
// The Б side of a ШК set has no count of its own: it has as many sets as the А side.
constexpr int Counted(int k) {
    return k == kShkB ? kShkA : k;
}
} // namespace set_kind

// Command fields by position.
namespace field {
inline constexpr int kPending = 1;   // ПВ
inline constexpr int kOperation = 2; // КО
inline constexpr int kDevice = 3;    // NПУУ
inline constexpr int kY = 4;
inline constexpr int kX = 5;
} // namespace field

using Command = IndexedArray<std::int16_t, 1, kCommandFields>;

// One step of the current request's call stage as it was composed: the kind of set, the
// subscriber, the set and its network output, and the switches of both stages.
struct StepTrace {
    std::int16_t kind = 0, input = 0, set = 0, output = 0, switchA = 0, switchB = 0;

    friend bool operator==(const StepTrace&, const StepTrace&) = default;
};
// [field][command]
using CommandTable = IndexedArray<IndexedArray<std::int16_t, 1, kMaxCommands>, 1, kCommandFields>;

struct LabData {
    std::int16_t SetIndex = 0;
    std::int16_t RequestColumn = 0;
    std::int16_t DigitsTyped = 0;
    std::int16_t PacketColumn = 0;
    std::int16_t EntryColumn = 0;
    std::int16_t ClearFrom = 0;
    std::int16_t StepCount = 0;
    std::int16_t CommandCount = 0;
    std::int16_t StepInput = 0;
    std::int16_t ErrorStep = 0;
    std::int16_t NA = 0, MA = 0, KA = 0, MB = 0;
    std::int16_t RequestCount = 0;
    std::int16_t SwitchA = 0;
    std::int16_t SetNumber = 0;
    std::int16_t Unmatched = 0;     // commands not yet matched while the student types them
    std::int16_t CommandDevice = 0; // issuing: the unit (NПУУ) of the current command
    std::int16_t SwitchB = 0;
    std::int16_t CurrentBuffer = 0; // the buffer chosen for the packet; issuing: the one viewed
    std::int16_t LinkAB = 0;
    std::int16_t InputCount = 0;
    std::int16_t PendingCount = 0; // issuing: buffers holding a request
    // The element index that ReadBits edits and may step back; callers loop on it.
    std::int16_t LoopI = 0;
    std::int16_t LoopJ = 0;
    std::int16_t Answer = 0;
    std::int16_t LinkRowBase = 0;
    std::int16_t StepOutput = 0;
    std::int16_t IssueRun = 0;
    std::int16_t OutputCount = 0;
    std::int16_t DeviceCount = 0; // issuing: KA + MA
    std::int16_t NameLength = 0;
    std::int16_t ErrorCount = 0;
    std::int16_t CurrentKind = 0;
    std::int16_t PoolSize = 0; // the random draw of buffer states
    std::int16_t CurrentRequest = 0;
    std::int16_t InputA = 0, CallStage = 0, InputB = 0;
    std::int16_t BitSource = 0; // 1 BufferStateCopy, 2 RequestFieldCopy, 3 DeviceStateCopy
    std::int16_t FirstFree = 0;
    std::int16_t CommandNo = 0;
    ShortString<5> EnterWord;
    ShortString<1> ExpectedAnswer;
    ShortString<1> ExpectedIssue;
    ShortString<255> ReplyText, KeyText, ReplyText2;
    ShortString<255> NumberText;
    double OutputReal = 0, RandomValue = 0;
    ShortString<255> ErrorCountText;
    IndexedArray<std::int16_t, 1, kBufferCount> RequestField;
    IndexedArray<std::int16_t, 1, kBufferCount> RequestFieldCopy;
    IndexedArray<std::int16_t, 1, 10> StepCountTable;        // steps per call stage, elements 1..6
    IndexedArray<std::int16_t, 1, kBufferCount> PendingList; // issuing: buffers holding a request
    IndexedArray<std::int16_t, 1, kBufferCount> PendingAtStart;
    IndexedArray<std::int16_t, 1, 6> SetCount; // kinds 1..6; kind 7 has as many as kind 6
    IndexedArray<std::int16_t, 1, kMaxRequests> RequestBufferNo;
    IndexedArray<std::int16_t, 1, kMaxRequests> RequestLength;
    IndexedArray<std::int16_t, 1, kMaxRequests> RequestInput;
    IndexedArray<std::int16_t, 1, kMaxRequests> RequestStage;
    IndexedArray<std::int16_t, 1, kBufferCount> PacketLength;
    IndexedArray<std::int16_t, 1, kBufferCount> BufferState; // 1 free, 0 busy
    IndexedArray<std::int16_t, 1, kBufferCount> BufferStateCopy;
    IndexedArray<std::int16_t, 1, kMaxDevices> DeviceState; // 1 free, 0 busy
    IndexedArray<std::int16_t, 1, kMaxDevices> Scratch;
    IndexedArray<std::int16_t, 1, kMaxDevices> DeviceStateCopy;
    IndexedArray<std::int16_t, 1, kBufferCount> PacketPending;
    // [buffer][field][command]
    IndexedArray<CommandTable, 1, kBufferCount> PacketStore;
    CommandTable Packet;
    IndexedArray<std::int16_t, 1, kKindCount> KindInput;
    // The steps of the current request, 1..StepCount, to explain its commands.
    IndexedArray<StepTrace, 1, kMaxSteps> StepTraces;
    // [kind][set]: the network output the set is connected to
    IndexedArray<IndexedArray<std::int16_t, 1, kMaxSets>, 1, kKindCount> SetOutput;

    friend bool operator==(const LabData&, const LabData&) = default;
};

// Starting values; called once, after the title screen and before the structure.
void InitLabData(LabData& data);

// Everything one run of the exercise works on: the console, the screen kit drawing
// into it, and the record.
struct Lab {
    explicit Lab(Console& console) : con(console), kit(console) {}

    Console& con;
    ScreenKit kit;
    LabData data;
    // Practice: every wrong answer is followed by how the right one follows from the data.
    bool practice = false;
};

} // namespace commandlab
