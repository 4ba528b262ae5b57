// A self-signed certificate for tests that speak TLS on loopback.
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace md {

/// A self-signed certificate for the given subject names ("IP:127.0.0.1,DNS:localhost"), and
/// its key, written as PEM files.
struct Certificate {
    // Paths of the two PEM files, not their text: stem "server" in folder "/tmp/a" gives
    // "/tmp/a/server.crt" and "/tmp/a/server.key".
    std::string certificate, privateKey;

    Certificate(const std::filesystem::path& folder, const std::string& names, const std::string& stem) {
        certificate = (folder / (stem + ".crt")).string();
        privateKey = (folder / (stem + ".key")).string();
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* x509 = X509_new();
        // The field counts from zero, so 2 means X.509 v3, the version that allows the extensions
        // added below.
        X509_set_version(x509, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x509), 1);
        // Valid from a minute ago until an hour ahead, 61 minutes in all, so a slightly slow clock
        // still accepts it.
        X509_gmtime_adj(X509_getm_notBefore(x509), -60);
        X509_gmtime_adj(X509_getm_notAfter(x509), 3600);
        X509_set_pubkey(x509, key);
        X509_NAME* name = X509_get_subject_name(x509);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("test"), -1, -1, 0);
        // Issuer equals subject, which makes it self-issued; name belongs to x509 and is not freed
        // separately.
        X509_set_issuer_name(x509, name);
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, x509, x509, nullptr, nullptr, 0);
        X509_EXTENSION* altNames = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, names.c_str());
        // x509 stores its own copy, so the extension is freed here; -1 appends it.
        X509_add_ext(x509, altNames, -1);
        X509_EXTENSION_free(altNames);
        X509_EXTENSION* basic = X509V3_EXT_conf_nid(nullptr, &context, NID_basic_constraints, "critical,CA:TRUE");
        X509_add_ext(x509, basic, -1);
        X509_EXTENSION_free(basic);
        // Signing comes last because the signature covers the names, dates, key and extensions set
        // above.
        X509_sign(x509, key, EVP_sha256());
        FILE* file = std::fopen(certificate.c_str(), "w");
        PEM_write_X509(file, x509);
        std::fclose(file);
        file = std::fopen(privateKey.c_str(), "w");
        // With no cipher given, the key is written unencrypted and loads without a passphrase.
        PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(file);
        X509_free(x509);
        EVP_PKEY_free(key);
    }
};

}  // namespace md
