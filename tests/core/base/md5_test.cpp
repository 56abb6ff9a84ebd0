#include "base/md5.h"

#include <gtest/gtest.h>

#include <string>

namespace zam {

// The test suite of RFC 1321 (appendix A.5), with the 56-byte message that
// pushes the length into a second block and a million "a" (many blocks; the
// digest as md5sum gives it).
TEST(Md5, Rfc1321TestSuite)
{
    struct {
        std::string message;
        const char* digest;
    } cases[] = {
        { "", "d41d8cd98f00b204e9800998ecf8427e" },
        { "a", "0cc175b9c0f1b6a831c399e269772661" },
        { "abc", "900150983cd24fb0d6963f7d28e17f72" },
        { "message digest", "f96b697d7cb7938d525a2f31aaf161d0" },
        { "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b" },
        { "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
            "d174ab98d277d9f5a5611c2c9f419d9f" },
        { "12345678901234567890123456789012345678901234567890123456789012345678901234567890",
            "57edf4a22be3c955ac49da2e2107b67a" },
        { "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "8215ef0796a20bcaaae116d3876c664a" },
        { std::string(1000000, 'a'), "7707d6ae4e027c70eea2a935c2296f21" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Md5Hex(c.message), c.digest) << c.message.size() << " bytes";
}

}
