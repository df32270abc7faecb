#pragma once

#include "data/xml/YXMLArchive.h"
#include "gui/graphics/geometry/YSize.h"
#include "plugin/core/YAudioPluginAdapter.h"
#include "plugin/core/automation/YAudioPluginAutomation.h"
#include "plugin/core/effect/YBlockTime.h"
#include "plugin/core/processing/ChannelTable.h"
#include "plugin/core/processing/YBusLayout.h"
#include "plugin/core/processing/YProcessingSettings.h"
#include "plugin/core/settings/YEditorMode.h"

#include <atomic>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

struct YAudioBlock;
struct YSignalPath;
class YControl;

/// A plug-in as every host adapter sees it, whatever the plug-in standard: parameters (see the base class), audio,
/// state and editor. A subclass supplies the effect through the virtual operations.
///
/// There are three re-entrant locks, always taken in this order:
///  - the audio lock, which the audio thread only tries. Whoever holds it makes blocks silent instead of late, so it
///    goes with slow work such as loading a state (see YProcessingPause);
///  - the editor lock, over the making and destroying of the editor;
///  - the processing lock, which the audio thread waits for. Hold it briefly, or together with the audio lock.
class YAudioPlugin : public YAudioPluginAutomation
{
public:
    class YEditor;

    /// The results of the four channel-count operations at the last InitProcessing().
    struct ChannelCounts
    {
        int inputs = 0;
        int inputsForMode = 0; ///< what the effect is prepared for
        int outputs = 0;
        int outputsForMode = 0;
    };

    /// Throws YException unless the module has a readable resource "ypresets".
    YAudioPlugin();
    ~YAudioPlugin() override;

    YSynchronizer& GetAudioLock() const noexcept { return audioLock_; }
    YSynchronizer& GetEditorLock() const noexcept { return editorLock_; }

    // What the plug-in is. The subclass and then the host adapter set these before any other thread runs.

    YString productName;
    YString makerName = "Quillfern";
    YString hostInterfaceKind; ///< "VST" or "VST3"
    YBusLayout buses;
    bool midiInput = false;
    bool midiOutput = false;
    bool hostSync = true;            ///< it wants the host's transport
    bool accumulatingEffect = false; ///< Process() adds to its outputs
    YEditorSize defaultEditorSize;
    YEditorMode defaultEditorMode = YEditorMode::Sliders;

    // Setting up

    /// Change it under the processing lock, then call InitProcessing().
    YProcessingSettings processing;

    /// Ignores a rate that is not a positive number of a believable size, and then returns false. Follow it with
    /// InitProcessing().
    bool SetSampleRate(double hostSampleRate);
    double GetHostSampleRate() const;

    /// How many channels of each bus the host really has; -1 leaves a side open. Runs InitProcessing() if the larger
    /// of the two changes, and returns false if that fails.
    bool SetChannelCounts(int inputs, int outputs);

    /// Runs InitProcessing() if the factor changes.
    void SetOversamplingFactor(int factor);

    /// Brings everything in line with the sample rate, the channel counts and `processing`. Returns whether the
    /// plug-in is prepared to process: where it is not, every block is silent until a later call succeeds. Never
    /// throws.
    virtual bool InitProcessing();

    /// The channels of one group. The caller of these and of the group counts holds the processing lock.
    virtual int GetInputChannelCount() const;
    virtual int GetInputChannelCountForMode() const;
    virtual int GetOutputChannelCount() const;
    virtual int GetOutputChannelCountForMode() const;
    const ChannelCounts& GetChannelCounts() const noexcept { return channelCounts_; }

    /// The groups in use, which may be fewer than `buses` has.
    virtual int GetInputGroupCount() const { return buses.GetInputGroupCount(); }
    virtual int GetOutputGroupCount() const { return buses.GetOutputGroupCount(); }

    /// In host samples, with that of the resamplers.
    int ComputeLatency() const;

    /// Tells the host if the latency has changed since the last call.
    virtual void UpdateLatency();

    /// For how many host samples output goes on after the input has ended; negative if it never ends.
    int GetTailSamples() const;

    // Processing

    /// Processes one block, or with `replacing` false adds the result to the outputs. Both lists have a slot for each
    /// channel of `buses` (see ChannelSlot()); any pointer may be null, and so may `inputs`. Inputs are only read, and
    /// may be the outputs. The block is silent if the audio lock is busy or the effect throws.
    void ProcessAudio(const float* const* inputs, float* const* outputs, int frames, bool replacing = true) noexcept;

    /// Where nothing has been processed since the processing was last prepared, takes the settings as they stand as
    /// where the next block starts: what a host sets after this, for a point inside that block, glides across it as
    /// in any later block. A block takes them itself if nothing did. The caller holds the processing lock.
    virtual void StartFromPresentSettings() {}

