// SHA-256 through the one-shot EVP call: the low-level SHA256_* functions are deprecated in OpenSSL 3.
#include "backends/crypto/openssl_digest.h"

#include <openssl/evp.h>

#include <cstdio>
#include <cstdlib>

namespace hero_city {

std::string OpenSslDigest::sha256_hex(std::string_view data) {
    unsigned char bytes[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), bytes, &length, EVP_sha256(), nullptr) != 1 || length != 32) {
        // Only a broken crypto library gets here; a made-up digest would pass as a real one.
        std::fputs("hero-city: OpenSSL could not compute a SHA-256 digest\n", stderr);
        std::abort();
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex(2 * length, '0');
    for (unsigned int i = 0; i < length; ++i) {
        hex[2 * i] = kHex[bytes[i] >> 4];
        hex[2 * i + 1] = kHex[bytes[i] & 0x0f];
    }
    return hex;
}

}  // namespace hero_city
