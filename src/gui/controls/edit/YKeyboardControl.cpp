/*
 * Builds an on-screen keyboard from blocks of buttons and turns clicks into the events of a real
 * one. The filter decides at construction which blocks exist and which keys are enabled. A click
 * goes through OnCharKey or OnSpecialKey to Send, which hands the event directly to the second
 * receiver and the target edit, so neither needs the focus. The keys are no tab stops. Capitals
 * depend on the caps boxes and, for automatic ones, on the text before the selection in the target
 * edit.
 */
#include "gui/controls/edit/YKeyboardControl.h"

#include "core/text/Characters.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/buttons/YCheckBox.h"
#include "gui/controls/edit/YEdit.h"
#include "gui/graphics/bitmaps/Symbols.h"
#include "gui/window/control/YPanel.h"
#include "gui/window/control/YSpacer.h"
#include "gui/window/layouts/YLayoutClient.h"
#include "gui/window/layouts/YLayoutOccupyBorder.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "gui/window/style/YStyle.h"

namespace
{

// The shares of the spare width
constexpr int kLettersRatio = 10;
constexpr int kDigitsRatio = 3;

// The least width of the digits when there are no letters beside them.
constexpr int kLoneDigitsWidth = 150;
constexpr YSize kGap{8, 8};

/// Makes a child that takes no focus, in the parent's last layout.
template <typename T, typename... Arguments>
T& Append(YControl& parent, Arguments&&... arguments)
{
    T& control = parent.AddChild<T>(std::forward<Arguments>(arguments)...);
    control.tabStop = false;
    // The parent needs a layout before the first child is appended, and the one added last
    // receives it.
    parent.GetLastLayout()->Add(control);
    return control;
}

// Looks back from the index over anything that is neither letter nor digit. After "Hi. " the full
// stop is found, so a sentence starts; after "Hi " the search stops at the "i", so none does.
bool StartsSentence(const YString& text, int index)
{
    while (--index >= 0 && !IsLetterOrDigit(text[index]))
    {
        if (text[index] == u'.' || text[index] == u'!' || text[index] == u'?')
            return true;
    }
    // Below 0 the search has passed the beginning without meeting a word, as in an empty text.
    return index < 0;
}

} // namespace

YAlphaMask LoadScaledSymbol(const YControl& control, YSymbol symbol)
{
    YAlphaMask mask = LoadSymbol(symbol);
    const YStyle& style = control.GetStyle();
    mask.Resize({style.ScaleX(mask.GetWidth()), style.ScaleY(mask.GetHeight())});
    return mask;
}

YKeyboardControl::YKeyboardControl(YControl* parent, YString keyboardName, const YCharFilter::Interface* filter,
                                   bool multiLine)
    : YControl(parent, std::move(keyboardName)),
      topLayout(AddLayout<YLayoutTop>()),
      bottomLayout(AddLayout<YLayoutBottom>()),
      filter_(filter != nullptr ? *filter : YCharFilter::AllFilter),
      returnIcon_(LoadScaledSymbol(*this, YSymbol::Return)),
      backspaceIcon_(LoadScaledSymbol(*this, YSymbol::Backspace))
{
    using namespace YCharFilter;
    controlType = YControlType::Empty;
    tabStop = false;
    // This has to be the last layout added, since Append puts the blocks and gaps into the last
    // one.
    AddLayout<YLayoutHorizontal>();

    const std::uint8_t classes = filter_.GetClassMask();
    // Hexadecimal letters alone also bring the whole letter block; AddKeyRow then disables the
    // keys that the filter refuses.
    const bool hasLetters = (classes & (kLetters | kHexLetters)) != 0;
    if (hasLetters)
    {
        AddCapsBlock();
        AddLetterBlock();
        AddGap();
    }
    if ((classes & kDigits) != 0)
    {
        YControl& digits = AddBlock("Numbers", kDigitsRatio);
        for (const char* row : {"789", "456", "123", ".0-"})
            AddKeyRow(digits, row);
        if (!hasLetters)
            digits.minimalClientSize.width = kLoneDigitsWidth;
    }
    AddGap();
    AddEditingBlock(multiLine);

    constexpr std::uint8_t kSymbols = kDigits | kPoint | kOthers;
    // All three classes are required: a filter for digits and a point gets no block of symbols.
    if ((classes & kSymbols) == kSymbols)
    {
        AddGap();
        YControl& symbols = AddBlock("SpecChar", 0);
        for (const char* row : {"+-/*=", ".,!?:", "`@#$%", "<>()~"})
            AddKeyRow(symbols, row);
    }
}

void YKeyboardControl::SetTargetEdit(YEdit* edit)
{
    targetEdit_ = edit;
}

