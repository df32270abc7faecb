/*
 * Shows an effect's parameters as controls and keeps both sides in step. SetPlugin() clears the
 * old content, fills the entries from the handles and then builds the controls; Clear() undoes
 * this in an order that leaves no request pointing at removed entries. A user's edit goes from an
 * entry's `shown` value through its handle, which refreshes this panel once the record has
 * changed. Requests from the effect are only posted as events, for OnNotify() or RefreshLayout()
 * to handle later. Where both locks are taken, the window lock comes before the processing lock.
 */
#include "plugin/core/editor/YPluginParameters.h"

#include "core/diagnostics/EntryGuard.h"
#include "core/threads/YLockGuard.h"
#include "gui/controls/edit/YEdit.h"
#include "gui/controls/scrolling/YScroller.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/layouts/YLayoutSwitch.h"
#include "gui/window/system/YWindows.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "plugin/core/editor/YSpecialParameterAttachment.h"
#include "plugin/core/effect/YPlugin.h"
#include "plugin/core/effect/YPluginHost.h"

namespace
{
/// Gives the focus to the first control inside `container` that takes it, if there is one. The window's tab order
/// visits a container's controls right after the container itself.
void FocusFirstControl(YControl& container)
{
    // With nothing focusable inside, the next candidate lies beyond the container, and taking it
    // would move the focus out of the panel.
    YControl* const first = container.GetNextFocusCandidate();
    if (first != nullptr && container.Contains(first) && first != &container)
        first->SetFocus();
}
} // namespace

YPluginParameters::YPluginParameters(YControl* parent, YString panelName, bool framed, bool scrolls)
    : YPanel(parent, std::move(panelName), framed),
      scroller_(scrolls ? &AddChild<YScroller>("container", YScrollBars::Vertical) : nullptr),
      fillContainer_(AddChild<YContainer>("fillcontainer")),
      contentSwitch_(AddLayout<YLayoutSwitch>())
{
    // Were the controls part of a window's saved state, opening that window would change the sound.
    saveSubControlState = false;

    if (scroller_ != nullptr)
        contentSwitch_.Add(*scroller_);
    contentSwitch_.Add(fillContainer_);

    notifyEvent_.Connect(this, [this](const YOnItemParams<int>& request) { OnNotify(request.item); });
    updateAllEvent_.Connect(this, [this] { RefreshLayout(); });
}

YPluginParameters::~YPluginParameters()
{
    DisconnectFromEvents();
    GuardEntry("YPluginParameters::~YPluginParameters", [this] { Clear(); });
}

const YParameterDescription& YPluginParameters::Entry::Record() const noexcept
{
    return handle->GetRecord();
}

YPlugin& YPluginParameters::GetEffect() const
{
    return host_->GetPluginObject();
}

YControl& YPluginParameters::GetContent() const
{
    // ShowContent() and Clear() both ask here, so `layout.fillsPanel` must not change while
    // controls are shown: Clear() would empty the other container and leave the controls in place.
    const bool scrolls = scroller_ != nullptr && !layout.fillsPanel;
    return scrolls ? scroller_->GetContainer() : fillContainer_;
}

YControl* YPluginParameters::GetControl(int index) const noexcept
{
    return index >= 0 && index < std::ssize(entries_) ? entries_[index].control : nullptr;
}

YControl* YPluginParameters::GetSpecialControl(int index) const noexcept
{
    return index >= 0 && index < std::ssize(specialControls_) ? specialControls_[index] : nullptr;
}

void YPluginParameters::SetPlugin(YParameterHandles* parameters, Page page)
{
    const auto lock = LockForWriting();
    if (parameters == parameters_)
        return;

    bool hadFocus = false;
    {
        const RestoreWindowPaintFlag pause(*this);
        hadFocus = Clear();
        parameters_ = parameters;
        host_ = parameters_ != nullptr ? &parameters_->GetHost() : nullptr;
        page_ = page;
        if (host_ != nullptr)
        {
            // Listening comes first, so that no change falls between reading the values and the first request.
            if (page_ == Page::Main)
            {
                ListenToEffect();
                parameters_->SetPanel(this);
            }
            CreateEntries();
            const int* const mode = GetEffect().GetRampSet().editorMode;
            BuildControls(mode != nullptr ? static_cast<YEditorMode>(*mode) : YEditorMode::Sliders);
            if (page_ == Page::Main)
                host_->CreateEditorControls(*effectContainer_);
            ShowContent();
        }

        GetWindow().BuildTabOrder();
        if (hadFocus && host_ == nullptr)
            FocusNextControl();
    }
    UpdateLayout();

    // The new controls take the focus only once they have a place.
    if (hadFocus && host_ != nullptr)
        FocusFirstControl(GetContent());
}

void YPluginParameters::CreateEntries()
{
    const auto count = static_cast<int>(host_->GetDescription().parameters.size());
    entries_.resize(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index)
    {
        Entry& entry = entries_[index];
        entry.handle = parameters_->Find(index);
        ReadEntry(entry);
    }
}

bool YPluginParameters::ReadEntry(Entry& entry) const
{
    // Only this pair counts as a change: a switch going from (off, enabled) to (on, enabled)
    // returns true, a number that changes with both left alone returns false.
    const auto captionState = [&entry] { return std::pair(entry.shown.on, entry.enabled); };
    const auto before = captionState();
    entry.shown.Set(entry.Record().kind, entry.handle->GetValue());
    entry.enabled = entry.handle->IsEnabled();
    return captionState() != before;
}