    /// A bypassed plug-in passes its input on, delayed by its latency. Any thread.
    void SetBypass(bool bypass) noexcept { bypass_ = bypass; }
    bool IsBypassed() const noexcept { return bypass_; }

    /// From `transport`: the tempo, and the rest only while the host plays. The caller holds the processing lock.
    YBlockTime GetHostTransport() const noexcept;

    /// Multiplies the effect's output gain by `factor`. Returns false if it has none.
    virtual bool ApplyGainFactor(double /*factor*/) { return false; }

    /// The linear gain that the automatic gain compensation applies now; 1 while it is off. Any thread.
    double GetCompensationGain() const;

    /// How many seconds of loudness the compensation compares, 0.4 until set; from the next InitProcessing() on.
    void SetCompensationWindow(double seconds);
    double GetCompensationWindow() const;

    // State

    /// Stores the state in an element or loads it from there, taking the locks that it needs.
    virtual void Store(YXMLArchive archive);

    /// The bytes that a host keeps in its project: the document "settings" as a zlib stream, marked with the product's
    /// name. Throws if Store() does.
    std::vector<std::uint8_t> SaveState();

    /// Reads those bytes, or plain XML with any root. Returns false if they are neither, are beyond the limits of a
    /// state or were written by another product, and then changes nothing, or if Store() throws.
    bool LoadState(std::span<const std::uint8_t> bytes) noexcept;

    /// Whether a state bears this product's mark, or, if it bears none, as states written before the mark do not
    /// show by their keys that another product wrote them. A marked one of this product may hold keys that this build
    /// does not know; loading passes over them.
    bool IsStateOfThisProduct(const YXMLItem& state) const;

    /// Whether an unmarked state shows that another product wrote it.
    virtual bool IsStateOfAnotherProduct(const YXMLItem& /*state*/) const { return false; }

    /// Makes the present state the one in which new instances start. Returns whether it could be written.
    bool SetDefaultSettingsToCurrent() noexcept;

    /// Returns false if there are none or they are damaged.
    bool LoadDefaultSettings() noexcept;

    // Presets

    /// The factory presets, or what LoadPresetFile() has put in their place.
    YXMLItem& GetPresetDocument() noexcept { return presetDocument_; }

    /// The "preset" elements directly under the root of that document.
    std::vector<YXMLItem*> GetFactoryPresets();

    /// Returns false, and keeps the presets that there are, if the file is missing or unreadable.
    bool LoadPresetFile(const YString& path) noexcept;

    // Configuration; the rest is in YPluginConfiguration

    /// The product's name without white space, as configuration keys have it.
    YString GetConfigurationName() const;

    /// The user's choice, or else `defaultEditorMode`.
    YEditorMode GetEditorMode() const noexcept;

    // Editor; user-interface thread

    /// Null until CreateEditor() has succeeded.
    YEditor* GetEditor() const noexcept { return editor_.get(); }

    /// Makes the editor, still hidden, and the library's user interface if need be. True only if it made one now.
    bool CreateEditor() noexcept;

    /// Builds the contents anew in the same window, or makes the editor if there is none. Not from a handler that
    /// one of its controls calls at once.
    bool RebuildEditor() noexcept;

    /// A subclass calls it before it destroys what the controls refer to.
    void DestroyEditor() noexcept;

    /// The editor's content has grown or shrunk: the editor grows to what the content now needs as far as its screen
    /// has room, and beyond that gives up height as it does when it opens on a screen too low for it. Where the
    /// content needs less again, the editor goes back to the size that the host or its opening last chose
    /// (YEditor::GetChosenSize()). Does nothing without an editor.
    void RefitEditor();

    /// The host shows or hides the editor.
    virtual void SetEditorOpen(bool shown) { editorShown_ = shown; }
    bool IsEditorShown() const noexcept { return editorShown_; }

    virtual void InvalidateEditor() {}

    /// Runs regularly while the editor is shown.
    virtual void ProcessUpdate() {}

    /// The editor's controls are about to go: forget every pointer to them.
    virtual void OnEditorDestroyed() {}

protected:
    // The steps of CreateEditor(): the first outside the editor lock, the others under it

    /// Gives the library its user interface and returns whether it has one. That takes a style, which this class lacks.
    /// It may tell the user why there is none and wait for an answer, during which the host may close the plug-in: an
    /// implementation touches nothing of it afterwards.
    virtual bool InitializeYWindows();
    virtual std::unique_ptr<YEditor> CreateEditorControl(const YString& name);

    /// Fills GetEditor(), which is empty and has its system window.
    virtual void CreateEditorContents() {}

    /// Where the content lies below the editor's caption: the control whose minimal client size is the size that the
    /// product asks for, beside the rows that it docks around that area. The editor, unless its content says otherwise.
    virtual YControl& GetEditorBody();

    /// The editor has been measured: let it give up height where it is taller than its screen can show, with the
    /// host's frame (YEditor::kHostFrameHeight) around it, and take back what it gave up where it now has room.
    virtual void FitEditorToWorkArea() {}

