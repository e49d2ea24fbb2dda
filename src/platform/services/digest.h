// SHA-256 digests for tamper-evident files.
#pragma once
#include <string>
#include <string_view>

namespace hero_city {

class Digest {
public:
    virtual ~Digest() = default;
    /// SHA-256 of all the bytes of `data`, as 64 lower-case hexadecimal characters.
    virtual std::string sha256_hex(std::string_view data) = 0;
};

}  // namespace hero_city
