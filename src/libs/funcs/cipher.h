#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/result.h"

// The two ciphers that keep credentials out of plain sight. Both write URL-safe base64.
namespace vexo {

/// Fills `bytes` from the cryptographic random source.
Result<> FillRandom(std::span<uint8_t> bytes);

using AesKey = std::array<uint8_t, 32>;

/// AES-256-GCM under a fresh nonce, for the fields of the job files.
Result<std::string> EncryptAes(const AesKey& key, std::string_view plain);

/// Fails for a wrong key or a damaged value. An empty text is an empty secret.
Result<std::string> DecryptAes(const AesKey& key, std::string_view sealed);

/// The stream cipher of the settings file. It has no check: a wrong key deciphers to other text.
class Folding {
 public:
  using Key = std::array<uint8_t, 64>;

  explicit Folding(const Key& key);

  std::string Write(std::string_view plain) const;
  std::string Read(std::string_view folded) const;

 private:
  std::string Process(std::string bytes) const;

  Key word_;
  std::array<uint8_t, 256> state_;
};

}  // namespace vexo
