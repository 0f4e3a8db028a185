#pragma once
// A data folder and a settings store of their own for save tests, bound in a container as the
// stores resolve them.
#include <string>
#include <vector>

#include "engine/core/Container.h"
#include "engine/io/Files.h"
#include "engine/io/SettingsStore.h"
#include "framework/saves/RotatingSaveFile.h"
#include "support/TestRuntime.h"

namespace testing_support {

struct SaveFolder {
  TempFolder dir;
  std::string path;
  engine::SettingsStore settings;
  engine::Container container;

  /// `withVersion`: the data version is already current (a later start); else a first start.
  /// The stores keep their files beside the settings store they start with: in this folder (or
  /// in `at`, a folder of a file layer in memory that a later start opens again), on `files`
  /// (Put, Bytes and Exists look at the disk itself).
  explicit SaveFolder(bool withVersion = true, engine::FileSystem& files = engine::FileSystem::Real(),
                      const std::string& at = {})
      : path(at.empty() ? dir.path : at), settings(path + "/settings.json", files) {
    container.Bind(settings);
    if (withVersion) zonehold::WriteDataVersion(settings);
  }

  std::string File(const std::string& name) const { return path + "/" + name; }
  bool Exists(const std::string& name) const { return engine::Files::Exists(File(name)); }
  void Put(const std::string& name, const std::vector<uint8_t>& bytes) const {
    engine::Files::WriteDurable(File(name), bytes.data(), bytes.size());
  }
  std::vector<uint8_t> Bytes(const std::string& name) const {
    return engine::Files::ReadAll(File(name)).value_or(std::vector<uint8_t>{});
  }
};

}  // namespace testing_support
