#include "trainer/MainSequence.h"

#include "KeyScript.h"
#include "console/MemoryConsole.h"

#include <gtest/gtest.h>

namespace {

TEST(MainSequence, AfterTheRequestCountTheProgramEndsNormally) {
    MemoryConsole con;
    Lab lab(con);
    con.AddKeys(OpeningKeys(OpeningAnswers()).Text());
    try {
        RunCommandLab(lab);
        FAIL() << "the exercise returned";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 0);
    }
    EXPECT_EQ(con.KeysLeft(), 0u);
    for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            ASSERT_EQ(con.Screen().Character(row, column), ' ') << row << ", " << column;
            ASSERT_EQ(con.Screen().Attribute(row, column), 0x1E) << row << ", " << column;
        }
    }
}

} // namespace
