/*
 * Prepares a lab's data directly, then supplies keys whenever the program under test asks for
 * more. A test sets up the network, sets and buffers, installs either a list of pieces or a
 * scripted student as the source of keys, and calls Run, which turns the way the program stopped
 * into a number.
 */
#include "commandlab/tests/support/ScenarioSupport.h"

#include "commandlab/tests/support/ScreenText.h"

namespace commandlab {

LabTest::LabTest() {
    InitLabData(lab.data);
}

void LabTest::SetNetwork(Network n) {
    LabData& d = lab.data;
    d.NA = static_cast<std::int16_t>(n.NA);
    d.MA = static_cast<std::int16_t>(n.MA);
    d.KA = static_cast<std::int16_t>(n.KA);
    d.MB = static_cast<std::int16_t>(n.MB);
    d.InputCount = static_cast<std::int16_t>(n.NA * n.KA);
    d.OutputCount = static_cast<std::int16_t>(n.MA * n.MB);
}

void LabTest::SetSets(int kind, std::initializer_list<int> outputs) {
    int n = 0;
    for (const int output : outputs) {
        // Slots are filled from 1, so {4, 9} puts 4 in slot 1 and 9 in slot 2; slots past the list
        // keep their old values.
        lab.data.SetOutput[kind][++n] = static_cast<std::int16_t>(output);
    }
    if (kind <= 6) {
        lab.data.SetCount[kind] = static_cast<std::int16_t>(n);
    }
}

void LabTest::SetFreeBuffers(std::initializer_list<int> buffers) {
    lab.data.BufferState.Fill(0);
    for (const int b : buffers) {
        lab.data.BufferState[b] = 1;
    }
}

int LabTest::Run(const std::function<void()>& program) {
    try {
        program();
    } catch (const ProgramExit& e) {
        return e.code;
    } catch (const ScriptEnded&) {
        return -1;
    }
    return -2;
}

void LabTest::Feed(std::vector<Piece> pieces) {
    pieces_ = std::move(pieces);
    nextPiece_ = 0;
    con.SetRefill([this](MemoryConsole& console) {
        if (nextPiece_ >= pieces_.size()) {
            return false;
        }
        // The piece is counted as used before its check runs; its keys are added after, so the
        // check sees the screen they will answer.
        const Piece& piece = pieces_[nextPiece_++];
        if (piece.check) {
            piece.check(console.Screen());
        }
        console.AddKeys(piece.keys);
        return true;
    });
}

void LabTest::Attach(ScriptedStudent& student) {
    student.onUnknownScreen = [](const TextScreen& s) {
        std::string rows;
        for (int row = 1; row <= kScreenRows; ++row) {
            rows += screen_text::Utf8(CellText(s, row, 1, kScreenColumns)) + "\n";
        }
        ADD_FAILURE() << "the student does not know this screen:\n" << rows;
    };
    student.Attach(con);
}

} // namespace commandlab
