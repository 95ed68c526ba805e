// The one record of a commandlab exercise: the network the student described, the
// service sets, the requests, the packet being formed, the ten packet buffers, the
// field of requests, the unit states, the answers being compared and the error count.
// Every field is zero until InitLabData; the record lives for the whole run.
//
// Fields that played several roles in turn have one name per role here. The frame
// rectangle and the pop-up save slot belong to the screen kit.
#pragma once

#include "IndexedArray.h"
#include "ShortString.h"

#include <cstdint>

using Int = std::int16_t;

inline constexpr int kMaxRequests = 6;
inline constexpr int kBufferCount = 10;  // БПК
inline constexpr int kMaxCommands = 8;   // per packet
inline constexpr int kCommandFields = 5; // ПВ КО NПУУ Y X
inline constexpr int kKindCount = 7;     // service-set kinds
inline constexpr int kMaxSets = 8;       // per kind
inline constexpr int kMaxDevices = 16;   // ПУУ
inline constexpr int kErrorLimit = 10;

// Command fields by position.
namespace field {
inline constexpr int kPending = 1;   // ПВ
inline constexpr int kOperation = 2; // КО
inline constexpr int kDevice = 3;    // NПУУ
inline constexpr int kY = 4;
inline constexpr int kX = 5;
} // namespace field

using Command = IndexedArray<Int, 1, kCommandFields>;
// [field][command]
using CommandTable = IndexedArray<IndexedArray<Int, 1, kMaxCommands>, 1, kCommandFields>;

struct LabData {
    Int SetIndex = 0;
    Int RequestColumn = 0;
    Int DigitsTyped = 0;
    Int PacketColumn = 0;
    Int EntryColumn = 0;
    Int ClearFrom = 0;
    Int StepCount = 0;
    Int CommandCount = 0;
    Int StepInput = 0;
    Int ErrorStep = 0;
    Int NA = 0, MA = 0, KA = 0, MB = 0;
    Int RequestCount = 0;
    Int SwitchA = 0;
    Int SetNumber = 0;
    Int Unmatched = 0;     // commands not yet matched while the student types them
    Int CommandDevice = 0; // issuing: the unit (NПУУ) of the current command
    Int SwitchB = 0;
    Int CurrentBuffer = 0; // the buffer chosen for the packet; issuing: the one viewed
    Int LinkAB = 0;
    Int InputCount = 0;
    Int PendingCount = 0; // issuing: buffers holding a request
    // The element index that ReadBits edits and may step back; callers loop on it.
    Int LoopI = 0;
    Int LoopJ = 0;
    Int Answer = 0;
    Int LinkRowBase = 0;
    Int StepOutput = 0;
    Int IssueRun = 0;
    Int OutputCount = 0;
    Int DeviceCount = 0; // issuing: KA + MA
    Int NameLength = 0;
    Int ErrorCount = 0;
    Int CurrentKind = 0;
    Int PoolSize = 0; // the random draw of buffer states
    Int CurrentRequest = 0;
    Int InputA = 0, CallStage = 0, InputB = 0;
    Int BitSource = 0; // 1 BufferStateCopy, 2 RequestFieldCopy, 3 DeviceStateCopy
    Int FirstFree = 0;
    Int CommandNo = 0;
    ShortString<5> EnterWord;
    ShortString<1> ExpectedAnswer;
    ShortString<1> ExpectedIssue;
    ShortString<255> ReplyText, KeyText, ReplyText2;
    ShortString<255> NumberText;
    double OutputReal = 0, RandomValue = 0;
    ShortString<255> ErrorCountText;
    IndexedArray<Int, 1, kBufferCount> RequestField;
    IndexedArray<Int, 1, kBufferCount> RequestFieldCopy;
    IndexedArray<Int, 1, 10> StepCountTable;        // steps per call stage, elements 1..6
    IndexedArray<Int, 1, kBufferCount> PendingList; // issuing: buffers holding a request
    IndexedArray<Int, 1, kBufferCount> PendingAtStart;
    IndexedArray<Int, 1, 6> SetCount; // kinds 1..6; kind 7 has as many as kind 6
    IndexedArray<Int, 1, kMaxRequests> RequestBufferNo;
    IndexedArray<Int, 1, kMaxRequests> RequestLength;
    IndexedArray<Int, 1, kMaxRequests> RequestInput;
    IndexedArray<Int, 1, kMaxRequests> RequestStage;
    IndexedArray<Int, 1, kBufferCount> PacketLength;
    IndexedArray<Int, 1, kBufferCount> BufferState; // 1 free, 0 busy
    IndexedArray<Int, 1, kBufferCount> BufferStateCopy;
    IndexedArray<Int, 1, kMaxDevices> DeviceState; // 1 free, 0 busy
    IndexedArray<Int, 1, kMaxDevices> Scratch;
    IndexedArray<Int, 1, kMaxDevices> DeviceStateCopy;
    IndexedArray<Int, 1, kBufferCount> PacketPending;
    // [buffer][field][command]
    IndexedArray<CommandTable, 1, kBufferCount> PacketStore;
    CommandTable Packet;
    IndexedArray<Int, 1, kKindCount> KindInput;
    // [kind][set]: the network output the set is connected to
    IndexedArray<IndexedArray<Int, 1, kMaxSets>, 1, kKindCount> SetOutput;
};

// Starting values; called once, after the title screen and before the structure.
void InitLabData(LabData& d);
