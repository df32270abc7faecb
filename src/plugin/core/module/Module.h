/*
 * Ties a product's traits to the Windows module that is set up from them.
 */
#pragma once

#include "gui/window/system/YWindowsModule.h"

struct YProductTraits;

/// The module of a product's library.
class Module final : public YWindowsModule
{
public:
    explicit Module(const YProductTraits& product) noexcept : product_(product) {}

    void Initialize() override;

private:
    // Not owned; must outlive the module.
    const YProductTraits& product_;
};
