#pragma once

#include "core/text/YCharFilter.h"
#include "gui/controls/buttons/YButtonGroup.h"
#include "gui/graphics/bitmaps/YAlphaMask.h"
#include "gui/window/control/YControl.h"

class YEdit;

/// A panel of keys that types into an edit, for touch screens and pens. The keys never take the focus.
/// Get one from YEdit::CreateOnScreenKeyboard().
enum class YSymbol;

/// The built-in symbol at the scale of the style that `control` draws with.
YAlphaMask LoadScaledSymbol(const YControl& control, YSymbol symbol);

class YKeyboardControl : public YControl
{
public:
    /// Offers the blocks of keys that the filter has a use for, and disables each key that it refuses.
    /// Without a filter it offers all. Only a multi-line keyboard has Tab and Enter.
    YKeyboardControl(YControl* parent, YString keyboardName, const YCharFilter::Interface* filter, bool multiLine);

    /// Either may be destroyed first.
    void SetTargetEdit(YEdit* edit);

    YControlPointer secondReceiver; ///< if set, gets each key before the edit does

    // For further controls above and below the keys
    YLayout& topLayout;
    YLayout& bottomLayout;

private:
    void AddCapsBlock();
    void AddLetterBlock();
    void AddEditingBlock(bool multiLine);
    /// A column at the right end of the keys.
    YControl& AddBlock(const YString& blockName, int ratio);
    void AddGap();
    void AddKeyRow(YControl& block, const YString& keys, int leftMargin = 0, int rightMargin = 0);

    bool WantsCapital() const;
    void OnCharKey(char16_t character);
    void OnSpecialKey(YKey key);
    void Send(YSystemEvent event);

    const YCharFilter::Interface& filter_;
    YControlPointer targetEdit_;
    bool autoCaps_ = true;
    bool capsLock_ = false;
    YButtonGroup capsGroup_;
    YAlphaMask returnIcon_;
    YAlphaMask backspaceIcon_;
};
