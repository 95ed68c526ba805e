// Key scripts for the memory console, built the way a student types: numbers ended
// with Enter, yes/no answers through the chooser's keys, and the whole opening from a
// description of the network and its service sets.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace commandlab {

class KeyScript {
public:
    KeyScript& Key(char k);
    KeyScript& Enter();
    // The digits of `value`, then Enter.
    KeyScript& Number(int value);
    // The chooser's arrow keys (as extended keys) to "< Да >" or "< Нет >", then Enter,
    // whatever the current choice.
    KeyScript& Yes();
    KeyScript& No();
    KeyScript& Then(const KeyScript& more);

    const std::string& Text() const { return keys_; }

private:
    std::string keys_;
};

// What a student enters in the opening. outputs[k - 1] are the outputs of the sets of
// kind k; kinds 6 and 7 (the two sides of ШК) must have as many.
struct OpeningAnswers {
    int NA = 2, MA = 2, KA = 2, MB = 2;
    // One КПЗ set on output 1: enough for ЭОВ 6, so that the opening goes on.
    std::array<std::vector<int>, 7> outputs = {{{}, {}, {}, {}, {1}, {}, {}}};
    int requests = 1;
};

// 128 inputs and 64 outputs, the one КПЗ set.
OpeningAnswers LargestNetwork();

// Every entry valid and confirmed: the title key, the structure, the counts and
// outputs with a "no" to every confirmation, the request count.
KeyScript TitleKey();
KeyScript StructureKeys(const OpeningAnswers& a);
// Kinds 1..`lastKind`, each with its count (kinds 1..6) and its outputs.
KeyScript ServiceSetKeys(const OpeningAnswers& a, int lastKind = 7);
KeyScript OpeningKeys(const OpeningAnswers& a);

} // namespace commandlab
