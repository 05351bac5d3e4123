// SPDX-License-Identifier: MIT
// The start directory of the file dialogs for a remembered directory whose name Qt cannot
// hold (not valid UTF-8): the nearest directory above it whose whole name it can.
#include <gtest/gtest.h>

#include <string>

#include <QString>

#include "qt_backend.h"

namespace {

TEST(FileNames, ADirectoryQtCannotNameOpensAtItsNearestRepresentableParent) {
    const struct {
        std::string remembered, opensAt;
    } cases[] = {
        {"/tmp/a/", "/tmp/a/"},
        {"/tmp/Gr\xc3\xbc\xc3\x9f"
         "e \xd0\xb6/",
         "/tmp/Gr\xc3\xbc\xc3\x9f"
         "e \xd0\xb6/"},                               // valid UTF-8 is kept as it is
        {"/tmp/\xef\xbf\xbd/", "/tmp/\xef\xbf\xbd/"},  // a valid name that holds U+FFFD itself
        {"/tmp/a/bad\xff/", "/tmp/a/"},
        {"/tmp/a/bad\xff", "/tmp/a/"},
        {"/tmp/a/bad\xff/deeper/", "/tmp/a/"},  // a good name below a bad one
        {"/tmp/a/bad\xff/deeper\xfe/", "/tmp/a/"},
        {"/tmp/a/cut\xc3/", "/tmp/a/"},         // a sequence cut short
        {"/tmp/over\xc0\xaf/", "/tmp/"},        // an overlong '/'
        {"/tmp/half\xed\xa0\x80/x/", "/tmp/"},  // half of a surrogate pair
        {"/bad\xff/", "/"},
        {"/bad\xff/x/y/", "/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathFromQt(DeepestRepresentableDirectory(c.remembered)), c.opensAt) << c.remembered;
}

}  // namespace
