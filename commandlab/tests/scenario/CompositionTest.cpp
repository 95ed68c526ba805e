// The request questions and the composition of a request's commands.
#include "commandlab/cells/Cp866.h"
#include "commandlab/console/services/Keys.h"
#include "commandlab/tests/support/ScenarioSupport.h"
#include "commandlab/trainer/PacketForming.h"

#include <array>
#include <vector>

namespace commandlab {

namespace {

// Drives FormRequest with typed answers and checks the questions on screen, the packet formed and
// the error counters. The fixture lays out one network and one request; a test adds the sets it
// needs with SetSets, queues keys through con.AddKeys or Feed, and calls Run. Feed takes pieces of
// keys with an optional check, and a check sees the screen before its own keys are typed, so it
// describes the effect of the pieces ahead of it. The parameterised suites reuse this fixture for
// the stage table and for stages whose sets are absent.
class CompositionTest : public LabTest {
protected:
    void SetUp() override {
        // The order is NA, MA, KA, MB: inputs 1 to 8 (NA·KA), outputs 1 to 6 (MA·MB), units 1 to 5
        // (KA + MA). The literal numbers in the tests depend on these values.
        SetNetwork({4, 3, 2, 2});
        lab.data.RequestCount = 1;
        lab.data.CurrentRequest = 1;
        SetUpPacketForming(lab);
    }

    // Packet is indexed by field, then command, both from 1, while Fields counts from 0.
    std::vector<Fields> PacketCommands() const {
        std::vector<Fields> commands;
        for (int c = 1; c <= lab.data.CommandCount; ++c) {
            Fields f{};
            for (int i = 1; i <= 5; ++i) {
                f[i - 1] = lab.data.Packet[i][c];
            }
            commands.push_back(f);
        }
        return commands;
    }

