// One holder at a time for a data folder: a second one is refused with the first one's process
// id, the lock ends with its holder, even one that was killed, and no file can be deleted or
// replaced to get round it.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

#include "StoreTestSupport.h"
#include "engine/store/FolderLock.h"
#include "engine/store/StoreAccess.h"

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

TEST(FolderLock, StillRefusesASecondHolderOnceTheLockFileIsDeletedOrReplaced) {
    TestFolder folder;
    FolderLock first(folder.path());
    const fs::path file = folder / FolderLock::kFileName;
    fs::remove(file);
    EXPECT_NE(refusal(folder.path()), "") << "deleted";
    writeBytes(file, "12345\n");
    EXPECT_NE(refusal(folder.path()).find("process 12345"), std::string::npos) << "replaced";
}

TEST(FolderLock, RefusesToRunUnlockedWhereTheFolderCannotBeLocked) {
    TestFolder folder;
    writeBytes(folder / "data", "a file where the folder should be");
    try {
        FolderLock lock(folder / "data");
        ADD_FAILURE() << "locked a file as a folder";
    } catch (const engine::StoreAccessError& e) {
        EXPECT_NE(
            std::string(e.what()).find("cannot lock the data folder " + (folder / "data").string()),
            std::string::npos)
            << e.what();
    }
}

// Written through, a link would overwrite its target (a file outside the folder) and a FIFO
// would block the game; each is refused in one line and left as it is.
TEST(FolderLock, NeverWritesThroughALinkOrIntoAFifoInPlaceOfTheLockFile) {
    TestFolder folder, elsewhere;
    const fs::path target = elsewhere / "passwd";
    writeBytes(target, "root:x:0:0\n");
    const fs::path file = folder / FolderLock::kFileName;
    fs::create_symlink(target, file);
    EXPECT_THROW(FolderLock{folder.path()}, engine::StoreAccessError);
    EXPECT_EQ(readBytes(target), "root:x:0:0\n");
    EXPECT_TRUE(fs::is_symlink(file));

    fs::remove(file);
    fs::create_hard_link(target, file);
    EXPECT_THROW(FolderLock{folder.path()}, engine::StoreAccessError);
    EXPECT_EQ(readBytes(target), "root:x:0:0\n");

    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    EXPECT_EQ(inChildProcess(
                  [&] {
                      try {
                          FolderLock lock(folder.path());
                      } catch (const engine::StoreAccessError& e) {
                          return std::string(e.what()).find("not a regular file") !=
                                         std::string::npos
                                     ? 0
                                     : 2;
                      }
                      return 1;
                  },
                  10),
              0);
}

}  // namespace
