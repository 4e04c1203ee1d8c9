#pragma once
// Typed load and save by key over the save file, and a way to wipe it.

#include <string_view>
#include <type_traits>

#include "platform/SaveFile.h"

namespace Tessel::SaveSystem {

class DataManager {
  public:
    DataManager() = delete;

    /// Stores saveData under saveName, replacing any previous value; the file is rewritten at once.
    template <class T>
    static void SaveData(engine::SaveFile& file, std::string_view saveName, const T& saveData) {
        file.save(saveName, engine::SaveValue(saveData));
    }

    /// The stored value, or T's default (0, false, empty) when the key is missing or holds another
    /// type. The file is not touched.
    template <class T>
    static T LoadData(const engine::SaveFile& file, std::string_view loadName) {
        auto stored = file.load(loadName);
        if (!stored) return T{};
        if (const T* value = std::get_if<T>(&*stored)) return *value;
        return T{};
    }

    /// Deletes the save file when it exists.
    static void ResetAllSaveData(engine::SaveFile& file) {
        if (file.fileExists()) file.deleteFile();
    }
};

}  // namespace Tessel::SaveSystem