void YPluginParameters::ListenToEffect()
{
    // A target of its own lets Clear() cut these connections alone, by destroying it.
    effectListener_ = std::make_unique<YEventTarget>();
    host_->On(YHostRequest::AllParametersChanged).Connect(effectListener_.get(), [this] {
        // One refresh reads every parameter, so three requests before it runs need a single event.
        // Single changes below are each posted, since each carries its own index.
        if (!updateAllEvent_.HasPending())
            updateAllEvent_.Post();
        MarkDeferredEventsPending();
    });
    host_->On(YHostRequest::ParameterChanged).Connect(effectListener_.get(), [this](const YOnItemParams<int>& request) {
        notifyEvent_.Post(request);
        MarkDeferredEventsPending();
    });
}

void YPluginParameters::ShowContent()
{
    if (&GetContent() == &fillContainer_)
    {
        contentSwitch_.ShowControl(&fillContainer_, false);
        fillContainer_.CalculateMinimalSize();
    }
    else
    {
        contentSwitch_.ShowControl(scroller_, false);
        scroller_->Actualise();
    }
}

// Returns whether one of the removed controls had the focus, which SetPlugin() then places anew;
// false when nothing was shown.
bool YPluginParameters::Clear()
{
    const auto lock = LockForWriting();
    advancedWindow_.reset();
    if (host_ == nullptr)
        return false;

    {
        // The effect makes its requests under this lock, so none is under way afterwards.
        const YLockGuard guard(GetEffect().GetLock());
        effectListener_.reset();
    }
    if (page_ == Page::Main)
        parameters_->SetPanel(nullptr);
    specialAttachments_.clear();
    specialControls_.clear();
    // Cancelled only now that the listener is gone and can post no more. An event left pending
    // would reach OnNotify() with `parameters_` null.
    notifyEvent_.CancelPending();
    updateAllEvent_.CancelPending();

    // Comes before the children are deleted, while the container that the effect built in still
    // exists.
    if (page_ == Page::Main && host_->HasEditorControls())
        host_->DestroyEditorControls(*effectContainer_);
    const bool hadFocus = GetContent().DeleteChildren();
    entries_.clear();
    effectContainer_ = nullptr;
    host_ = nullptr;
    parameters_ = nullptr;
    return hadFocus;
}

// Returns true only if the caption that holds this parameter's switch has to be laid out again.
// While an edit is pending nothing is read: with 0.8 just entered and 0.5 still in the record,
// ReadEntry() would put 0.5 back into `shown`, where OnControlChanged() takes the value from.
bool YPluginParameters::RefreshParameterControl(int index)
{
    Entry& entry = entries_[index];

    // What the user has just entered is still on its way to the effect.
    if (entry.control != nullptr && entry.control->onChange.HasPending())
        return false;

    const bool captionChanged = ReadEntry(entry);
    if (entry.captionSwitch != nullptr)
        entry.captionSwitch->enabled = entry.enabled;
    if (entry.control != nullptr)
    {
        entry.control->SetEnabled(entry.enabled);
        // A group's switch governs the controls inside it. A text has no number for `shown` to
        // hold, so it comes from the handle.
        if (entry.Record().kind == YParameterKind::Group)
            entry.control->childrenEnabled = entry.shown.on;
        else if (entry.Record().kind == YParameterKind::Text)
            static_cast<YEdit*>(entry.control)->SetText(entry.handle->GetText());
        entry.control->Actualise();
    }
    return entry.captionSwitch != nullptr && captionChanged;
}

void YPluginParameters::RefreshParameter(int index)
{
    const auto lock = LockForWriting();
    if (index < 0 || index >= std::ssize(entries_))
        return;

    if (RefreshParameterControl(index))
        entries_[index].captionOwner->UpdateLayout();
    // Only the main page registers with SetPanel(), so the advanced window hears of changes
    // through here.
    if (advancedWindow_)
        advancedWindow_->RefreshParameter(index);
}

void YPluginParameters::RefreshLayout()
{
    for (int index = 0; index < std::ssize(entries_); ++index)
        RefreshParameter(index);
}

void YPluginParameters::OnControlChanged(int index)
{
    // The handle tells the effect, the host and every control that follows the parameter, this panel among them.
    Entry& entry = entries_[index];
    const YParameterKind kind = entry.Record().kind;
    if (kind == YParameterKind::Text)
        entry.handle->SetText(static_cast<YEdit*>(entry.control)->GetText());
    else
        entry.handle->SetValue(entry.shown.Get(kind));
    // Posted on the main panel from either page, so that a listener needs to connect to one panel
    // only.
    mainPanel_->onParameterChange.Post({{this}, index});
    MarkDeferredEventsPending();
}

void YPluginParameters::OnButtonClick(int index)
{
    const auto lock = LockForReading();
    if (host_ == nullptr)
        return;

    // The action runs under the processing lock, so it must not wait for another thread that needs
    // that lock.
    const YLockGuard guard(GetEffect().GetLock());
    const YParameterAction& action = entries_[index].Record().button.action;
    if (action)
        action(index);
}

void YPluginParameters::OnNotify(int index)
{
    // A negative index stands for no single parameter: everything is read and laid out again, and
    // no index goes on to the handles.
    if (index < 0)
    {
        RefreshLayout();
        UpdateLayout();
        if (advancedWindow_)
            advancedWindow_->UpdateLayout();
        return;
    }
    // The effect has changed the parameter itself: the host hears of it, and every control follows.
    RefreshParameter(index);
    // Not the handles' RefreshParameter(), which would refresh this panel a second time and leave
    // the host out.
    parameters_->OnEditorChange(index);
}
