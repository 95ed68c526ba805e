#include "commandlab/trainer/MainSequence.h"

#include "commandlab/console/memory/MemoryConsole.h"
#include "commandlab/tests/support/KeyScript.h"
#include "commandlab/tests/support/ScreenText.h"

#include <gtest/gtest.h>

namespace commandlab {

namespace {

using screen_text::TextAt;

// Once the request count is in, the packet-forming program takes over and asks for
// the first request-buffer cell.
TEST(MainSequence, AfterTheRequestCountThePacketFormingProgramStarts) {
    MemoryConsole con;
    Lab lab(con);
    con.AddKeys(OpeningKeys(OpeningAnswers()).Text());
    EXPECT_THROW(RunCommandLab(lab), ScriptEnded);
    EXPECT_EQ(con.KeysLeft(), 0u);
    EXPECT_TRUE(TextAt(con.Screen(), 2, 10, " ЗАПУCК ПРОГРАММЫ ФОРМИРОВАНИЯ ППК "_cp866, 0x1E));
    EXPECT_TRUE(TextAt(con.Screen(), 3, 4, "Введите содержимое "_cp866, 0x1F));
    EXPECT_EQ(lab.data.ErrorCount, 0);
}

} // namespace

} // namespace commandlab
