#pragma once

#include <utility>

/// What an effect takes up at the start of each run and then joins into by itself over longer than the host's block,
/// such as a changed shape (YEffectShape), taken up ahead of the run where a twin plays the old settings beside it
/// (YAudioEffectPlugin::FollowJoinsOf()): the effect takes it up before the twin's run, the twin hears it as the effect
/// does, and neither run takes it up again. One to an instance. Audio thread, apart from Reset().
///
///     void Effect::FollowJoinsOf(YAudioEffectPlugin& effect)
///     {
///         auto& other = static_cast<Effect&>(effect);
///         takeUp_.Lead(other.takeUp_, [&] { return other.TakeUpShapes(); }, [&] { HearShapesAs(other); });
///     }
///
///     void Effect::Process(...)
///     {
///         takeUp_.AtRun([this] { return TakeUpShapes(); });
///         ...
///     }
class YEarlyTakeUp
{
public:
    /// From Prepare(): nothing is taken up ahead.
    void Reset() noexcept { early_ = false; }

    /// In the twin, ahead of its run beside `effect`'s: `takeUp` takes up in the effect what the effect's run would,
    /// unless it has already for that run, and answers whether there was any; `hearAs` then has the twin hear it as the
    /// effect does. The twin's own run takes up nothing.
    template <class TakeUp, class HearAs>
    void Lead(YEarlyTakeUp& effect, TakeUp&& takeUp, HearAs&& hearAs)
    {
        if (!std::exchange(effect.early_, true) && takeUp())
            hearAs();
        early_ = true;
    }

    /// At the start of each run, before any read of what is taken up: `takeUp`, unless it ran ahead of this run.
    template <class TakeUp>
    void AtRun(TakeUp&& takeUp)
    {
        if (!std::exchange(early_, false))
            takeUp();
    }

private:
    bool early_ = false; ///< for the run to come, ahead of it
};
