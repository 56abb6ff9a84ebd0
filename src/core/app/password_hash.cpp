#include "app/password_hash.h"

#include <sodium.h>

namespace zam {

namespace {
    bool Ready()
    {
        static const bool ready = sodium_init() >= 0;
        return ready;
    }
}

std::optional<std::string> HashPassword(std::string_view password)
{
    if (!Ready())
        return std::nullopt;
    char out[crypto_pwhash_STRBYTES];
    // the interactive limits: a login or a signing waits a fraction of a second
    if (crypto_pwhash_str_alg(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
            crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13)
        != 0)
        return std::nullopt;
    return std::string(out);
}

bool VerifyPassword(std::string_view hash, std::string_view password)
{
    if (!Ready() || hash.size() >= crypto_pwhash_STRBYTES)
        return false;
    std::string stored(hash);
    return crypto_pwhash_str_verify(stored.c_str(), password.data(), password.size()) == 0;
}

}
