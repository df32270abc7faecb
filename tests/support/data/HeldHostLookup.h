#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

/// Takes the place of the system's host lookup while it lives: each lookup waits until Release(), then finds every
/// name at the loopback address. No test reaches a real name server.
///
///     HeldHostLookup lookup;
///     std::jthread user([&] { EXPECT_TRUE(lookup.WaitUntilAsked()); stop.request_stop(); });
///     EXPECT_ERROR(http.Open({"server.test", "/", port}), "The operation has been cancelled.", Network);
class HeldHostLookup
{
public:
    HeldHostLookup();

    /// Releases the lookups, restores the system's and fails the test unless every lookup that was given up on has
    /// ended and let go of what it shared within a few seconds.
    ~HeldHostLookup();

    HeldHostLookup(const HeldHostLookup&) = delete;
    HeldHostLookup& operator=(const HeldHostLookup&) = delete;

    /// Succeeds once that many lookups have begun, and fails, saying how many did, after 20 s.
    [[nodiscard]] testing::AssertionResult WaitUntilAsked(std::size_t count = 1);

    /// Lets every lookup answer, those to come at once.
    void Release();

    /// The names looked up, in their order.
    std::vector<std::string> GetNames() const;

private:
    struct Gate;
    std::shared_ptr<Gate> gate_;
};
