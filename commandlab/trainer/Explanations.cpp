#include "commandlab/trainer/Explanations.h"

#include "commandlab/cells/Cp866.h"
#include "commandlab/trainer/LabDisplay.h"
#include "commandlab/trainer/LabTables.h"

#include <span>
#include <string_view>

namespace commandlab {

namespace {

using Lines = std::vector<std::string>;

std::string N(int value) {
    return std::to_string(value);
}

std::string Answer(const std::string& answer) {
    return "Правильный ответ: " + answer;
}

std::string YesNo(bool yes) {
    return yes ? "Да" : "Нет";
}

// A kind's name without the blank that pads a three-letter one.
std::string KindName(int kind) {
    std::string name = cp866::ToUtf8(KindNames(kind));
    return name.starts_with(' ') ? name.substr(1) : name;
}

// The digits of a 0/1 array as the screen shows them, a blank between two.
std::string Bits(std::span<const std::int16_t> values, int length) {
    std::string text;
    for (int i = 0; i < length; ++i) {
        text += (i == 0 ? "" : " ") + N(values[i]);
    }
    return text;
}

std::string Joined(const std::vector<int>& values, std::string_view between) {
    std::string text;
    for (const int value : values) {
        text += (text.empty() ? "" : std::string(between)) + N(value);
    }
    return text;
}

// The places 1..length of the array that hold a 1.
std::vector<int> Ones(std::span<const std::int16_t> values, int length) {
    std::vector<int> places;
    for (int i = 0; i < length; ++i) {
        if (values[i] == 1) {
            places.push_back(i + 1);
        }
    }
    return places;
}

std::string PlacesWord(const std::vector<int>& places) {
    return places.size() == 1 ? "на месте " : "на местах ";
}

Lines ExplainLink(const LabData& d) {
    const int k = d.CurrentKind, s = d.StepInput, o = d.StepOutput;
    const int a = d.SwitchA, b = d.SwitchB;
    const std::string subscriber = k == 3 || k == set_kind::kShkB ? "АК-Б" : "АК-А";
    return {
        subscriber + " " + N(s) + " включён в коммутатор звена А:",
        "A = (" + subscriber + "-1) div NA + 1 = (" + N(s) + "-1) div " + N(d.NA) +
            " + 1 = " + N(a) + ".",
        KindName(k) + " " + N(d.SetNumber) + " включён в выход " + N(o) +
            ", он в коммутаторе звена В:",
        "B = (выход-1) div MB + 1 = (" + N(o) + "-1) div " + N(d.MB) + " + 1 = " + N(b) + ".",
        "ПЛ-АБ между ними: (A-1)·MA + B = (" + N(a) + "-1)·" + N(d.MA) + " + " + N(b) + " = " +
            N(d.LinkAB) + ".",
        Answer(N(d.LinkAB)),
    };
}

Lines ExplainFirstFree(const LabData& d) {
    return {
        "Массив состояний БПК: " + Bits(d.BufferState.Span(), kBufferCount) +
            " (1 - свободен, 0 - занят).",
        "Первая слева 1 стоит на месте " + N(d.FirstFree) + ": это первый свободный БПК.",
        Answer(N(d.FirstFree)),
    };
}

// An array edited in place: why one element changes, the array before and after, and the
// first place where the student's digits part from it.
Lines ExplainBitEdit(const LabData& d, Lines why, std::span<const std::int16_t> copy,
                     std::span<const std::int16_t> model, int length) {
    Lines lines = std::move(why);
    lines.push_back("Было:  " + Bits(copy, length));
    lines.push_back("Стало: " + Bits(model, length));
    for (int i = 1; i <= length; ++i) {
        if (d.Scratch[i] != model[i - 1]) {
            lines.push_back("На месте " + N(i) + " введено " + N(d.Scratch[i]) + ", а нужно " +
                            N(model[i - 1]) + ".");
            break;
        }
    }
    lines.push_back(Answer(Bits(model, length)));
    return lines;
}

Lines ExplainStateEdit(const LabData& d) {
    const std::string b = N(d.CurrentBuffer);
    return ExplainBitEdit(d,
                          {"ППК записывается в БПК-" + b + ", и он становится занят:",
                           "на месте " + b + " 1 сменяется на 0, остальное не меняется."},
                          d.BufferStateCopy.Span(), d.BufferState.Span(), kBufferCount);
}

Lines ExplainLength(const LabData& d) {
    std::string forming;
    int formingSteps = 0;
    for (int step = 1; step <= d.StepCount; ++step) {
        if (StepHasCommands(step, d.CallStage) == 1) {
            forming += std::string(formingSteps == 0 ? "" : ", ") + N(step) + " (" +
                       KindName(StepKind(step, d.CallStage)) + ")";
            ++formingSteps;
        }
    }
    const bool one = formingSteps == 1;
    return {
        "ЭОВ " + N(d.CallStage) + ": " + N(d.StepCount) + " " +
            std::string(ByCount(d.StepCount, "шаг", "шага", "шагов")) + "; ПК " +
            (one ? "формирует шаг " : "формируют шаги ") + forming + ".",
        "Каждый такой шаг даёт 2 ПК: коммутатору звена А и звена В.",
        "Длина ППК = 2·" + N(formingSteps) + " = " + N(d.CommandCount) + ".",
        Answer(N(d.CommandCount)),
    };
}

std::string FieldsText(const Command& command) {
    std::string text;
    for (int f = 1; f <= kCommandFields; ++f) {
        text += (f == 1 ? "" : ",") + N(command[f]);
    }
    return text;
}

Command PacketCommand(const LabData& d, int k) {
    Command command;
    for (int f = 1; f <= kCommandFields; ++f) {
        command[f] = d.Packet[f][k];
    }
    return command;
}

// A command the current request's steps compose, with how its fields follow.
struct Derived {
    Command command;
    std::string how;
    bool used = false;
};

std::vector<Derived> ComposedCommands(const LabData& d) {
    std::vector<Derived> commands;
    for (int step = 1; step <= d.StepCount; ++step) {
        if (StepHasCommands(step, d.CallStage) != 1) {
            continue;
        }
        const StepTrace& t = d.StepTraces[step];
        const std::int16_t operation = StepOperation(step, d.CallStage);
        const std::string head = "шаг " + N(step) + " (" + KindName(t.kind) + "), звено ";
        const int ya = t.input - (t.switchA - 1) * d.NA;
        const int yb = t.output - (t.switchB - 1) * d.MB;
        Derived a{{},
                  head + "А: NПУУ = A = " + N(t.switchA) + ", Y = " + N(t.input) + "-(" +
                      N(t.switchA) + "-1)·" + N(d.NA) + " = " + N(ya) +
                      ", X = B = " + N(t.switchB)};
        a.command[field::kPending] = 1;
        a.command[field::kOperation] = operation;
        a.command[field::kDevice] = t.switchA;
        a.command[field::kY] = static_cast<std::int16_t>(ya);
        a.command[field::kX] = t.switchB;
        Derived b{{},
                  head + "В: NПУУ = KA+B = " + N(d.KA) + "+" + N(t.switchB) + " = " +
                      N(d.KA + t.switchB) + ", Y = " + N(t.output) + "-(" + N(t.switchB) + "-1)·" +
                      N(d.MB) + " = " + N(yb) + ", X = A = " + N(t.switchA)};
        b.command[field::kPending] = 1;
        b.command[field::kOperation] = operation;
        b.command[field::kDevice] = static_cast<std::int16_t>(d.KA + t.switchB);
        b.command[field::kY] = static_cast<std::int16_t>(yb);
        b.command[field::kX] = t.switchA;
        commands.push_back(a);
        commands.push_back(b);
    }
    return commands;
}

Lines ExplainCommand(const LabData& d) {
    std::string typed;
    for (int f = 1; f <= kCommandFields; ++f) {
        typed += (f == 1 ? "" : ",") + N(d.Scratch[f]);
    }
    Lines lines = {"Введено " + typed + ": такой ПК нет среди ещё не введённых.",
                   "Не введены (ПВ 1, КО шага, затем NПУУ, Y, X коммутатора):"};
    std::vector<Derived> composed = ComposedCommands(d);
    for (int k = 1; k <= d.Unmatched; ++k) {
        const Command command = PacketCommand(d, k);
        std::string line = FieldsText(command);
        for (Derived& candidate : composed) {
            if (!candidate.used && candidate.command == command) {
                candidate.used = true;
                line += " - " + candidate.how;
                break;
            }
        }
        lines.push_back(line + ".");
    }
    lines.push_back("ПК можно вводить в любом порядке.");
    lines.push_back(Answer(FieldsText(PacketCommand(d, 1))));
    return lines;
}

Lines ExplainFieldEdit(const LabData& d) {
    const std::string b = N(d.CurrentBuffer);
    return ExplainBitEdit(d,
                          {"ППК в БПК-" + b + " ждёт выдачи: в поле заявок на месте " + b,
                           "0 сменяется на 1, остальное не меняется."},
                          d.RequestFieldCopy.Span(), d.RequestField.Span(), kBufferCount);
}

Lines ExplainPendingList(const LabData& d) {
    const std::vector<int> places = Ones(d.RequestField.Span(), kBufferCount);
    Lines lines = {
        "Поле заявок: " + Bits(d.RequestField.Span(), kBufferCount) + "; 1 стоит " +
            PlacesWord(places) + Joined(places, ", ") + ".",
        "Номера этих БПК вводятся слева направо, каждый через Enter.",
    };
    for (int i = 1; i <= d.PendingCount; ++i) {
        if (d.Scratch[i] != d.PendingList[i]) {
            lines.push_back(N(i) + "-м введено " + N(d.Scratch[i]) + ", а нужно " +
                            N(d.PendingList[i]) + ".");
            break;
        }
    }
    lines.push_back(Answer(Joined(places, ", ")));
    return lines;
}

std::string CommandOfBuffer(const LabData& d) {
    return "ПК-" + N(d.CommandNo) + " БПК-" + N(d.CurrentBuffer);
}

Lines ExplainNeed(const LabData& d) {
    const bool pending = d.PacketStore[d.CurrentBuffer][field::kPending][d.CommandNo] == 1;
    return {
        "В " + CommandOfBuffer(d) + " ПВ = " + (pending ? "1" : "0") + ": " +
            (pending ? "команда ещё не выдана, выдать её нужно."
                     : "команда уже выдана при прошлом запуске."),
        Answer(YesNo(pending)),
    };
}

Lines ExplainPossibility(const LabData& d) {
    const int unit = d.CommandDevice;
    const bool free = d.DeviceState[unit] == 1;
    return {
        CommandOfBuffer(d) + " адресована ПУУ " + N(unit) + " (NПУУ = " + N(unit) + ").",
        "Массив состояний ПУУ: " + Bits(d.DeviceState.Span(), d.DeviceCount) + "; на месте " +
            N(unit) + " стоит " + (free ? "1:" : "0:"),
        free ? "ПУУ свободен, выдать ПК можно." : "ПУУ уже занят в этом запуске, выдать ПК нельзя.",
        Answer(YesNo(free)),
    };
}

Lines ExplainMark(const LabData& d) {
    return {
        CommandOfBuffer(d) + " выдана: в её поле ПВ 1 сменяется на 0,",
        "чтобы при следующем запуске её не выдавать снова.",
        Answer("0"),
    };
}

Lines ExplainUnitEdit(const LabData& d) {
    const std::string unit = N(d.CommandDevice);
    return ExplainBitEdit(
        d,
        {CommandOfBuffer(d) + " выдана в ПУУ " + unit + ", до следующего запуска он занят:",
         "на месте " + unit + " 1 сменяется на 0, остальное не меняется."},
        d.DeviceStateCopy.Span(), d.DeviceState.Span(), d.DeviceCount);
}

Lines ExplainWithdrawal(const LabData& d) {
    std::vector<int> waiting;
    for (int k = 1; k <= d.PacketLength[d.CurrentBuffer]; ++k) {
        if (d.PacketStore[d.CurrentBuffer][field::kPending][k] == 1) {
            waiting.push_back(k);
        }
    }
    const std::string b = N(d.CurrentBuffer);
    if (waiting.empty()) {
        return {
            "У всех ПК БПК-" + b + " ПВ = 0: все выданы, заявку снять следует.",
            Answer(YesNo(true)),
        };
    }
    const bool one = waiting.size() == 1;
    return {
        std::string(one ? "ПК-" : "ПК ") + Joined(waiting, ", ") + " БПК-" + b +
            (one ? " не выдана (ПВ = 1): её ПУУ был занят."
                 : " не выданы (ПВ = 1): их ПУУ были заняты."),
        "Заявка остаётся до следующего запуска.",
        Answer(YesNo(false)),
    };
}

Lines ExplainIssueFieldEdit(const LabData& d) {
    const std::string b = N(d.CurrentBuffer);
    return ExplainBitEdit(d,
                          {"Все ПК БПК-" + b + " выданы, его заявка снимается:",
                           "на месте " + b + " 1 сменяется на 0, остальное не меняется."},
                          d.RequestFieldCopy.Span(), d.RequestField.Span(), kBufferCount);
}

Lines ExplainRestart(const LabData& d) {
    const std::vector<int> places = Ones(d.RequestField.Span(), kBufferCount);
    if (places.empty()) {
        return {
            "В поле заявок не осталось ни одной 1: все ПК выданы, запуск не нужен.",
            Answer(YesNo(false)),
        };
    }
    return {
        "В поле заявок остались 1 " + PlacesWord(places) + Joined(places, ", ") +
            ": эти БПК ждут выдачи, нужен ещё запуск.",
        Answer(YesNo(true)),
    };
}

} // namespace

std::vector<std::string> ExplainAnswer(const LabData& data, std::int16_t step) {
    using Explain = Lines (*)(const LabData&);
    static constexpr Explain kByStep[] = {
        ExplainLink,           ExplainFirstFree, ExplainStateEdit,   ExplainLength,
        ExplainCommand,        ExplainFieldEdit, ExplainPendingList, ExplainNeed,
        ExplainPossibility,    ExplainMark,      ExplainUnitEdit,    ExplainWithdrawal,
        ExplainIssueFieldEdit, ExplainRestart,
    };
    if (step < 1 || step > static_cast<int>(std::size(kByStep))) {
        return {};
    }
    return kByStep[step - 1](data);
}

} // namespace commandlab