    /// Lets the editor's content scroll along each side along which the editor needs more than `room`, the size of a
    /// host's window that it must fit into (YEditor::KeepWithinHost()), and measures it so; with no room, lets the
    /// content show whole again.
    virtual void FitEditorInto(std::optional<YSize> /*room*/) {}

    // The effect. All of these run under the processing lock, and lengths are in samples at the processing rate.

    virtual int GetEffectLatency() const { return 0; }

    /// Negative for a tail without end.
    virtual int GetTailLength() const { return -1; }

    /// The magnitude at which oversampled output is clipped; negative for none.
    virtual double GetOutputLimit() const { return -1.0; }

    /// Before and after every block that is not bypassed; `frames` are the host's.
    virtual void PreProcess(int /*frames*/) {}
    virtual void PostProcess(int /*frames*/) {}

    /// After PreProcess(): whether the settings move in the block, so that the automatic gain follows the output from
    /// it (YGainCompensationMeter::FollowSettingsChange()).
    virtual bool MovesSettingsInBlock() const noexcept { return false; }

    /// Once for each such block, before its sub-blocks; `frames` are at the processing rate.
    virtual void PrepareForProcessingOnce(int /*frames*/) {}

    /// One sub-block, with `transport` at its first sample. No slot of either table is null, and no input is an output.
    virtual void Process(const float* const* /*inputs*/, float* const* /*outputs*/, int /*frames*/) {}

    /// The longest sub-block, and the longest while automation ramps. PreProcess() is the place to call it.
    void SetSubBlockLengths(int maximum, int whileAutomated) noexcept;

    /// Whether the block under way is cut into pieces because automation ramps across it. For Process().
    bool IsAutomationRamping() const noexcept { return automationRamping_; }

private:
    static constexpr int kDefaultSubBlockLength = 256;

    /// Turns the window into one for a host to embed, of the size that the user has configured.
    void FitEditorWindow();
    /// Gives the editor the size of the host's window that keeps it, with its content scrolling where it needs more.
    void FitEditorIntoHost();
    /// Measures the editor with the size that the product asks for, which gives way first on a screen whose `room`
    /// is too low for it. Returns whether it did.
    bool MeasureEditorWithin(int room);

    int GetHostChannelCount() const noexcept;
    void PrepareSignalPath();

    void ProcessBlock(const float* const* inputs, float* const* outputs, int frames, bool replacing);
    void ProcessOversampled(const YAudioBlock& block, bool replacing);
    void ProcessDirectly(const YAudioBlock& block, bool replacing);
    void ProcessChannelMode(const YAudioBlock& block);
    void SubtractInputsWhenAsked(const YAudioBlock& block);
    void ProcessSubBlocks(const YAudioBlock& block);
    void ProcessInterpolated(const YAudioBlock& block);
    void ProcessInSteps(const YAudioBlock& block, int length, bool interpolating);
    void SilenceFirstGroup(float* const* outputs, int frames) const noexcept;

    mutable YLock audioLock_;
    mutable YLock editorLock_;

    // Under the processing lock
    std::unique_ptr<YSignalPath> path_;
    double hostSampleRate_ = transport.sampleRate;
    int requestedInputs_ = -1;
    ChannelCounts channelCounts_;
    int maxSubBlockLength_ = std::numeric_limits<int>::max();
    int automationSubBlockLength_ = kDefaultSubBlockLength;
    int reportedLatency_ = 0;
    bool automationRamping_ = false;

    std::atomic<int> requestedOutputs_ = -1; ///< also read for a block that gets no lock
    std::atomic<bool> bypass_ = false;
    std::atomic<bool> editorShown_ = false;
    YXMLItem presetDocument_;
    std::unique_ptr<YEditor> editor_;
};

/// Holds all three locks of a plug-in for a scope. Blocks are silent meanwhile, and the audio thread does not wait.
class [[nodiscard]] YProcessingPause
{
public:
    explicit YProcessingPause(const YAudioPlugin& plugin)
        : audio_(plugin.GetAudioLock()), editor_(plugin.GetEditorLock()), processing_(plugin.GetProcessingLock())
    {
    }

private:
    YLockGuard audio_;
    YLockGuard editor_;
    YLockGuard processing_;
};

/// Holds the plug-in's locks while its state is stored or loaded. Loading pauses processing as YProcessingPause does.
/// Storing only reads, so it leaves the audio lock free: a block then waits for the processing lock, for less than a
/// save takes, instead of being silent.
class [[nodiscard]] YStatePause
{
public:
    YStatePause(const YAudioPlugin& plugin, bool loading)
        : audio_(loading ? &plugin.GetAudioLock() : nullptr),
          editor_(plugin.GetEditorLock()),
          processing_(plugin.GetProcessingLock())
    {
    }

private:
    YLockGuard audio_;
    YLockGuard editor_;
    YLockGuard processing_;
};
