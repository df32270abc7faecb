#pragma once

#include "core/object/YException.h"

#include <gmock/gmock.h>

/// Expects the statement to throw a YException with that message and YErrorCode.
#define EXPECT_ERROR(statement, expectedMessage, expectedCode)                                                         \
    EXPECT_THAT([&] { statement; }, testing::Throws<YException>(testing::AllOf(                                        \
                                        testing::Field("message", &YException::message, YString(expectedMessage)),     \
                                        testing::Field("code", &YException::code, YErrorCode::expectedCode))))
