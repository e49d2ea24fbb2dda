// SHA-256 digests against the published FIPS 180-2 test vectors.
#include "backends/crypto/openssl_digest.h"

#include <gtest/gtest.h>

#include <string>

namespace hero_city {
namespace {

// One message with its expected digest as 64 lower-case hex digits; `why` only names the row in a
// failure.
struct DigestCase {
    const char* input;
    const char* expected;
    const char* why;
};

TEST(OpenSslDigest, MatchesStandardVectorsInLowerCaseHex) {
    // Padding adds a 0x80 byte and an 8-byte length: "abc" still fits one 64-byte block, while the
    // 56-character message needs 65 bytes and so a second block.
    const DigestCase cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", "empty input"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", "one block"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1", "two blocks"},
    };
    // One object hashes all three messages, so anything left over from one would spoil the next.
    OpenSslDigest digest;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(digest.sha256_hex(c.input), c.expected);
    }
}

TEST(OpenSslDigest, DigestsBytesAfterAZeroByte) {
    OpenSslDigest digest;
    // The explicit length 3 keeps the bytes after the zero; built from the bare literal, the
    // string would stop at "a" and both digests would be equal.
    EXPECT_NE(digest.sha256_hex(std::string("a\0b", 3)), digest.sha256_hex("a"));
}

}  // namespace
}  // namespace hero_city
