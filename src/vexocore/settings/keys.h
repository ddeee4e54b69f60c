#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "libs/funcs/cipher.h"
#include "vexocore/settings/logs.h"

namespace vexo::core {

/// This installation's cipher keys, in "vexo.key" in the settings folder. They are drawn at first
/// need. A key file that exists but cannot be used is logged and never replaced, since every
/// stored credential depends on it. For any thread.
class Keys {
 public:
  Keys(std::string app_dir, Logs& logs);

  /// The cipher of the job files. An empty `sealed` is an empty secret.
  Result<std::string> EncryptAes(std::string_view plain);
  Result<std::string> DecryptAes(std::string_view sealed);

  /// The cipher of the settings file.
  Result<Folding> GetFolding();

 private:
  struct Material {
    AesKey aes;
    Folding::Key folding;
  };

  Result<Material> Get();
  static Result<Material> Load(const std::string& path);
  static Result<Material> Create(const std::string& path);

  const std::string app_dir_;
  Logs& logs_;
  std::mutex mutex_;
  std::optional<Material> material_;
  std::string logged_failure_;
};

}  // namespace vexo::core
