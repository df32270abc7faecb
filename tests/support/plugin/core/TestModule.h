#pragma once

#include "data/module/YModule.h"

#include <string>
#include <string_view>

/// The module that a YAudioPlugin needs, named "TestProduct". Its data folders lie in the test's own folder.
class TestModule : public YModule
{
public:
    /// `presets` becomes the resource "ypresets".
    explicit TestModule(std::string_view presets = "<presets/>");

private:
    std::string blob_;
};
