/*
 * Builds console input as one growing string: each builder call appends keys and returns the same
 * script, so calls chain. OpeningKeys joins the parts in the order the opening asks for them;
 * another order would misalign the answers that follow.
 */
#include "commandlab/tests/support/KeyScript.h"

#include "commandlab/console/services/Keys.h"

namespace commandlab {

KeyScript& KeyScript::Key(char k) {
    keys_ += k;
    return *this;
}

KeyScript& KeyScript::Enter() {
    return Key(static_cast<char>(key::kEnter));
}

KeyScript& KeyScript::Number(int value) {
    keys_ += std::to_string(value);
    return Enter();
}

KeyScript& KeyScript::Yes() {
    keys_ += key::Extended(key::scan::kLeft);
    return Enter();
}

KeyScript& KeyScript::No() {
    keys_ += key::Extended(key::scan::kRight);
    return Enter();
}

KeyScript& KeyScript::Then(const KeyScript& more) {
    keys_ += more.keys_;
    return *this;
}

OpeningAnswers LargestNetwork() {
    OpeningAnswers a;
    a.NA = 16, a.MA = 8, a.KA = 8, a.MB = 8;
    return a;
}

KeyScript TitleKey() {
    return KeyScript().Key(' ');
}

KeyScript StructureKeys(const OpeningAnswers& a) {
    return KeyScript().Number(a.NA).Number(a.MA).Number(a.KA).Number(a.MB);
}

KeyScript ServiceSetKeys(const OpeningAnswers& a, int lastKind) {
    KeyScript keys;
    for (int kind = 1; kind <= lastKind; ++kind) {
        const std::vector<int>& outputs = a.outputs[kind - 1];
        // Kind 7 has no count question, so typing one would shift its outputs by one answer.
        if (kind != 7) {
            keys.Number(static_cast<int>(outputs.size()));
        }
        for (const int output : outputs) {
            // The default answers give kind 5 the keys 1, Enter, 1, Enter, right arrow, Enter.
            keys.Number(output).No();
        }
    }
    return keys;
}

KeyScript OpeningKeys(const OpeningAnswers& a) {
    return TitleKey().Then(StructureKeys(a)).Then(ServiceSetKeys(a)).Number(a.requests);
}

} // namespace commandlab
