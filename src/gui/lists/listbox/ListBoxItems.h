#pragma once

#include "core/object/YVariant.h"
#include "gui/window/content/YContent.h"
#include "gui/window/control/ControlTypes.h"

class YXMLItem;

/// What a list box needs of a row.
class YListBoxItemBaseWithFeatures
{
public:
    virtual ~YListBoxItemBaseWithFeatures() = default;

    virtual YContent GetContent() const = 0;

    /// Names the item in a saved state. An item without a name is not saved.
    virtual YString GetIdentity() const { return {}; }

    /// Override both for a mark that lives in the thing that the item stands for.
    virtual YCheckBoxState GetCheck() const { return check_; }
    virtual void SetCheck(YCheckBoxState state) { check_ = state; }

    /// Drops the marks that a saved state brings back, and so not a check mark that lives elsewhere.
    void ClearMarks() noexcept
    {
        check_ = YCheckBoxState::Off;
        selected = false;
    }

    bool enabled = true;
    bool selected = false;   ///< counts only in a multi-selection list
    bool hasCheckBox = true; ///< counts only in a list with `itemChecks`

private:
    YCheckBoxState check_ = YCheckBoxState::Off;
};

/// A row that shows any content.
class YListBoxItem : public YListBoxItemBaseWithFeatures
{
public:
    explicit YListBoxItem(const YContent& shown = YContent("")) : content(shown) {}

    YContent GetContent() const override { return content; }
    YString GetIdentity() const override { return content.GetText(); }

    /// Reads the content's attributes, "check", "hascheckbox", "enabled" and "selected".
    void LoadAttributes(const YXMLItem& element);

    YContent content;
    YVariant data;
};

/// A row of plain text.
class YStringListBoxItem : public YListBoxItemBaseWithFeatures
{
public:
    explicit YStringListBoxItem(YString shown) : text(std::move(shown)) {}

    YContent GetContent() const override { return text; }
    YString GetIdentity() const override { return text; }

    YString text;
    YVariant data;
};

/// The attribute "check" of an item's element.
YCheckBoxState ReadItemCheck(const YXMLItem& element);
