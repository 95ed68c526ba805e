// An index outside the array stops the program with a line that names it, before any
// neighbouring field is touched.
#include "commandlab/trainer/IndexedArray.h"

#include <gtest/gtest.h>

namespace commandlab {

namespace {

TEST(IndexedArray, IndexOutsideStopsWithItsLine) {
    IndexedArray<int, 1, 5> items;
    items[1] = 10;
    items[5] = 50;
    EXPECT_EQ(items.Span().front(), 10);
    EXPECT_EQ(items.Span().back(), 50);
    EXPECT_DEATH(items[6] = 1, "^index 6 outside 1\\.\\.5\n$");
    EXPECT_DEATH(items[0] = 1, "^index 0 outside 1\\.\\.5\n$");
    IndexedArray<int, -3, -1> negative;
    EXPECT_DEATH(negative[-2147483647 - 1] = 1, "^index -2147483648 outside -3\\.\\.-1\n$");
}

} // namespace

} // namespace commandlab
