// Passwords and tokens as the server keeps them: a password only as its Argon2id hash, a token
// only as a BLAKE2b digest, so that a copy of the database lets nobody sign in.
#pragma once

#include <string>

namespace md {

/// How hard a password hash is to compute. Interactive suits a server; Minimal is for tests.
enum class PasswordCost { Interactive, Minimal };

class Secrets {
public:
    /// The Argon2id hash of a password, with its salt and parameters, as one text.
    static std::string HashPassword(const std::string& password, PasswordCost cost);
    /// Whether the password is the one the hash was made from.
    static bool VerifyPassword(const std::string& hash, const std::string& password);
    /// 32 random bytes in hex.
    static std::string NewToken();
    /// The digest under which a token is stored and looked up, in hex.
    static std::string Digest(const std::string& token);
};

}  // namespace md
