#pragma once

#include "core/text/YCharFilter.h"
#include "gui/window/content/YContent.h"
#include "gui/window/control/YControl.h"

#include <functional>
#include <limits>

class YEdit;

struct YEditTextOptions
{
    bool withCancel = true;
    YString caption; ///< without one the window has no caption bar and cannot be moved
    const YCharFilter::Interface* filter = &YCharFilter::AllFilter;
    bool password = false; ///< masks a single line
    bool multiLine = false;
    int maxLength = std::numeric_limits<int>::max(); ///< characters
};

/// The dialog in which a text is typed: a message, an edit, its on-screen keyboard and the buttons.
///
///     YString name = preset.name;
///     if (YEditTextDialog::AskText(TranslateText("Enter new name"), name, this))
///
/// The message may be empty and the owner null. A single line starts out selected, so that typing replaces it.
class YEditTextDialog final : public YControl
{
public:
    using TextHandler = std::function<void(const YString& text)>;

    YEditTextDialog(YControl* owner, const YContent& message, const YString& text,
                    const YEditTextOptions& options = {});

    /// Modal. Changes `text` and returns true only if the user confirms.
    /// Any control, the owner included, may have been destroyed by then.
    [[nodiscard]] static bool AskText(const YContent& message, YString& text, YControl* owner,
                                      const YEditTextOptions& options = {});

    /// Modeless. The caller keeps the dialog, which only hides when it closes, no longer than what the handler uses.
    [[nodiscard]] static std::unique_ptr<YEditTextDialog> ShowEditor(const YContent& message, const YString& text,
                                                                     TextHandler onConfirmed, YControl* owner,
                                                                     const YEditTextOptions& options = {});

    /// ShowEditor() for many lines.
    [[nodiscard]] static std::unique_ptr<YEditTextDialog> ShowMultiLineEditor(const YContent& message,
                                                                              const YString& text,
                                                                              TextHandler onConfirmed, YControl* owner,
                                                                              YEditTextOptions options = {});

    YString GetText() const;

    /// The modeless dialog has closed with "Ok". Called at once, after `onClose`.
    YCallback<YOnStringParams> onString;

protected:
    void NotifyClosed() override;

private:
    /// Null for an empty message.
    YControl* AddMessage(const YContent& message);
    void AddEditor(const YString& text, const YEditTextOptions& options);
    void LayOutSingleLine(YControl* info);
    void LayOutMultiLine(YControl* info);
    YControl& AddButton(YLayout& row, const YString& buttonName, YStdIcon icon, YModalValue result);

    YEdit* editor_ = nullptr;
};
