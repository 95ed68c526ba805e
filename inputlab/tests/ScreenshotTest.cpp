#include "inputlab/tests/support/TrainerTest.h"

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

// The fullest window: ten lines of ten, every line filed, at the subscriber numbers of line 10.
TEST_F(TrainerTest, ScreenshotOfTheLargestExerciseAtTheSubscriberQuestion) {
    diligent.queuePolls(std::vector<std::string>(20, std::string(10, '1')));
    start(std::vector<std::string>(10, std::string(10, '0')));
    while (!(data().step == Step::JudgeSubscribers && data().requestLine == 10)) {
        diligent.pressRight();
    }
    student.type("Edit7", diligent.rightAnswer());

    const QImage image = window()->grab().toImage();
    ASSERT_TRUE(image.save(INPUTLAB_SCREENSHOT_LARGEST));
    EXPECT_GT(QFileInfo(INPUTLAB_SCREENSHOT_LARGEST).size(), 0);
}
