#pragma once

#include "support/gui/styles/StyledTest.h"

#include <functional>
#include <memory>
#include <string>

class LoopbackHttpServer;
class YPresetStore;

/// A test in which the user exchanges presets online, with the maker's server on the loopback address.
class ExchangeTest : public StyledTest
{
protected:
    explicit ExchangeTest(double scale = 1.0);
    ~ExchangeTest() override;

    /// Makes the maker's server one that offers a single new preset, "New", and takes what it is sent. Addresses
    /// taken from GetPresetExchangeURL() before this do not reach it.
    void ServeNewPreset();

    /// Presses the button, which starts an exchange with that server, and runs `meanwhile` while the exchange looks the
    /// server up. Gives the text of the first box after it: the exchange's, if it shows one, or else "None".
    std::string ExchangeWhile(const YControl& button, const std::function<void()>& meanwhile);

    /// Whether the store holds the server's preset.
    static bool HoldsNewPreset(const YPresetStore& store);

private:
    std::unique_ptr<LoopbackHttpServer> server_;
};
