// The scan's folder work list.
#include "scan/work_list.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

const QChar kEnd(u'\0');

TEST(WorkListTest, EntriesComeOutInOrderWithAppendedOnesLast) {
    WorkList list(QStringLiteral("E:\\a\\") + kEnd + QStringLiteral("E:\\b\\") + kEnd);
    EXPECT_EQ(list.takeFront().folder, "E:\\a\\");
    list.append(QStringLiteral("E:\\a\\sub\\"));
    EXPECT_EQ(list.takeFront().folder, "E:\\b\\");
    EXPECT_EQ(list.takeFront().folder, "E:\\a\\sub\\");
    EXPECT_TRUE(list.empty());
}

TEST(WorkListTest, EmptyEntriesAndALastEntryWithoutItsEndAreEntriesToo) {
    WorkList list(QString(kEnd) + QStringLiteral("E:\\x"));
    EXPECT_FALSE(list.empty());
    EXPECT_EQ(list.takeFront().folder, "");
    EXPECT_EQ(list.takeFront().folder, "E:\\x");
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(WorkList(QString()).empty());
}

TEST(WorkListTest, ALongBreadthFirstWalkKeepsItsOrder) {
    // Every folder taken adds two: the list grows and is consumed for long.
    WorkList list(QStringLiteral("F0\\") + kEnd);
    int next = 1;
    for (int taken = 0; taken < 20000; ++taken) {
        ASSERT_FALSE(list.empty());
        ASSERT_EQ(list.takeFront().folder, QStringLiteral("F%1\\").arg(taken));
        list.append(QStringLiteral("F%1\\").arg(next++));
        list.append(QStringLiteral("F%1\\").arg(next++));
    }
}

// Each appended entry comes back with the route it was appended with, the
// caller's own entries with none; a caller's last entry without its end runs on
// into the first appended one, which then is no appended entry of its own.
TEST(WorkListTest, AppendedEntriesKeepTheirRoutes) {
    const auto route = [](const char* name) { return FolderRoute{nullptr, {name}}; };
    const auto names = [](const WorkEntry& entry) { return entry.route.names; };
    const std::vector<std::string> none;

    WorkList list(QStringLiteral("E:\\a\\") + kEnd + QStringLiteral("E:\\b\\") + kEnd);
    EXPECT_EQ(names(list.takeFront()), none);
    list.append(QStringLiteral("E:\\a\\x\\"), route("x"));
    EXPECT_EQ(names(list.takeFront()), none);
    list.append(QStringLiteral("E:\\b\\y\\"), route("y"));
    EXPECT_EQ(names(list.takeFront()), std::vector<std::string>{"x"});
    EXPECT_EQ(names(list.takeFront()), std::vector<std::string>{"y"});

    WorkList glued(QStringLiteral("E:\\a\\") + kEnd + QStringLiteral("E:\\b"));
    EXPECT_EQ(glued.takeFront().folder, "E:\\a\\");
    glued.append(QStringLiteral("E:\\a\\x\\"), route("x"));
    glued.append(QStringLiteral("E:\\a\\z\\"), route("z"));
    const WorkEntry runOn = glued.takeFront();
    EXPECT_EQ(runOn.folder, "E:\\bE:\\a\\x\\");
    EXPECT_EQ(names(runOn), none);
    EXPECT_EQ(names(glued.takeFront()), std::vector<std::string>{"z"});
    EXPECT_TRUE(glued.empty());
}

} // namespace
} // namespace qv::test
