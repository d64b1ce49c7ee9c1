/*
 * Checks which arguments reach xdg-email and xdg-open when a file is mailed or an address opened,
 * and what is said on standard error when nothing is started.
 */
#include "base/services/links.h"
#include "support/desktop_programs.h"
#include "support/scratch_device.h"

#include <gmock/gmock.h>

namespace liba {
namespace {

using testing::ElementsAre;

TEST(Links, AFileNameReachesTheMailProgramAsOneArgument)
{
    const test::ScratchDevice device;
    const test::DesktopPrograms programs;

    EXPECT_TRUE(mail_file(u"%my_documents%/it's $(touch x) `é`; “a” &.wav", u"Hello", u"", u""));
    // The two empty texts add no argument, and the quotes and $(...) arrive unchanged, so no shell
    // has read them.
    EXPECT_THAT(programs.next_start(),
                ElementsAre("xdg-email", "--attach",
                            device.path("My Documents/it's $(touch x) `é`; “a” &.wav"), "--body",
                            "Hello"));
}

TEST(Links, OnlyWebAddressesAreOpened)
{
    const test::DesktopPrograms programs;

    testing::internal::CaptureStderr();
    for (const auto* url :
         {u"/bin/sh", u"file:///bin/sh", u"--help", u"http:x", u"http://a b", u""})
        open_url(url);
    // Each of the six is refused with one line.
    EXPECT_EQ(std::ranges::count(testing::internal::GetCapturedStderr(), '\n'), 6);

    // The scheme may be in capitals, and the blank at the end is cut off, while a blank inside an
    // address is refused above.
    open_url(u"HTTPS://example.org/?a=$(b) ");
    EXPECT_THAT(programs.next_start(), ElementsAre("xdg-open", "HTTPS://example.org/?a=$(b)"));
}

TEST(Links, AMissingMailProgramIsReported)
{
    const test::ScratchDevice device;
    const test::ScopedVariable no_programs("PATH", device.outside("nothing"));

    testing::internal::CaptureStderr();
    EXPECT_FALSE(mail_file(u"/a.wav", u"", u"", u""));
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("cannot start xdg-email"));
}

} // namespace
} // namespace liba
