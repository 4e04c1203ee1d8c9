#pragma once
// The desktop's file service: data files are read from one folder.

#include <filesystem>

#include "platform/FileService.h"

namespace engine {

class DataFolder final : public FileService {
  public:
    /// No file of the game's data comes near this; a larger one is refused rather than read.
    static constexpr std::size_t kMaxFileBytes = 64 * 1024 * 1024;

    explicit DataFolder(std::filesystem::path root) : _root(std::move(root)) {}

    std::optional<std::string> read(std::string_view name, std::string& error) const override;
    const std::filesystem::path& root() const { return _root; }

  private:
    std::filesystem::path _root;
};

}  // namespace engine
