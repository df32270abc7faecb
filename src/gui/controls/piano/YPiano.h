#pragma once

#include "gui/window/control/YBinding.h"
#include "gui/window/control/YControl.h"

#include <span>

class YScrollBar;

/// A piano keyboard of whole octaves that scrolls sideways. A press selects one note or, if there are `marks`, toggles
/// the key's mark; either posts `onChange`. Notes count from 0 at the first C.
class YPiano : public YControl
{
public:
    static constexpr int kOctaveWidth = 110; ///< before the style scales it
    static constexpr int kNoNote = -1;

    /// It scrolls with a bar below the keys, or else with a button at each end.
    YPiano(YControl* parent, YString pianoName, bool scrollButtons = false);

    int GetNote() const;
    /// Sets the selected note or binds it to a variable, and scrolls to it if that changes anything.
    void BindNote(const YBinding<int>& note);

    /// Pixels from the first key to the left edge.
    int GetScrollPosition() const;
    void SetScrollPosition(int pixels);
    /// Centres the note, unless it is in view.
    void ShowNote(int note);
    /// Without them the piano asks for the width of all its keys.
    void SetScrollControlsVisible(bool isVisible);

    /// The note at a local point, or kNoNote.
    int KeyAt(YPoint point) const;

    YSize GetContentSize() const override;
    YStretch GetStretchDirections() const override { return YStretch::Across; }
    void UpdatePlacement() override;
    void PaintContent(YDrawer& drawer) override;
    bool HandleEvent(const YSystemEvent& event) override;
    void GetHelp(YXMLItem& document) const override;
    bool IsFocusable() const override { return true; }

    /// Posted after every press, also one that hits no key.
    YEvent<> clickEvent;

    int octaves = 10;
    int firstOctave = -2; ///< the number under the first octave

    // These are borrowed, and may be shorter than the keyboard.
    std::span<bool> marks;                    ///< by note
    std::span<const bool> played;             ///< by note
    std::span<const char* const> octaveNames; ///< shown in place of the numbers

    // A colour that is not transparent replaces the style's.
    YStdColor markColorIndex = YStdColor::Red;
    YColor markColor;
    YStdColor playColorIndex = YStdColor::Blue;
    YColor playColor;

private:
    struct Palette;

    void AddScrollButton(const YString& buttonName, YStdIcon icon, int pixels, YLayout& layout);
    void ClickNote(YPoint point);
    void SetHoverNote(int note);
    int GetOctaveWidth() const { return ScaleWidth(kOctaveWidth); }
    /// The last row of the keys, and that of the black ones.
    int GetKeyBottom() const noexcept;
    int GetBlackKeyBottom() const noexcept { return 2 * GetKeyBottom() / 3; }
    void PaintKey(YDrawer& drawer, const Palette& palette, int note, int octaveLeft) const;
    void PaintLabel(YDrawer& drawer, const Palette& palette, int octave, int octaveLeft) const;

    YBinding<int> note_;
    int hoverNote_ = kNoNote;
    int ownScroll_ = 0; ///< used if there is no bar
    bool scrollControlsVisible_ = true;
    YScrollBar* scrollBar_ = nullptr;
    YArray<YControl*> scrollControls_;
};