    // The caret is drawn into the screen cells; its place tells which question is waiting.
    bool CaretAt(int row, int column) const {
        return Screen().Character(row, column) == 3 && Screen().Attribute(row, column) == 0x9E;
    }
};

TEST_F(CompositionTest, WorkedExampleGivesLinksSixAndFourAndFourCommands) {
    SetSets(1, {5});
    SetSets(2, {2});
    // Input 6 is on switch A = (6-1) div 4 + 1 = 2. Output 5 gives B = (5-1) div 2 + 1 = 3 and
    // link (2-1)·3 + 3 = 6; output 2 gives B = 1 and link 4.
    con.AddKeys("6\r1\r"
                "1\r6\r"
                "1\r4\r");
    EXPECT_EQ(Run([this] { FormRequest(lab); }), -2);

    // Each step adds two commands, one for unit A with X = B and one for unit KA + B with X = A.
    // Link 6 thus gives units 2 and 2 + 3 = 5.
    const std::vector<Fields> expected = {
        {1, 1, 2, 2, 3}, {1, 1, 5, 1, 2}, {1, 1, 2, 2, 1}, {1, 1, 3, 2, 2}};
    EXPECT_EQ(PacketCommands(), expected);
    EXPECT_EQ(lab.data.ErrorCount, 0);
    // The request box: ЭОВ, АК-А and one link line per step.
    EXPECT_EQ(CellText(Screen(), 8, 11, 1), "1");
    EXPECT_EQ(CellText(Screen(), 9, 11, 1), "6");
    EXPECT_EQ(CellText(Screen(), 11, 4, 9), " ПЛкпн1=6"_cp866);
    EXPECT_EQ(CellText(Screen(), 12, 4, 9), " ПЛксг1=4"_cp866);
    EXPECT_EQ(lab.data.RequestColumn, 24);
}

TEST_F(CompositionTest, WrongLinkIsReportedAndAskedAgainWithTheSameAnswer) {
    SetSets(1, {5});
    SetSets(2, {2});
    // Link 5 is wrong, as 6 is due. After the banner only the link is asked again; the set already
    // chosen stays.
    Feed({
        {"6\r1\r1\r5\r", nullptr},
        {" ",
         [](const TextScreen& s) { EXPECT_EQ(CellText(s, 1, 5, 14), " НЕПРАВИЛЪНО !"_cp866); }},
        {"6\r",
         [this](const TextScreen& s) {
             EXPECT_EQ(CellText(s, 4, 6, 29), " Номер ПЛ-AБ для подключения "_cp866);
             EXPECT_EQ(CellText(s, 4, 35, 4), " КПН"_cp866);
             EXPECT_TRUE(CaretAt(4, 42));
         }},
        {"1\r4\r", nullptr},
    });
    EXPECT_EQ(Run([this] { FormRequest(lab); }), -2);
    EXPECT_EQ(lab.data.ErrorCount, 1);
    EXPECT_EQ(lab.data.ErrorStep, 1);
    EXPECT_EQ(lab.data.CommandCount, 4);
}

// One stage with every kind present: АК-А 3, АК-Б 7 and set 1 of every kind.
struct StageCase {
    int stage;
    std::vector<int> operations; // КО of every command formed, in order
};

class StageTableTest : public CompositionTest, public ::testing::WithParamInterface<StageCase> {};

constexpr std::array<int, 8> kOutputOfKind = {0, 5, 2, 6, 1, 4, 3, 6};

TEST_P(StageTableTest, FormsTheStagesCommandsWithTheirOperationCodes) {
    const StageCase& c = GetParam();
    for (int kind = 1; kind <= 7; ++kind) {
        SetSets(kind, {kOutputOfKind[kind]});
    }
    const RequestPlan plan{3, c.stage, 7};
    const World world = WorldOf(lab.data);
    std::string keys = Typed(plan.inputA) + Typed(plan.stage);
    // For the other stages these extra keys would be taken as the answer to the next question.
    if (c.stage >= 3 && c.stage <= 5) {
        keys += Typed(plan.inputB);
    }
    for (const StepInfo& step : StageSteps(c.stage)) {
        // The ШК-Б side is not asked for its set.
        keys += (step.kind == 7 ? "" : Typed(1)) + Typed(LinkOf(world, plan, step.kind));
    }
    con.AddKeys(keys);
    EXPECT_EQ(Run([this] { FormRequest(lab); }), -2);
    // A question too few would leave keys behind, so this also checks which questions were asked.
    EXPECT_EQ(con.KeysLeft(), 0u);
    EXPECT_EQ(lab.data.ErrorCount, 0);
    EXPECT_EQ(PacketCommands(), CommandsOf(world, plan));
    std::vector<int> operations;
    for (const Fields& command : PacketCommands()) {
        operations.push_back(command[1]);
    }
    EXPECT_EQ(operations, c.operations);
}

INSTANTIATE_TEST_SUITE_P(AllStages, StageTableTest,
                         ::testing::Values(StageCase{1, {1, 1, 1, 1}}, StageCase{2, {0, 0}},
                                           StageCase{3, {0, 0, 1, 1, 1, 1}},
                                           StageCase{4, {0, 0, 0, 0, 1, 1, 1, 1}},
                                           StageCase{5, {0, 0, 0, 0, 1, 1}}, StageCase{6, {0, 0}}));

TEST_F(CompositionTest, ShkBStepAsksNoSetAndUsesTheShkASetWithTheCalledSubscriber) {
    SetSets(6, {3, 1});
    SetSets(7, {4, 6});
    SetSets(5, {2});
    RequestPlan plan{2, 5, 8};
    // Set 2 of kind 7 is on output 6, so input 8 gives link (2-1)·3 + 3 = 6. Set 1, on output 4,
    // would give 5, which lets the test tell them apart.
    plan.set[6] = 2;
    const World world = WorldOf(lab.data);
    Feed({
        {"2\r5\r8\r2\r" + Typed(LinkOf(world, plan, 6)), nullptr},
        // Straight to the link of the Б side: the set question still shows the ШК set.
        {Typed(LinkOf(world, plan, 7)),
         [](const TextScreen& s) {
             EXPECT_EQ(CellText(s, 4, 35, 4), "ШК-Б"_cp866);
             EXPECT_EQ(CellText(s, 3, 12, 8), "ШК   = 2"_cp866);
         }},
        {"1\r" + Typed(LinkOf(world, plan, 5)), nullptr},
    });
    EXPECT_EQ(Run([this] { FormRequest(lab); }), -2);
    EXPECT_EQ(lab.data.ErrorCount, 0);
    const std::vector<Fields> commands = PacketCommands();
    ASSERT_EQ(commands.size(), 6u);
    // АК-Б 8 is the last line of switch 2; the Б side of set 2 is on output 6.
    EXPECT_EQ(commands[2], (Fields{1, 0, 2, 4, 3}));
    EXPECT_EQ(commands[3], (Fields{1, 0, 5, 2, 2}));
    EXPECT_EQ(CellText(Screen(), 12, 4, 9), "ПЛшк-б2=6"_cp866);
}

TEST_F(CompositionTest, LastSubscriberAndLastOutputGiveTheLastSwitches) {
    SetSets(5, {6}); // КПЗ on output OutputCount
    // The last input must stay on the last switch: (8-1) div 4 + 1 = 2, where 8 div 4 + 1 would
    // give 3. The link is KA·MA = 6.
    con.AddKeys("8\r6\r1\r6\r");
    EXPECT_EQ(Run([this] { FormRequest(lab); }), -2);
    // A = KA with Y = NA; B = MA, unit KA + MA, Y = MB.
    const std::vector<Fields> expected = {{1, 0, 2, 4, 3}, {1, 0, 5, 2, 2}};
    EXPECT_EQ(PacketCommands(), expected);
}

TEST_F(CompositionTest, OutOfRangeRequestValuesAreAskedAgainWithoutAnError) {
    SetSets(5, {6});
    // 0 and 9 lie just outside the inputs, 7 and 0 just outside the stages. The caret returns to
    // the same question, and no key is needed to dismiss anything.
    Feed({
        {"0\r", nullptr},
        {"9\r", [this](const TextScreen&) { EXPECT_TRUE(CaretAt(4, 39)); }},
        {"8\r", [this](const TextScreen&) { EXPECT_TRUE(CaretAt(4, 39)); }},
        {"7\r", [this](const TextScreen&) { EXPECT_TRUE(CaretAt(4, 45)); }},
        {"0\r", [this](const TextScreen&) { EXPECT_TRUE(CaretAt(4, 45)); }},
        {"6\r1\r6\r", [this](const TextScreen&) { EXPECT_TRUE(CaretAt(4, 45)); }},
    });
    EXPECT_EQ(Run([this] { FormRequest(lab); }), -2);
    EXPECT_EQ(lab.data.ErrorCount, 0);
    EXPECT_EQ(lab.data.RequestInput[1], 8);
    EXPECT_EQ(lab.data.RequestStage[1], 6);
}

// A stage that needs a kind without sets could never be answered: the prompt frame
// says why until the next key, and the stage is asked again.
struct MissingKindCase {
    int kindWithoutSets;
    int stage;
    bool accepted;
};

class MissingSetsTest : public CompositionTest,
                        public ::testing::WithParamInterface<MissingKindCase> {};

TEST_P(MissingSetsTest, StageNeedingAKindWithoutSetsIsAskedAgain) {
    const MissingKindCase& c = GetParam();
    for (int kind = 1; kind <= 7; ++kind) {
        // Leaving out kind 6 leaves out kind 7 too, because a kind 7 step uses the set number
        // chosen for kind 6.
        if (kind != c.kindWithoutSets && !(c.kindWithoutSets == 6 && kind == 7)) {
            SetSets(kind, {1});
        }
    }
    const auto refusal = [&c](const TextScreen& s) {
        EXPECT_EQ(CellText(s, 3, 3, 47), " Нет нужных СК для этого ЭОВ  <PRESS ANY KEY>  "_cp866);
        EXPECT_EQ(CellAttributes(s, 3, 4, 27), Repeated(0x1E, 27));
        EXPECT_EQ(CellAttributes(s, 3, 32, 17), Repeated(0x9F, 17));
        EXPECT_EQ(CellText(s, 4, 5, 41),
                  std::string(" Номер этапа обслуживания вызова (ЭОВ)= "_cp866) +
                      std::to_string(c.stage));
        EXPECT_EQ(s.Character(3, 50), 0xBA) << "the frame's border stays";
    };
    // An arrow dismisses the reason whole: its scan code types nothing.
    std::vector<Piece> pieces = {{"1\r" + Typed(c.stage), nullptr}};
    if (!c.accepted) {
        pieces.push_back({key::Extended(key::scan::kRight), refusal});
    }
    Feed(pieces);
    // Either way the keys run out at an open question, hence -1 and not the -2 of a formed
    // request.
    EXPECT_EQ(Run([this] { FormRequest(lab); }), -1);
    if (c.accepted) {
        EXPECT_TRUE(CaretAt(3, 19) || CaretAt(3, 25)); // the next question
    } else {
        EXPECT_TRUE(CaretAt(4, 45));
        EXPECT_EQ(CellText(Screen(), 3, 4, 29), "Введите содержимое РВ для АК:"_cp866);
        EXPECT_EQ(CellText(Screen(), 4, 5, 40), " Номер этапа обслуживания вызова (ЭОВ)= "_cp866);
        EXPECT_EQ(Screen().Character(4, 46), ' ') << "the scan code typed nothing";
    }
    EXPECT_EQ(lab.data.ErrorCount, 0);
    EXPECT_EQ(lab.data.RequestStage[1], c.accepted ? c.stage : 0);
}

// The accepted rows pair a missing kind with a stage that does not use it: without kind 5, stages
// 5 and 6 are refused but stage 4 goes on.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MissingSetsTest,
    ::testing::Values(MissingKindCase{5, 6, false}, MissingKindCase{5, 5, false},
                      MissingKindCase{5, 4, true}, MissingKindCase{6, 3, false},
                      MissingKindCase{6, 4, false}, MissingKindCase{6, 5, false},
                      MissingKindCase{6, 1, true}, MissingKindCase{2, 2, false},
                      MissingKindCase{4, 3, false}));

} // namespace

} // namespace commandlab
