/*
 * Checks that IgnoreErrors runs a step and returns true when it completes, returns false when it
 * throws a MetadataError, and lets the standard exceptions tried here through to the caller.
 */
#include <stdexcept>

#include <QStringList>
#include <gtest/gtest.h>

#include "ui/IgnoreErrors.h"

namespace {

TEST(IgnoreErrors, AFailedStepIsSkippedAndTheNextRuns)
{
    QStringList done;
    EXPECT_TRUE(IgnoreErrors([&] { done << "first"; }));
    EXPECT_FALSE(IgnoreErrors([&] {
        throw MetadataError(QString("The object does not support this interface"));
        done << "never";
    }));
    IgnoreErrors([&] { done << "third"; });
    EXPECT_EQ(done, (QStringList{"first", "third"}));
}

TEST(IgnoreErrors, OnlyMetadataErrorsAreSwallowed)
{
    EXPECT_THROW(IgnoreErrors([] { throw std::runtime_error("office failed"); }), std::runtime_error);
    EXPECT_THROW(IgnoreErrors([] { throw std::logic_error("bug"); }), std::logic_error);
}

} // namespace
