// Text encodings: the Base64 wrapping of ASCII text that the preference store writes its key
// names in, and two AES forms (one with a caller's key, one with a key derived from the
// password and salt settings). Base64 is an encoding, not protection.
#pragma once

#include <string>
#include <string_view>

namespace md {

class Encrypt {
public:
    /// Base64 (with padding) of the text's ASCII bytes; other characters become '?'.
    static std::string Enrypt(std::string_view text);
    /// The ASCII text of Base64; empty when the input is not Base64.
    static std::string Decrypt(std::string_view base64);

    /// AES-CBC with PKCS#7 padding, a zero IV and the UTF-8 bytes of key (16, 24 or 32 bytes);
    /// Base64 of the cipher bytes. Throws std::runtime_error on a wrong key length.
    static std::string EncryptWithKey(std::string_view plainText, std::string_view key);
    /// The reverse; throws on damaged cipher text or bad padding.
    static std::string DecryptWithKey(std::string_view cipherText, std::string_view key);

    /// AES-CBC over the text's UTF-16LE bytes, key and IV from PBKDF2-HMAC-SHA1 (1000 rounds)
    /// over the settings `encrypt.password` and `encrypt.salt`. Throws when they are unset.
    static std::string Encrypt2(std::string_view text);
    /// The reverse; blanks are read as '+', as Base64 that went through form decoding has them.
    static std::string Decrypt2(std::string_view cipherText);
};

namespace Corvix::Internal {
using Encrypt = md::Encrypt;
}

}  // namespace md
