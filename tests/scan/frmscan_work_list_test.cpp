// The scan's folder work list.
#include "scan/work_list.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

const QChar kEnd(u'\0');

TEST(WorkListTest, EntriesComeOutInOrderWithAppendedOnesLast) {
    WorkList list(QStringLiteral("E:\\a\\") + kEnd + QStringLiteral("E:\\b\\") + kEnd);
    EXPECT_EQ(list.takeFront(), "E:\\a\\");
    list.append(QStringLiteral("E:\\a\\sub\\"));
    EXPECT_EQ(list.takeFront(), "E:\\b\\");
    EXPECT_EQ(list.takeFront(), "E:\\a\\sub\\");
    EXPECT_TRUE(list.empty());
}

TEST(WorkListTest, EmptyEntriesAndALastEntryWithoutItsEndAreEntriesToo) {
    WorkList list(QString(kEnd) + QStringLiteral("E:\\x"));
    EXPECT_FALSE(list.empty());
    EXPECT_EQ(list.takeFront(), "");
    EXPECT_EQ(list.takeFront(), "E:\\x");
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(WorkList(QString()).empty());
}

TEST(WorkListTest, ALongBreadthFirstWalkKeepsItsOrder) {
    // Every folder taken adds two: the list grows and is consumed for long.
    WorkList list(QStringLiteral("F0\\") + kEnd);
    int next = 1;
    for (int taken = 0; taken < 20000; ++taken) {
        ASSERT_FALSE(list.empty());
        ASSERT_EQ(list.takeFront(), QStringLiteral("F%1\\").arg(taken));
        list.append(QStringLiteral("F%1\\").arg(next++));
        list.append(QStringLiteral("F%1\\").arg(next++));
    }
}

} // namespace
} // namespace qv::test
