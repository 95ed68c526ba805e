#include "TrainerTest.h"

#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QWidget>

// Writes the window as it looks in the middle of the first run, for anyone to look at.
TEST_F(TrainerTest, ScreenshotOfTheExerciseLayout) {
    diligent.queuePolls({"011010", "111101"});
    start({"010010", "110011", "000111", "101000"});
    diligent.pressRightUntil(Step::JudgeOldState);
    diligent.pressRightUntil(Step::PollLine);
    diligent.pressRight();
    student.type("Edit4", "110011");

    const QImage image = window()->grab().toImage();
    ASSERT_EQ(image.size(), QSize(890, 730));
    ASSERT_TRUE(image.save(INPUTLAB_SCREENSHOT));
    EXPECT_GT(QFileInfo(INPUTLAB_SCREENSHOT).size(), 0);
}