void YKeyboardControl::AddCapsBlock()
{
    YControl& block = AddBlock("SpecKeys1", 0);
    Append<YContainer>(block, "Filler");
    capsGroup_.Add(Append<YCheckBox>(block, "AutoCapsLock", " Auto Caps ", &autoCaps_));
    capsGroup_.Add(Append<YCheckBox>(block, "CapsLock", " Caps Lock ", &capsLock_));
    // This box is bound to no field. Letters are small when autoCaps_ and capsLock_ are both
    // false.
    capsGroup_.Add(Append<YCheckBox>(block, "NoCapsLock", " Disabled "));
}

void YKeyboardControl::AddLetterBlock()
{
    YControl& block = AddBlock("Letters", kLettersRatio);
    AddKeyRow(block, "QWERTYUIOP");
    AddKeyRow(block, "ASDFGHJKL", 10, 10);
    AddKeyRow(block, "ZXCVBNM", 20, 30);

    auto& row = Append<YContainer>(block, "SpacebarContainer");
    row.AddLayout<YLayoutOccupyBorder>(30, 0, 40, 0);
    // The spacebar fills its row as the client control instead of going through Append, so its tab
    // stop is cleared by hand. It is enabled whatever the filter says; the edit itself refuses a
    // space that is not allowed.
    auto& spacebar = row.AddChild<YButton>("Spacebar");
    spacebar.tabStop = false;
    spacebar.onClick.Connect(this, [this] { OnCharKey(u' '); });
    row.SetClientControl(&spacebar);
}

void YKeyboardControl::AddEditingBlock(bool multiLine)
{
    YControl& block = AddBlock("SpecKeys2", 0);
    const auto addKey = [&](const YString& keyName, const YContent& content, YKey key) {
        // The inner lambda copies the key, because it runs long after addKey has returned.
        Append<YButton>(block, keyName, content).onClick.Connect(this, [this, key] { OnSpecialKey(key); });
    };
    addKey("BackSpace", {"Backspace", &backspaceIcon_}, YKey::Backspace);
    addKey("Delete", "Delete", YKey::Delete);
    if (multiLine)
    {
        addKey("Tab", "Tab", YKey::Tab);
        addKey("Enter", {"Enter", &returnIcon_}, YKey::Enter);
    }
}

YControl& YKeyboardControl::AddBlock(const YString& blockName, int ratio)
{
    auto& block = Append<YContainer>(*this, blockName);
    block.layoutRatio.x = ratio;
    block.AddLayout<YLayoutVertical>();
    return block;
}

void YKeyboardControl::AddGap()
{
    Append<YSpacer>(*this, "spacer", kGap);
}

void YKeyboardControl::AddKeyRow(YControl& block, const YString& keys, int leftMargin, int rightMargin)
{
    auto& row = Append<YContainer>(block, keys);
    row.AddLayout<YLayoutOccupyBorder>(leftMargin, 0, rightMargin, 0);
    // Added after the border layout, so that Append places the keys side by side in this one.
    row.AddLayout<YLayoutHorizontal>();
    for (const char16_t character : keys)
    {
        auto& key = Append<YButton>(row, YString(character), YString(character));
        key.font = YStdFont::Large1;
        // A refused character keeps its place as a disabled key, so the rows look the same for any
        // filter.
        key.enabled = filter_.IsAllowed(character);
        key.onClick.Connect(this, [this, character] { OnCharKey(character); });
    }
}

bool YKeyboardControl::WantsCapital() const
{
    // The cast relies on SetTargetEdit, which stores nothing but a YEdit. The start of the
    // selection is where the next character will go. Without a target, automatic capitals fall
    // back to capsLock_.
    const auto* const edit = static_cast<const YEdit*>(targetEdit_.Get());
    return autoCaps_ && edit != nullptr ? StartsSentence(edit->GetText(), edit->GetSelection().start) : capsLock_;
}

void YKeyboardControl::OnCharKey(char16_t character)
{
    // The keys carry capitals. Digits and signs pass through ToLowerAscii unchanged.
    Send({.kind = YEventKind::Character, .character = WantsCapital() ? character : ToLowerAscii(character)});
}

void YKeyboardControl::OnSpecialKey(YKey key)
{
    // Tab alone would move the focus.
    const YModifiers modifiers = key == YKey::Tab ? YModifiers::Ctrl : YModifiers::None;
    // Handling the key press may destroy this keyboard, for instance by closing its window, so the
    // release is sent only if it still exists.
    const YControlPointer self(this);
    Send({.kind = YEventKind::KeyDown, .modifiers = modifiers, .key = key});
    if (self)
        Send({.kind = YEventKind::KeyUp, .modifiers = modifiers, .key = key});
}

void YKeyboardControl::Send(YSystemEvent event)
{
    event.position = GetMousePosition();
    event.modifiers = event.modifiers | GetMouseKeyState();
    // The braces copy both pointers before the loop starts. The loop thus needs no member of the
    // keyboard, even if the first receiver destroys it, and each pointer is tested just before its
    // use.
    for (const YControlPointer& receiver : {secondReceiver, targetEdit_})
    {
        if (receiver)
            receiver->HandleEvent(event);
    }
}
