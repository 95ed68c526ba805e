#include "tests/support/TextsThatDoNotFit.h"
#include "tests/support/TrainerTest.h"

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

INSTANTIATE_TEST_SUITE_P(TwoToTen, EveryMatrixSizeTest, ::testing::ValuesIn(everyMatrixSize()));
