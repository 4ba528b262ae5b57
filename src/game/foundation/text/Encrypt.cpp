/*
 * Turns text into Base64, either directly or after AES-CBC encryption, and back again. The two
 * encrypting pairs share Crypt, which runs in either direction; they differ in where the key and
 * IV come from and in whether the text is first converted to UTF-16LE. Bad Base64 makes the
 * decrypting halves of those pairs throw, while Decrypt returns an empty string for it.
 */
#include "game/foundation/text/Encrypt.h"

#include <openssl/evp.h>

#include <memory>
#include <stdexcept>

#include "base/Text.h"
#include "engine/content/Content.h"

namespace md {
namespace {

// Both directions must use the same count: changing it yields another key and IV, and text made
// earlier by Encrypt2 can no longer be read.
constexpr int Pbkdf2Rounds = 1000;

struct CipherContext {
    // The deleter frees the context on the throwing paths of Crypt as well.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context{EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free};
};

const EVP_CIPHER* CbcFor(size_t keyBytes) {
    switch (keyBytes) {
    case 16: return EVP_aes_128_cbc();
    case 24: return EVP_aes_192_cbc();
    case 32: return EVP_aes_256_cbc();
    default: throw std::runtime_error("the key must be 16, 24 or 32 bytes");
    }
}

// iv must hold 16 bytes, the AES block size, since OpenSSL takes the pointer without a length.
std::string Crypt(bool encrypt, std::string_view input, std::string_view key, std::string_view iv) {
    CipherContext cipher;
    auto bytes = [](std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); };
    if (EVP_CipherInit_ex(cipher.context.get(), CbcFor(key.size()), nullptr, bytes(key), bytes(iv), encrypt ? 1 : 0) !=
        1)
        throw std::runtime_error("cipher set-up failed");
    // Padding adds 1 to 16 bytes, so 32 spare bytes are enough. When 20 bytes are encrypted, out
    // starts at 52, Update writes 16, Final writes 16, and resize cuts it to 32.
    std::string out(input.size() + 32, '\0');
    int written = 0, tail = 0;
    auto* outBytes = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(cipher.context.get(), outBytes, &written, bytes(input), static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(cipher.context.get(), outBytes + written, &tail) != 1)
        throw std::runtime_error("damaged cipher text");
    out.resize(static_cast<size_t>(written) + static_cast<size_t>(tail));
    return out;
}

std::string DecodeOrThrow(std::string_view base64) {
    auto bytes = Base64Decode(base64);
    if (!bytes) throw std::runtime_error("cipher text is not Base64");
    return *bytes;
}

/// 32 bytes of key, then 16 of IV, from the password and salt settings.
std::string DerivedKeyAndIv() {
    const Content& content = App::Current().Get<Content>();
    auto password = content.Setting<std::string>("encrypt.password", "");
    auto salt = content.Setting<std::string>("encrypt.salt", "");
    if (password.empty() || salt.empty()) throw std::runtime_error("encrypt.password and encrypt.salt are not set");
    std::string derived(48, '\0');
    PKCS5_PBKDF2_HMAC_SHA1(password.data(), static_cast<int>(password.size()),
                           reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                           Pbkdf2Rounds, static_cast<int>(derived.size()),
                           reinterpret_cast<unsigned char*>(derived.data()));
    return derived;
}

}  // namespace

std::string Encrypt::Enrypt(std::string_view text) {
    std::string ascii;
    // Decoding first makes a multi-byte character a single '?': "né" becomes "n?" and then "bj8=".
    for (char32_t c : DecodeUtf8(text)) ascii += c < 0x80 ? static_cast<char>(c) : '?';
    return Base64Encode(ascii);
}

std::string Encrypt::Decrypt(std::string_view base64) {
    auto bytes = Base64Decode(base64);
    if (!bytes) return "";
    std::string ascii;
    // The cast matters where char is signed: a byte such as 0xC3 would be negative and pass the
    // test.
    for (char c : *bytes) ascii += static_cast<unsigned char>(c) < 0x80 ? c : '?';
    return ascii;
}

std::string Encrypt::EncryptWithKey(std::string_view plainText, std::string_view key) {
    return Base64Encode(Crypt(true, plainText, key, std::string(16, '\0')));
}

std::string Encrypt::DecryptWithKey(std::string_view cipherText, std::string_view key) {
    return Crypt(false, DecodeOrThrow(cipherText), key, std::string(16, '\0'));
}

std::string Encrypt::Encrypt2(std::string_view text) {
    std::string derived = DerivedKeyAndIv();
    // all only views derived, which must therefore live until Crypt returns.
    std::string_view all(derived);
    return Base64Encode(Crypt(true, Utf8ToUtf16Le(text), all.substr(0, 32), all.substr(32, 16)));
}

std::string Encrypt::Decrypt2(std::string_view cipherText) {
    std::string restored(cipherText);
    // Base64 has no blanks of its own, so this leaves intact input unchanged.
    std::replace(restored.begin(), restored.end(), ' ', '+');
    std::string derived = DerivedKeyAndIv();
    std::string_view all(derived);
    return Utf16LeToUtf8(Crypt(false, DecodeOrThrow(restored), all.substr(0, 32), all.substr(32, 16)));
}

}  // namespace md
