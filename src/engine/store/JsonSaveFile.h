#pragma once
// The save file as one JSON file (format in SaveFormat.h), loaded once and rewritten atomically
// on every change.

#include <filesystem>

#include "engine/store/SaveFormat.h"
#include "platform/Log.h"
#include "platform/SaveFile.h"

namespace engine {

class JsonSaveFile final : public SaveFile {
public:
    /// Loads the file at path when there is one. An unreadable file is kept aside under a new
    /// name, one error line is logged, and the save file counts as missing. A file that its
    /// permissions keep from being read throws StoreAccessError and stays where it is.
    JsonSaveFile(std::filesystem::path path, Log& log);

    bool keyExists(std::string_view key) const override;
    std::optional<SaveValue> load(std::string_view key) const override;
    /// A key or string that is not valid UTF-8 is refused with an error line. A failed write is
    /// logged once until a write succeeds again.
    void save(std::string_view key, const SaveValue& value) override;
    void remove(std::string_view key) override;
    bool fileExists() const override;
    void deleteFile() override;
    std::vector<SaveEntry> entries() const override;

private:
    void loadFile();
    void writeFile(const std::string& text);

    std::filesystem::path _path;
    Log& _log;
    SaveMap _values;
    bool _leaveFileAlone = false;  // the file is unreadable and could not be moved aside
    bool _writeFailing = false;    // the last write failed and was reported
};

}  // namespace engine
