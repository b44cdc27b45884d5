#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

/// What the save files need of the file system. Every failure throws `DataError`. Tests put a failing one in its
/// place to play a full disk or a folder that cannot be written. Any thread may use it.
class SaveFiles {
 public:
  virtual ~SaveFiles() = default;

  /// The files directly in `folder` whose names begin with `prefix` and end with `suffix`; none when the folder is
  /// missing.
  virtual std::vector<std::filesystem::path> List(const std::filesystem::path& folder, std::string_view prefix,
                                                  std::string_view suffix) const;
  /// Unix seconds.
  virtual double LastWriteTime(const std::filesystem::path& file) const;
  virtual bool Exists(const std::filesystem::path& file) const;
  virtual std::string Read(const std::filesystem::path& file) const;
  /// A new file, whole and on the disk before it takes its name, so that a crash or a full disk leaves no part of
  /// one behind under that name.
  virtual void Write(const std::filesystem::path& file, std::string_view bytes);
  /// Fails when `to` exists.
  virtual void Copy(const std::filesystem::path& from, const std::filesystem::path& to);
  /// Fails when `to` exists.
  virtual void Move(const std::filesystem::path& from, const std::filesystem::path& to);
  virtual void Delete(const std::filesystem::path& file);
  /// Dates the file, in unix seconds.
  virtual void SetLastWriteTime(const std::filesystem::path& file, double unixSeconds);
  virtual void CreateDirectory(const std::filesystem::path& folder);
};
