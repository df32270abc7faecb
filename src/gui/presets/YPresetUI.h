#pragma once

#include "core/events/YEventTarget.h"
#include "core/object/YLifetime.h"
#include "gui/window/content/YContent.h"
#include "gui/window/control/YControlPointer.h"
#include "presets/YPresetManager.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class YCaptionButton;
class YControl;
class YPresetWindow;

/// The screens of one preset manager, of whatever kind: its caption buttons, its preset window and its menu. Whoever
/// owns the manager keeps one beside it, and editors ask it for their buttons:
///
///     YPresetUI presets{generator.GetPresets().GetManager()};
///     presets.CreateRandomButton(editor);
///     presets.CreatePresetsButton(editor);
///
/// Kinds whose presets show as pictures, such as colours, pass `rowContent`; the others show each preset's caption
/// (YPresetTarget::GetPresetCaption()). The object holds the one preset window of its manager and destroys it with
/// itself, so destroy it before the control that owns that window's owner. The buttons it made may outlive it: their
/// clicks then do nothing. User-interface thread only.
class YPresetUI : public YEventTarget
{
public:
    /// The row of a stored preset in the window's list and the menu; nothing gives it no row.
    using RowContent = std::function<std::optional<YContent>(const YXMLItem& preset)>;

    /// The manager must outlive this object.
    explicit YPresetUI(YPresetManager& manager, RowContent rowContent = {});
    ~YPresetUI() override;

    YPresetUI(const YPresetUI&) = delete;
    YPresetUI& operator=(const YPresetUI&) = delete;

    YPresetManager& GetManager() const noexcept { return manager_; }
    std::optional<YContent> GetRowContent(const YXMLItem& preset) const;

    // Caption buttons, appended to the control's caption bar, which owns them

    /// "Presets" with the "process" icon, then with `fullForm` the previous and next buttons; without it the icon
    /// alone. The last one made is separated from the buttons after it. A click opens the preset window, or with
    /// Ctrl held loads a random preset; with `menuForm` it shows the preset menu instead.
    YCaptionButton& CreatePresetsButton(YControl& control, bool fullForm = true, bool menuForm = false);

    /// "Random": settings blended from the stored presets. Call it just before CreatePresetsButton().
    YCaptionButton& CreateRandomButton(YControl& control);

    // Buttons that need stored presets. The previous and next buttons need one, "Random" two to blend; without them
    // a button is disabled, in its place and with its picture, and its help says how to store some.

    /// What the store holds for them. Reads it.
    struct Supply
    {
        bool canStep = false;  ///< there is a preset to load
        bool canBlend = false; ///< every click blends: see CanBlendRandomPresets()
        /// While a click may blend nothing: the "Randomizer" folder or the "Randomizer Multi" folder that holds fewer
        /// than two presets, as the store names it; empty where the store as a whole holds fewer.
        YString shortFolder;
    };
    Supply ReadSupply() const;

    /// Makes a caption button of the control that blends stored presets as "Random" does, though with a click of its
    /// own, disabled and enabled with the others; its help now is the help it has while it works.
    void TrackBlendButton(YControl& control, YCaptionButton& button);

    /// Enables or disables the buttons of every preset screen of this store, in this library, as it now holds. Runs
    /// whenever the manager has written the store (YPresetManager::onStored), and when the preset window opens.
    void UpdateSupplyButtons();

    /// Appended to the help of a command that blends presets while a click may blend nothing, saying what to store.
    static YString GetNoBlendHelp(const Supply& supply);
    /// The same in a line, for a menu item.
    static YString GetNoBlendHint(const Supply& supply);

    // What the buttons do

    /// Replaces the preset window by a new one for the owner and shows it. An old one that is busy in a dialog goes
    /// once that has closed. A store that cannot be read opens with an error box, and refuses every change.
    ///
    /// When the manager takes part in the online exchange and it is due, the exchange runs first, on a worker thread
    /// behind a progress window, and the window shows what it brought; a failed or cancelled exchange is told in an
    /// error box over the window, which shows the store as it was. Any handler may run meanwhile: if one destroys
    /// this object or the owner, no window opens and the result is null.
    [[nodiscard]] YPresetWindow* ShowPresetWindow(YControl* owner);

    /// The window that ShowPresetWindow() made last, shown or closed; null if there is none.
    YPresetWindow* GetWindow() const noexcept;

    /// Destroys the preset window, unless it is busy in a dialog, which it then leaves at once.
    void CloseWindow();

    /// The stored presets of the top level, then "Add", "Edit" and "Close", at the pointer. A chosen preset is
    /// loaded and "Add" stores a new one. Returns true if the caller is to open the preset window: for "Edit", and
    /// when the store cannot be read.
    [[nodiscard]] bool ShowPresetMenu(YControl* owner, const YString& editDescription, const YString& closeDescription);

    /// The menu form's click: ShowPresetMenu(), then the preset window if it asks for it. A preset that cannot be
    /// stored or loaded is told in an error box.
    void OnPresetsMenuClick(YControl* sender);

    /// The window form's click.
    void OnPresetsClick(YControl* sender);

    /// Asks for a preset's name, modal for `owner`, again while the confirmed text is empty.
    static YPresetNamePrompt AskNewPresetName(YControl* owner);

private:
    /// A caption button that needs stored presets, in the caption of `owner`.
    struct SupplyButton
    {
        YControlPointer owner;
        YCaptionButton* button; ///< good while `owner` lists it under `name`
        YString name;
        bool blends;  ///< needs two presets, else one
        YString help; ///< while it can work
    };

    YCaptionButton& AddSupplyButton(YControl& control, const char* buttonName, const YContent& content,
                                    const YString& help, bool blends);
    void ShowSupply(const Supply& supply);

    /// A stored preset's row of the menu: an empty one where the window's list would show none.
    YContent GetMenuRowContent(const YXMLItem& preset) const;
    void ReleaseRetiredWindows();

    YPresetManager& manager_;
    RowContent rowContent_;
    std::unique_ptr<YPresetWindow> window_;
    std::vector<std::unique_ptr<YPresetWindow>> retired_; ///< replaced while busy in a dialog
    YLifetime lifetime_;
    std::vector<SupplyButton> supplyButtons_;
};
