#pragma once
// The desktop's file service: data files are read from one folder.

#include <filesystem>

#include "platform/FileService.h"

namespace engine {

class DataFolder final : public FileService {
  public:
    explicit DataFolder(std::filesystem::path root) : _root(std::move(root)) {}

    std::optional<std::string> read(std::string_view name, std::string& error) const override;
    const std::filesystem::path& root() const { return _root; }

  private:
    std::filesystem::path _root;
};

}  // namespace engine
