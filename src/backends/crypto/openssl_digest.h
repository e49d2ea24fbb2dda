// SHA-256 digests through OpenSSL's EVP interface.
#pragma once
#include <string>
#include <string_view>

#include "platform/services/digest.h"

namespace hero_city {

/// Stateless; one-shot digests, so one instance may serve every caller.
class OpenSslDigest final : public Digest {
public:
    std::string sha256_hex(std::string_view data) override;
};

}  // namespace hero_city
