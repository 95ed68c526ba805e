// A student who reads the screen whenever the program wants a key, works the right
// answer out from what it has typed before and what the screen shows, and types it,
// or a wrong one where the test asks for one, or strays from it where a fuzzer says.
#pragma once

#include "commandlab/console/memory/MemoryConsole.h"
#include "commandlab/tests/support/StudentWorld.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace commandlab {

enum class Question {
    Banner,
    Explanation,
    Verdict,
    Failure,
    FinalPrompt,
    Pause,
    Title,
    Structure,
    SetCount,
    SetOutput,
    EntryMistake,
    RequestCount,
    RequestCell,
    CallStage,
    CalledSubscriber,
    SetNumber,
    Link,
    FirstFree,
    StateEdit,
    Length,
    Command,
    FieldEdit,
    PendingList,
    Need,
    Possible,
    Mark,
    UnitEdit,
    Withdraw,
    IssueFieldEdit,
    Restart,
    StageRefused,
};

// How the student strays from the right answer at one question:
// - Wrong: a wrong answer (counted ones are counted; the opening's and the request
//   questions' are out of range, an ЭОВ whose sets are missing, a "yes" to the
//   confirmation);
// - ExtraDigits: the right number with digits more, which makes it wrong;
// - Retyped: a wrong digit taken back with Backspace, an element re-entered after a
//   step back, the chooser moved both ways, then the right answer;
// - StrayKeys: keys the question ignores (arrows, a letter, Enter on an empty field),
//   unchanged elements confirmed with the arrow, then the right answer;
// - ArrowKey: a pause or a report dismissed with an arrow.
// A slip that does not fit the question is no slip.
enum class Slip { None, Wrong, ExtraDigits, Retyped, StrayKeys, ArrowKey };

class ScriptedStudent {
public:
    ScriptedStudent(World world, std::vector<RequestPlan> requests);

    // The keys of the next answer; false when the screen holds no question it knows.
    bool Refill(MemoryConsole& console);
    void Attach(MemoryConsole& console);

    // Wrong answers to give, by step code, before the right one.
    std::map<int, int> wrongAnswers;
    std::string dismissKey = " ";
    // Stops (ends the script) when the first start of the issuing program shows.
    bool stopAtIssuing = false;
    // Answers 0 to every set count until the opening says no stage could be served.
    bool noSetsAtFirst = false;
    // Asked before every answer; none when not set.
    std::function<Slip(Question)> chooseSlip;
    // Told of a screen that holds no question the student knows; the run then ends.
    std::function<void(const TextScreen&)> onUnknownScreen;

    int wrongGiven = 0;
    std::string typed; // every key given, in order
    std::vector<Question> asked;
    std::map<Question, std::vector<TextScreen>> seen;

private:
    std::string Answer(const TextScreen& s, Question q);
    std::optional<Question> Recognise(const TextScreen& s) const;
    bool Wrong(int step);

    std::string NumberAnswer(const TextScreen& s, Question q, int row, int column);
    std::string Slipped(Question q, std::string keys);
    std::string BitsAnswer(const TextScreen& s, int row, int base, int length, int change,
                           int value, int step);

    World world_;
    std::vector<RequestPlan> requests_;
    int request_ = 0;
    std::map<int, int> bufferOf_; // request → БПК chosen
    bool blocked_ = false;
    int device_ = 0;
    std::set<int> remaining_;
    Slip slip_ = Slip::None;
    bool toldNoStage_ = false;
};

} // namespace commandlab
