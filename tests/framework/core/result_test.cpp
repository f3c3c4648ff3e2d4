/*
 * Checks Status and Result. A default Status is success with an empty message, and Status::Error
 * fails even with an empty reason. A Result holds either a value or a failing Status, whose
 * message it repeats; the value may be move-only and is taken out by moving the Result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/core/result.h"

using namespace bp;

TEST(Status, SuccessOrAReason) {
    Status ok;
    EXPECT_TRUE(ok.ok());
    EXPECT_EQ(ok.message(), "");
    Status failed = Status::Error("ROSE.dbf: the file ends inside its header");
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.message(), "ROSE.dbf: the file ends inside its header");
    EXPECT_FALSE(Status::Error("").ok());  // a failure without words is still a failure
}

TEST(Result, ValueOrAReason) {
    Result<std::unique_ptr<int>> r(std::make_unique<int>(7));  // move-only values travel too
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.status().ok());
    EXPECT_EQ(*r.value(), 7);
    // value() on an rvalue Result hands the pointer over; r is not read after this.
    std::unique_ptr<int> taken = std::move(r).value();
    EXPECT_EQ(*taken, 7);

    Result<int> failed(Status::Error("no such format"));
    EXPECT_FALSE(failed.ok());
    EXPECT_EQ(failed.message(), "no such format");
    EXPECT_EQ(failed.status().message(), "no such format");
}
