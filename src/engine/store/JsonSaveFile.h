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
    /// The game stores a few numbers; a file larger than this is not one it wrote.
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    /// Loads the file at path when there is one. An unreadable file (or one larger than
    /// kMaxFileBytes) is kept aside under a new name, one error line is logged, and the save file
    /// counts as missing. Throws StoreAccessError, leaving the file as it is, for a file that its
    /// permissions keep from being read, that is not a regular file (a link, a FIFO), or that is
    /// unreadable and cannot be moved aside.
    JsonSaveFile(std::filesystem::path path, Log& log);

    bool keyExists(std::string_view key) const override;
    std::optional<SaveValue> load(std::string_view key) const override;
    /// A key or string that is not valid UTF-8, or a value that would make the file larger than
    /// kMaxFileBytes, is refused with an error line. A failed write is logged once until a write
    /// succeeds again, and tried again by retryFailedWrite.
    void save(std::string_view key, const SaveValue& value) override;
    void remove(std::string_view key) override;
    bool fileExists() const override;
    void deleteFile() override;
    std::vector<SaveEntry> entries() const override;

    /// Writes the values again when the last write failed (a full disk): the game calls it every
    /// frame, as it commits the preferences, so a save made once at start is not lost.
    void retryFailedWrite();

  private:
    void loadFile();
    void writeFile(const std::string& text);

    std::filesystem::path _path;
    Log& _log;
    SaveMap _values;
    bool _writeFailing = false;  // the last write failed and was reported
};

}  // namespace engine
