// A student who reads the screen whenever the program wants a key, works the right
// answer out from what it has typed before and what the screen shows, and types it,
// or a wrong one where the test asks for one.
#pragma once

#include "ScenarioSupport.h"

#include <map>
#include <set>
#include <string>
#include <vector>

enum class Question {
    Banner,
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
};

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

    int wrongGiven = 0;
    std::string typed; // every key given, in order
    std::vector<Question> asked;
    std::map<Question, std::vector<TextScreen>> seen;

private:
    std::string Answer(const TextScreen& s, Question q);
    Question Recognise(const TextScreen& s) const;
    bool Wrong(int step);

    std::string NumberAnswer(const TextScreen& s, Question q, int row, int column);
    std::string BitsAnswer(const TextScreen& s, int row, int base, int length, int change,
                           int value, int step);

    World world_;
    std::vector<RequestPlan> requests_;
    int request_ = 0;
    std::map<int, int> bufferOf_; // request → БПК chosen
    bool blocked_ = false;
    int device_ = 0;
    std::set<int> remaining_;
};
