#include "base/sha256.h"

#include <gtest/gtest.h>

#include <string>

namespace zam {

// The test vectors of FIPS 180-4 (NIST "SHA-256 examples"): empty, one
// block, two blocks (the 56-byte message pushes the length into a second
// block), and a million "a" (many blocks).
TEST(Sha256, NistTestVectors)
{
    struct {
        std::string message;
        const char* digest;
    } cases[] = {
        { "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855" },
        { "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" },
        { "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1" },
        { std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0" },
    };
    // with the processor's SHA instructions (where it has them) and without
    for (bool instructions : { true, false }) {
        UseSha256Instructions(instructions);
        for (const auto& c : cases)
            EXPECT_EQ(Sha256Hex(c.message), c.digest) << c.message.size() << " bytes, " << instructions;
    }
    UseSha256Instructions(true);
}

// Every length from 0 to 200 bytes (each place of the padding, one to four
// blocks) gives the same digest both ways.
TEST(Sha256, InstructionsAndPortableCodeAgree)
{
    std::string message;
    for (int n = 0; n <= 200; ++n) {
        UseSha256Instructions(true);
        std::string fast = Sha256Hex(message);
        UseSha256Instructions(false);
        EXPECT_EQ(Sha256Hex(message), fast) << n << " bytes";
        message += static_cast<char>('a' + n * 7 % 26);
    }
    UseSha256Instructions(true);
}

}
