// One holder at a time for a data folder: a second one is refused with the first one's process
// id, and the lock ends with its holder, even one that was killed.

#include <gtest/gtest.h>

#include <optional>

#include "StoreTestSupport.h"
#include "engine/store/FolderLock.h"

namespace {

using engine::FolderInUse;
using engine::FolderLock;
using namespace store_test;

std::string refusal(const fs::path& folder) {
    try {
        FolderLock second(folder);
    } catch (const FolderInUse& e) {
        return e.what();
    }
    return "";
}

TEST(FolderLock, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
    TestFolder folder;
    std::optional<FolderLock> first(std::in_place, folder.path());
    EXPECT_TRUE(first->held());
    const std::string why = refusal(folder.path());
    EXPECT_NE(why.find(folder.path().string()), std::string::npos) << why;
    EXPECT_NE(why.find("process " + std::to_string(::getpid())), std::string::npos) << why;

    first.reset();
    EXPECT_EQ(refusal(folder.path()), "");
}

TEST(FolderLock, EndsWithAHolderThatWasKilled) {
    TestFolder folder;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        FolderLock lock(folder.path());
        ::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_NE(refusal(folder.path()).find("process " + std::to_string(child)), std::string::npos);

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    EXPECT_EQ(refusal(folder.path()), "");
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(FolderLock, IsNotHeldButDoesNotRefuseWhereNoLockFileCanBeMade) {
    TestFolder folder;
    writeBytes(folder / "data", "a file where the folder should be");
    FolderLock lock(folder / "data");
    EXPECT_FALSE(lock.held());
    EXPECT_NE(lock.problem().find("data"), std::string::npos) << lock.problem();
}

}  // namespace
