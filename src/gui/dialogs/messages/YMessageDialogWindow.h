#pragma once

#include "core/object/YException.h"
#include "gui/window/content/YContent.h"
#include "gui/window/control/YControl.h"

#include <initializer_list>

/// The message box: a picture, a message that wraps, and a row of buttons.
///
///     if (YMessageDialogWindow::AskQuestion(TranslateText("Delete the preset?"), this, false))
///
/// Each operation returns when the box has closed. Any control, the owner included, may have been destroyed by then:
/// a box whose owner went meanwhile answers YModalValue::Gone, and a question no. The owner may be null. An empty
/// caption stands for "Information", "Error" or "Question".
class YMessageDialogWindow final : public YControl
{
public:
    /// Ok once the user has closed the box, or Gone.
    static YModalValue ShowInformation(const YContent& message, YControl* owner, const YString& title = {});
    static YModalValue ShowError(const YContent& message, YControl* owner, const YString& title = {});

    /// True only for "Yes", which an owner that goes meanwhile never gives.
    [[nodiscard]] static bool AskQuestion(const YContent& message, YControl* owner, bool yesIsDefault,
                                          const YString& title = {});

    /// The answer of a call that ends by telling of its failure in a box that answered `told`: Cancel, or Gone if the
    /// box's owner went meanwhile.
    static YModalValue Failed(YModalValue told) noexcept
    {
        return told == YModalValue::Gone ? YModalValue::Gone : YModalValue::Cancel;
    }

    /// Runs a command of the user's. If that throws YException, shows the message and returns false.
    template <typename Command>
    [[nodiscard]] static bool ReportErrors(YControl* owner, Command&& command)
    {
        const YControlPointer watchedOwner(owner);
        YString message;
        try
        {
            std::forward<Command>(command)();
            return true;
        }
        catch (const YException& error)
        {
            message = error.message;
        }
        static_cast<void>(ShowError(message, watchedOwner.Get()));
        return false;
    }

private:
    struct Answer
    {
        YContent content;
        YModalValue result = YModalValue::Ok;
        bool isDefault = true;
    };

    YMessageDialogWindow(YControl* owner, const YString& title, YContent message, YStdBitmap picture,
                         std::initializer_list<Answer> answers);

    /// Waits for the answer while the owner, the control that the box speaks for, is there.
    YModalValue Run(YControl* owner);

    /// What a box that only tells answers: however the user closed it, Ok.
    static YModalValue Closed(YModalValue result) noexcept
    {
        return result == YModalValue::Gone ? YModalValue::Gone : YModalValue::Ok;
    }
};
