// The VST 3 adapter's plug view.

#include "plugin/hosts/editor/YHostedEditor.h"
#include "plugin/hosts/vst3/YAudioPluginVST3Adapter.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

using namespace Vst3;

/// A host may hold several views, but there is one editor: it belongs to the view that was attached last.
class YAudioPluginVST3Adapter::YEditor final : public IPlugView
{
public:
    explicit YEditor(YAudioPluginVST3Adapter& adapter) : adapter_(adapter), editor_(adapter.Plugin())
    {
        adapter_.addRef();
    }

    Result queryInterface(const Uid* id, void** object) override
    {
        return AnswerQuery<FUnknown, IPlugView>(id, object, this, this);
    }

    uint32_t addRef() override { return ++references_; }

    uint32_t release() override
    {
        const uint32_t remaining = --references_;
        if (remaining == 0)
            delete this;
        return remaining;
    }

    Result isPlatformTypeSupported(const char* type) override
    {
        return type != nullptr && std::string_view(type) == "HWND" ? kResultTrue : kResultFalse;
    }

    Result attached(void* parent, const char* type) override
    {
        if (parent == nullptr || isPlatformTypeSupported(type) != kResultTrue)
            return kResultFalse;
        adapter_.attachedView_ = this;
        return Answer("YAudioPluginVST3Adapter::YEditor::attached", [&] {
            if (!editor_.Open(parent))
                return false;
            // The host has made its window as large as the view said it was.
            hostSize_ = editor_.GetSize().value_or(YEditorSize{});
            return true;
        });
    }

    Result removed() override
    {
        if (adapter_.attachedView_ != this)
            return kResultOk;
        adapter_.attachedView_ = nullptr;
        return GuardEntry("YAudioPluginVST3Adapter::YEditor::removed", [this] { editor_.Close(); }) ? kResultOk
                                                                                                    : kResultFalse;
    }

    Result onWheel(float /*distance*/) override { return kResultFalse; }
    Result onFocus(Bool /*focused*/) override { return kResultFalse; }
    Result canResize() override { return kResultTrue; }

    Result onKeyDown(char16_t character, int16_t key, int16_t /*modifiers*/) override
    {
        return editor_.SendKey(character, key, true) ? kResultTrue : kResultFalse;
    }

    Result onKeyUp(char16_t character, int16_t key, int16_t /*modifiers*/) override
    {
        return editor_.SendKey(character, key, false) ? kResultTrue : kResultFalse;
    }

    Result getSize(ViewRect* rect) override
    {
        return Answer("YAudioPluginVST3Adapter::YEditor::getSize", [&] {
            const std::optional<YEditorSize> size = rect != nullptr ? editor_.GetSize() : std::nullopt;
            if (size)
                *rect = {0, 0, size->width, size->height};
            return size.has_value();
        });
    }

    Result onSize(ViewRect* rect) override
    {
        return Answer("YAudioPluginVST3Adapter::YEditor::onSize", [&] {
            if (rect == nullptr)
                return false;
            hostSize_ = {Length(rect->left, rect->right), Length(rect->top, rect->bottom)};
            const std::optional<YEditorSize> asked = std::exchange(askedSize_, std::nullopt);
            if (!asked)
                return editor_.Resize(hostSize_);
            // The answer to a request that the host took: with less than was asked for, the host has kept its window
            // after all, and the editor fits into it rather than ask again.
            const bool given = hostSize_.width >= asked->width && hostSize_.height >= asked->height;
            editor_.KeepWithin(given ? std::nullopt : std::optional(hostSize_));
            return given ? editor_.Resize(hostSize_) : true;
        });
    }

    Result setFrame(IPlugFrame* frame) override
    {
        frame_ = frame;
        return kResultOk;
    }

    Result checkSizeConstraint(ViewRect* rect) override
    {
        const std::optional<YEditorSize> least = editor_.GetMinimalSize();
        if (rect == nullptr || !least)
            return kResultFalse;
        rect->right = std::max(rect->right, rect->left + least->width);
        rect->bottom = std::max(rect->bottom, rect->top + least->height);
        return kResultTrue;
    }

    /// Returns whether the host took the size. A request made while one is under way does not reach the host.
    bool AskForSize(YEditorSize size) noexcept
    {
        // The host answers through onSize(), from where the editor may ask again; the two could go on for ever.
        if (frame_ == nullptr || askingForSize_)
            return false;
        askingForSize_ = true;

        ViewRect rect{0, 0, size.width, size.height};
        askedSize_ = size;
        const Result result = Answer("YAudioPluginVST3Adapter::ChangeEditorSize", [&] {
            const bool given = frame_->resizeView(this, &rect) == kResultOk;
            // A host that keeps its window as it is leaves the editor to fit into it, where nothing is out of reach.
            // One that takes the size may have answered through onSize() already; one that has not yet will.
            if (!given)
                askedSize_.reset();
            if (!given || askedSize_)
            {
                if (given)
                    hostSize_ = size;
                editor_.KeepWithin(given ? std::nullopt : std::optional(hostSize_));
            }
            return given;
        });
        askingForSize_ = false;
        return result == kResultOk;
    }

private:
    /// No screen is larger, and a window's picture has to fit into memory.
    static constexpr int64_t kLongestSide = 16384;

    ~YEditor()
    {
        removed();
        adapter_.release();
    }

    static int Length(int64_t start, int64_t end) noexcept
    {
        return static_cast<int>(std::clamp<int64_t>(end - start, 0, kLongestSide));
    }

    template <typename Body>
    static Result Answer(const char* operation, Body body) noexcept
    {
        return GuardEntry(operation, false, body) ? kResultOk : kResultFalse;
    }

    YAudioPluginVST3Adapter& adapter_; ///< with a reference, since hosts release the two in either order
    YHostedEditor editor_;
    IPlugFrame* frame_ = nullptr; ///< borrowed
    YEditorSize hostSize_;        ///< of the host's window around the view, as the host last made or gave it
    /// What the host took a request for and has not yet given through onSize().
    std::optional<YEditorSize> askedSize_;
    bool askingForSize_ = false;
    std::atomic<uint32_t> references_ = 1;
};

IPlugView* YAudioPluginVST3Adapter::createView(const char* name)
{
    if (name == nullptr || std::string_view(name) != "editor")
        return nullptr;
    return GuardEntry("YAudioPluginVST3Adapter::createView", nullptr, [this] { return new YEditor(*this); });
}

bool YAudioPluginVST3Adapter::ChangeEditorSize(YEditorSize size)
{
    return attachedView_ != nullptr && Plugin().IsEditorShown() && attachedView_->AskForSize(size);
}
