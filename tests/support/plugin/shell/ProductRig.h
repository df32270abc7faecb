#pragma once

#include "core/events/YEvent.h"
#include "core/events/YEventTarget.h"
#include "core/threads/YRisingCount.h"
#include "plugin/shell/YQuillfernAudioEffectPlugin.h"
#include "support/TestSignals.h"
#include "support/plugin/core/RecordingHost.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

/// A whole plug-in, set up for stereo as a host would. The module must exist (see TestModule).
class ProductRig
{
public:
    static constexpr double kSampleRate = 48000.0;
    static constexpr int kBlockLength = 512;
    static constexpr int kLongestBlock = 8192;

    /// Unless `prepared` is false, as before a host's first start of the processing, which Prepare() then makes.
    explicit ProductRig(const YProductTraits& traits, double sampleRate = kSampleRate, bool prepared = true);

    void Prepare(double sampleRate = kSampleRate);

    YQuillfernAudioEffectPlugin& operator*() const { return *plugin_; }
    YQuillfernAudioEffectPlugin* operator->() const { return plugin_.get(); }

    /// Loads a state given as plain XML in which ' stands for " as the plug-in's own, as the host's LoadState() does
    /// once it has found it to be so: a state may then give only the keys that a test is about, and the rest take
    /// their defaults. Fails the test if it is no XML.
    void Load(std::string xml);
    YXMLItem Save();

    /// By full name. An unknown one fails the test.
    int Find(const YString& name) const;
    double Get(const YString& name) const { return plugin_->GetParameter(Find(name)); }
    void Set(const YString& name, double value01) { plugin_->SetParameter(Find(name), value01); }

    /// Has the first target of LFO 1 drive the parameter of that full name, or, where `enabled` is false, be assigned
    /// to it and drive nothing. The LFO runs once a host switches it on ("LFO 1 - Enabled").
    void DriveByLFO(const YString& name, bool enabled = true);

    /// Creates the editor and opens it as a host does; throws if the plug-in has none. The test shows it.
    YControl& OpenEditor();

    /// What the open editor's parameter panel shows for the effect's parameter at `index`, or on the page "Advanced
    /// settings"; null where it shows nothing or no editor is open. See YPluginParameters::GetControl().
    YControl* FindControl(int index, bool advanced = false) const;

    void SendMIDI(int status, int first, int second = 0);

    /// One block of at most kLongestBlock frames with the input on both channels. Allocates nothing.
    void ProcessBlock(std::span<const float> input, std::span<float> left);

    /// The left output, played in blocks of `blockLength` frames, 1..kLongestBlock.
    sound::Signal Process(sound::Signal input, int blockLength = kBlockLength);
    sound::Signal Render(double seconds) { return Process(sound::Silence(sound::Frames(seconds, kSampleRate))); }

    RecordingHost host;

private:
    std::unique_ptr<YQuillfernAudioEffectPlugin> plugin_;
    std::vector<float> right_ = std::vector<float>(kLongestBlock);
};

/// Plays silence through a rig on a thread of its own, block after block as a host's audio thread does, from its
/// construction until Stop() or its destruction. For the tests that ThreadSanitizer watches while a user edits.
///
/// A thread that only yields between blocks can take the processing lock again before a waiting one wakes, and starve
/// the user-interface thread. So the blocks come in batches, each granted by the user-interface thread when it next
/// handles its events. Construct and destroy it on that thread.
class BackgroundPlayback
{
public:
    static constexpr int kBatch = 4; ///< blocks that each handling of the events grants

    explicit BackgroundPlayback(ProductRig& rig);
    ~BackgroundPlayback() { Stop(); }

    BackgroundPlayback(const BackgroundPlayback&) = delete;
    BackgroundPlayback& operator=(const BackgroundPlayback&) = delete;

    /// Returns once the thread has ended.
    void Stop();

private:
    /// Sleeps, without the processing lock, until the next batch is granted or the playing stops.
    void AwaitBatch();

    std::atomic<bool> playing_ = true;
    YRisingCount grants_;   ///< of batches, by the user-interface thread, and once more by Stop()
    int batchesPlayed_ = 0; ///< the audio thread's own
    YEventTarget grantor_;
    YEvent<> onBatchPlayed_; ///< posted by the audio thread, handled by the user-interface thread
    std::thread thread_;
};

/// Builds the plug-in's editor in another editor mode, and again in the mode it had when the scope ends. The mode is
/// the product's setting, which later tests read too.
class EditorModeScope
{
public:
    EditorModeScope(YAudioPlugin& plugin, YEditorMode mode);
    ~EditorModeScope();

    EditorModeScope(const EditorModeScope&) = delete;
    EditorModeScope& operator=(const EditorModeScope&) = delete;

private:
    YAudioPlugin& plugin_;
    const YEditorMode before_;
};
