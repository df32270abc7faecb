#pragma once

#include "core/events/YCallback.h"
#include "plugin/core/effect/EffectProtocol.h"

class YControl;
class YPlugin;
class YProductEditor;
struct YPluginDescription;

/// The host's end of the effect protocol. It creates an effect through an interface function and owns it.
class YPluginHost
{
public:
    /// Creates and connects the effect. Throws "Error creating plugin." when the function gives none.
    YPluginHost(YString name, YPluginInterface interfaceFunction);

    /// Destroys the effect, once no block is being processed.
    ~YPluginHost();

    YPluginHost(const YPluginHost&) = delete;
    YPluginHost& operator=(const YPluginHost&) = delete;

    const YString& GetName() const noexcept { return name_; }
    YPluginDescription& GetDescription() const noexcept { return *description_; }
    YPlugin& GetPluginObject() const;

    std::int64_t Call(YPluginCommand command, YCommandArguments arguments = {}) const;

    /// For a parameter that a control has just changed in place.
    void SendParameterChange(int index) const;

    /// Asks the effect, and then the product's editor if one is attached, to add their own controls to the panel's
    /// area for them, or to forget them.
    void CreateEditorControls(YControl& container);
    void DestroyEditorControls(YControl& container);
    bool HasEditorControls() const noexcept { return hasEditorControls_; }

    /// The product's editor that the frame owns, or null when it goes. User-interface thread.
    void AttachEditor(YProductEditor* editor) noexcept { editor_ = editor; }

    /// The handlers of one of the effect's requests; `item` is its argument. They run on the effect's thread, which
    /// may be the audio thread.
    YCallback<YOnItemParams<int>>& On(YHostRequest request);

private:
    static constexpr std::uint64_t kRequestCount = 8;

    static std::int64_t CallbackEntry(void* host, std::uint64_t request, YCommandArguments* arguments);

    YString name_;
    YPluginInterface interfaceFunction_;
    void* plugin_ = nullptr;
    YPluginDescription* description_ = nullptr;
    std::array<YCallback<YOnItemParams<int>>, kRequestCount> handlers_;
    bool hasEditorControls_ = false;
    YProductEditor* editor_ = nullptr; ///< owned by the editor frame, which detaches it before it goes
};
