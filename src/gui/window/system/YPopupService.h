#pragma once

#include "core/object/YException.h"
#include "gui/graphics/colors/YColor.h"
#include "gui/window/control/ControlTypes.h"

#include <functional>
#include <memory>
#include <optional>

class YContent;
class YControl;
class YStyle;
class YValue;

/// A menu as the basic controls see it. Fill it, connect to its window's `onClose`, and show that window modeless.
class YPopupMenu
{
public:
    static constexpr int kNoChoice = -1;

    virtual ~YPopupMenu() = default;

    virtual void AddChoice(const YContent& content, int choice, bool enabled) = 0;
    virtual void SetColumnCount(int count) = 0;
    virtual YControl& GetMenuWindow() = 0;

    /// That of the item which closed the menu, or kNoChoice.
    virtual int GetChoice() const = 0;
};

/// One operation of the pop-up service. Assign a function to install it; until then a call throws YException.
template <typename Signature>
class YPopupOperation;

template <typename Result, typename... Arguments>
class YPopupOperation<Result(Arguments...)>
{
public:
    explicit YPopupOperation(const char* name) noexcept : name_(name) {}

    YPopupOperation& operator=(std::function<Result(Arguments...)> function)
    {
        function_ = std::move(function);
        return *this;
    }

    bool IsInstalled() const noexcept { return function_ != nullptr; }

    /// An answer, where the operation gives one, is asked for: most of them come from a nested loop.
    [[nodiscard]] Result operator()(Arguments... arguments) const
    {
        if (!function_)
            ThrowNotImplemented(name_);
        return function_(std::forward<Arguments>(arguments)...);
    }

private:
    const char* name_;
    std::function<Result(Arguments...)> function_;
};

/// The windows that controls open but that are themselves built from controls. The layers that have them install
/// their operations at start-up; controls call them as `YWindows::Get().popups.showError(message, this)`.
struct YPopupService
{
    using TextHandler = std::function<void(const YString& text)>;
    using ColorHandler = std::function<void(YColor color)>;

    // From the lists

    YPopupOperation<std::unique_ptr<YPopupMenu>(const YString& name)> createMenu{"pop-up menu"};

    // From the dialogs

    /// Gone if the owner went while the message showed.
    YPopupOperation<YModalValue(const YString& message, YControl* owner)> showError{"error message"};

    /// True for "Yes".
    YPopupOperation<bool(const YString& question, YControl* owner, bool yesIsDefault)> askQuestion{"question"};

    /// Shows a modeless dialog in which the value's text is edited, and returns it for the caller to keep.
    YPopupOperation<std::unique_ptr<YControl>(YControl& owner, const YString& caption, const YValue& value,
                                              TextHandler onEntered)>
        openValueEntry{"value entry"};

    /// Each of these three is Gone if the control went while a window of it waited.
    YPopupOperation<YModalValue(YHelpMode mode, YControl& control)> showHelp{"help"};
    YPopupOperation<YModalValue(YControl& control)> generateDocumentation{"documentation"};
    YPopupOperation<YModalValue(YControl& control)> saveScreenshot{"screenshot"};

    // From the editors

    /// Modal; nothing if the user cancels. `onPreview` follows the colour while it is edited.
    YPopupOperation<std::optional<YColor>(YControl& owner, YColor initial, ColorHandler onPreview)> chooseColor{
        "colour choice"};

    /// The style's configuration window, modal. True if anything was applied to the style.
    YPopupOperation<bool(YControl* owner, YStyle& style)> configureStyle{"style configuration"};
};
