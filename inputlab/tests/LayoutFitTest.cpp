#include "inputlab/tests/support/TextsThatDoNotFit.h"
#include "inputlab/tests/support/TrainerTest.h"
#include "inputlab/toolkit/qt/QtTextFit.h"

#include <QLabel>
#include <QTableWidget>
#include <string>

namespace {

::testing::AssertionResult everyTextFits(const QWidget* window) {
    const std::vector<std::string> faults = textsThatDoNotFit(window);
    if (faults.empty()) {
        return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    for (const std::string& fault : faults) {
        failure << fault << "\n";
    }
    return failure;
}

struct MatrixSize {
    int rows;
    int columns;
};

void PrintTo(const MatrixSize& size, std::ostream* out) {
    *out << size.rows << "x" << size.columns;
}

std::vector<MatrixSize> everyMatrixSize() {
    std::vector<MatrixSize> sizes;
    for (int rows = 2; rows <= 10; ++rows) {
        for (int columns = 2; columns <= 10; ++columns) {
            sizes.push_back({rows, columns});
        }
    }
    return sizes;
}

class LayoutFitTest : public TrainerTest {};

class EveryMatrixSizeTest : public TrainerTest, public ::testing::WithParamInterface<MatrixSize> {};

} // namespace

TEST_F(LayoutFitTest, InputLayoutShowsEveryTextWhole) {
    EXPECT_TRUE(everyTextFits(window()));
}

// Every line changes in both runs, so that every line is filed, every question of the task box
// comes up and the buffer numbers all its lines, up to 10.
TEST_P(EveryMatrixSizeTest, EveryStepShowsEveryTextWhole) {
    const MatrixSize size = GetParam();
    const std::string zeros(size.columns, '0');
    const std::string ones(size.columns, '1');
    diligent.queuePolls(std::vector<std::string>(2 * size.rows, ones));
    start(std::vector<std::string>(size.rows, zeros));
    ASSERT_TRUE(everyTextFits(window()));
    std::vector<Step> seen;
    while (data().step != Step::Finished) {
        diligent.pressRight();
        if (seen.empty() || seen.back() != data().step) {
            seen.push_back(data().step);
        }
        ASSERT_TRUE(everyTextFits(window())) << "at step " << static_cast<int>(data().step);
    }
    EXPECT_EQ(student.cell("StringGrid5", 0, size.rows - 1), std::to_string(size.rows));
    for (const Step step : {Step::FileRequest, Step::JudgeStabilityWord, Step::JudgeSubscribers,
                            Step::JudgeNewState}) {
        EXPECT_NE(std::find(seen.begin(), seen.end(), step), seen.end())
            << "never came to step " << static_cast<int>(step);
    }
}

// The student's name as the statistics box shows it, at a legible size, with every text fitting.
const QLabel* shownName(const QWidget* window) {
    const auto* label = window->findChild<QLabel*>("Label25");
    EXPECT_NE(label, nullptr);
    EXPECT_GE(label->font().pixelSize(), ui::qt::smallestTextPixels);
    EXPECT_TRUE(everyTextFits(window));
    return label;
}

// A name far too long for the statistics box is drawn at a legible size, cut with an ellipsis,
// and shown whole in the tooltip.
TEST_F(LayoutFitTest, LongNameIsCutLegiblyAndShownWholeInTheTooltip) {
    QString name = QStringLiteral("Константинопольский");
    while (name.size() < 300) {
        name += QStringLiteral(" Константинопольский");
    }
    start({"00", "00"}, name.toStdString());
    ASSERT_EQ(data().studentName, name.toStdString());
    const QLabel* label = shownName(window());
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
    EXPECT_EQ(label->toolTip().toStdString(), name.toStdString());
}

TEST_F(LayoutFitTest, NameThatFitsIsShownWholeWithoutATooltip) {
    start({"00", "00"});
    const QLabel* label = shownName(window());
    EXPECT_EQ(label->text().toStdString(), studentName);
    EXPECT_TRUE(label->toolTip().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(TwoToTen, EveryMatrixSizeTest, ::testing::ValuesIn(everyMatrixSize()));
