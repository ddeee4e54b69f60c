#include "libs/funcs/cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <numeric>

#include "libs/funcs/base64.h"

namespace vexo {
namespace {

constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

// Part of the file format: stored values depend on them.
constexpr uint8_t kScheduleStart = 113;
constexpr uint8_t kKeystreamStart = 57;
constexpr int kDiscardedSteps = 1024;

enum class Direction { kOpen = 0, kSeal = 1 };

/// Seals or opens, in place, a message laid out as nonce, text and tag.
bool RunGcm(const AesKey& key, Direction direction, std::string& message) {
  auto* nonce = reinterpret_cast<uint8_t*>(message.data());
  uint8_t* text = nonce + kNonceSize;
  const int text_size = static_cast<int>(message.size()) - kNonceSize - kTagSize;
  uint8_t* tag = text + text_size;
  const bool seal = direction == Direction::kSeal;
  if (seal && !FillRandom({nonce, kNonceSize})) return false;

  const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> owner(EVP_CIPHER_CTX_new(),
                                                                         EVP_CIPHER_CTX_free);
  EVP_CIPHER_CTX* gcm = owner.get();
  int written = 0;
  return gcm && EVP_CipherInit_ex(gcm, EVP_aes_256_gcm(), nullptr, key.data(), nonce, seal) == 1 &&
         EVP_CipherUpdate(gcm, text, &written, text, text_size) == 1 &&
         (seal || EVP_CIPHER_CTX_ctrl(gcm, EVP_CTRL_GCM_SET_TAG, kTagSize, tag) == 1) &&
         EVP_CipherFinal_ex(gcm, tag, &written) == 1 &&
         (!seal || EVP_CIPHER_CTX_ctrl(gcm, EVP_CTRL_GCM_GET_TAG, kTagSize, tag) == 1);
}

}  // namespace

Result<> FillRandom(std::span<uint8_t> bytes) {
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    return Fail("cipher: the random source failed");
  }
  return {};
}

Result<std::string> EncryptAes(const AesKey& key, std::string_view plain) {
  std::string message = std::string(kNonceSize, 0).append(plain).append(kTagSize, 0);
  if (!RunGcm(key, Direction::kSeal, message)) return Fail("cipher: encryption failed");
  return EncodeBase64(message, Base64::kUrlSafe);
}

Result<std::string> DecryptAes(const AesKey& key, std::string_view sealed) {
  if (sealed.empty()) return std::string();
  std::string message = DecodeBase64(sealed, Base64::kUrlSafe);
  if (message.size() < kNonceSize + kTagSize) return Fail("cipher: message too short");
  if (!RunGcm(key, Direction::kOpen, message)) return Fail("cipher: message authentication failed");
  return message.substr(kNonceSize, message.size() - kNonceSize - kTagSize);
}

Folding::Folding(const Key& key) : word_(key) {
  std::iota(state_.begin(), state_.end(), 0);
  uint8_t i = 0;
  uint8_t j = kScheduleStart;
  for (size_t step = 0; step < state_.size(); ++step) {
    ++i;
    j += state_[i] + word_[i % word_.size()];
    std::swap(state_[i], state_[j]);
  }
}

std::string Folding::Write(std::string_view plain) const {
  return EncodeBase64(Process(std::string(plain)), Base64::kUrlSafe);
}

std::string Folding::Read(std::string_view folded) const {
  return Process(DecodeBase64(folded, Base64::kUrlSafe));
}

std::string Folding::Process(std::string bytes) const {
  auto next_byte = [state = state_, i = uint8_t{0}, j = kKeystreamStart]() mutable {
    j += state[++i];
    std::swap(state[i], state[j]);
    return state[static_cast<uint8_t>(state[i] + state[j])];
  };
  for (int step = 0; step < kDiscardedSteps; ++step) next_byte();
  for (size_t k = 0; k < bytes.size(); ++k) {
    bytes[k] = static_cast<char>(bytes[k] ^ next_byte() ^ word_[k % word_.size()]);
  }
  return bytes;
}

}  // namespace vexo
