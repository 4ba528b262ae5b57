/*
 * Wraps libsodium for password hashes, random tokens and token digests. Each public method calls
 * Start first, so callers need no set-up of their own.
 */
#include "server/accounts/Secrets.h"

#include <sodium.h>

#include <stdexcept>

namespace md {

namespace {

void Start() {
    // sodium_init returns 1 when it has already run, so only a negative result is a failure and
    // repeated calls do no harm.
    if (sodium_init() < 0) throw std::runtime_error("libsodium did not start");
}

std::string Hex(const unsigned char* bytes, size_t size) {
    // sodium_bin2hex also writes a closing NUL: 32 bytes need 65 characters, and pop_back leaves
    // the 64 digits.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

}  // namespace

// A fresh salt goes into each hash, so hashing one password twice gives two texts; compare only
// through VerifyPassword.
std::string Secrets::HashPassword(const std::string& password, PasswordCost cost) {
    Start();
    bool minimal = cost == PasswordCost::Minimal;
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str_alg(hash, password.data(), password.size(),
                              minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE,
                              crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw std::runtime_error("out of memory for a password hash");
    return hash;
}

bool Secrets::VerifyPassword(const std::string& hash, const std::string& password) {
    Start();
    return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string Secrets::NewToken() {
    Start();
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    return Hex(bytes, sizeof bytes);
}

std::string Secrets::Digest(const std::string& token) {
    Start();
    unsigned char digest[32];
    // No key and no salt: the same token must give the same digest to be found again.
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                       nullptr, 0);
    return Hex(digest, sizeof digest);
}

}  // namespace md
