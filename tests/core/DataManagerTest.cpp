// Typed save-file access through DataManager.

#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "core/StoredKeys.h"
#include "support/TestWorld.h"

using Tessel::SaveSystem::DataManager;

TEST(DataManager, LoadsWhatWasSavedAndTheDefaultForAMissingKeyWithoutCreatingIt) {
    testing_support::MemorySaveFile file;
    // The type argument decides the default, here 0. Loading must not write it back, or a mere
    // look at the streak would create a save file.
    EXPECT_EQ(DataManager::LoadData<int>(file, keys::DailyStreak), 0);
    EXPECT_FALSE(file.keyExists(keys::DailyStreak));
    EXPECT_FALSE(file.fileExists());

    DataManager::SaveData(file, keys::DailyStreak, 4);
    DataManager::SaveData(file, keys::DailyStreak, 5);
    EXPECT_EQ(DataManager::LoadData<int>(file, keys::DailyStreak), 5);
    // The stored int 5 is not converted to 5.0, so a key has to be loaded with the type it was
    // saved with.
    EXPECT_EQ(DataManager::LoadData<float>(file, keys::DailyStreak), 0.0f)
        << "another type reads as the default";
}

TEST(DataManager, ResetDeletesTheFileAndDoesNothingWithoutOne) {
    testing_support::MemorySaveFile file;
    // Resetting before anything was saved must not create a file either.
    DataManager::ResetAllSaveData(file);
    EXPECT_FALSE(file.fileExists());
    DataManager::SaveData(file, keys::NextRewardDay, 23);
    DataManager::ResetAllSaveData(file);
    EXPECT_FALSE(file.fileExists());
    EXPECT_EQ(DataManager::LoadData<int>(file, keys::NextRewardDay), 0);
}
