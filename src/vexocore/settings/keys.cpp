#include "vexocore/settings/keys.h"

#include <charconv>

#include "libs/funcs/files.h"
#include "libs/funcs/key_value.h"
#include "libs/funcs/paths.h"
#include "vexocore/settings/folders.h"

namespace vexo::core {
namespace {

std::string ToHex(std::span<const uint8_t> bytes) {
  return fmt::format("{:02x}", fmt::join(bytes, ""));
}

bool FromHex(std::string_view digits, std::span<uint8_t> bytes) {
  if (digits.size() != 2 * bytes.size()) return false;
  for (const char* next = digits.data(); uint8_t & byte : bytes) {
    if (std::from_chars(next, next + 2, byte, 16).ptr != next + 2) return false;
    next += 2;
  }
  return true;
}

}  // namespace

Keys::Keys(std::string app_dir, Logs& logs) : app_dir_(std::move(app_dir)), logs_(logs) {}

Result<std::string> Keys::EncryptAes(std::string_view plain) {
  return Get().and_then([&](const Material& keys) { return vexo::EncryptAes(keys.aes, plain); });
}

Result<std::string> Keys::DecryptAes(std::string_view sealed) {
  if (sealed.empty()) return std::string();
  return Get().and_then([&](const Material& keys) { return vexo::DecryptAes(keys.aes, sealed); });
}

Result<Folding> Keys::GetFolding() {
  return Get().map([](const Material& keys) { return Folding(keys.folding); });
}

Result<Keys::Material> Keys::Get() {
  const std::lock_guard lock(mutex_);
  if (material_) return *material_;

  const std::string path = JoinToSlash(GetSettingsPath(app_dir_), "vexo.key");
  Result<Material> keys = IsMissing(path) ? Create(path) : Load(path);
  if (keys) {
    material_ = *keys;
  } else if (keys.error() != logged_failure_) {
    logged_failure_ = keys.error();
    logs_.WriteLog("key file error:", keys.error());
  }
  return keys;
}

Result<Keys::Material> Keys::Load(const std::string& path) {
  const Result<std::string> text = ReadFile(path);
  if (!text) return Fail(text);

  Material keys;
  bool has_aes = false;
  bool has_folding = false;
  for (const KeyValue& entry : ParseKeyValues(*text)) {
    if (entry.key == "aeskey") has_aes = FromHex(Trim(entry.value), keys.aes);
    if (entry.key == "foldingkey") has_folding = FromHex(Trim(entry.value), keys.folding);
  }
  if (!has_aes || !has_folding) return Fail("{} is damaged", path);
  return keys;
}

Result<Keys::Material> Keys::Create(const std::string& path) {
  Material keys;
  if (auto drawn = FillRandom(keys.aes); !drawn) return Fail(drawn);
  if (auto drawn = FillRandom(keys.folding); !drawn) return Fail(drawn);

  KeyValueWriter file;
  file.Add("aeskey", ToHex(keys.aes));
  file.Add("foldingkey", ToHex(keys.folding));
  if (auto saved = SaveFile(path, file.Text(), Access::kOwnerOnly); !saved) return Fail(saved);
  return keys;
}

}  // namespace vexo::core
