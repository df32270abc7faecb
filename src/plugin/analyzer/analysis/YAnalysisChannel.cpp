/*
 * Keeps the links between channels and listeners on both sides, so that whichever is destroyed
 * first takes itself off the other's list.
 */
#include "plugin/analyzer/analysis/YAnalysisChannel.h"

YAnalysisChannel::Listener::~Listener()
{
    while (!sources_.empty())
        sources_.back()->RemoveListener(*this);
}

YAnalysisChannel::~YAnalysisChannel()
{
    while (!listeners_.empty())
        RemoveListener(*listeners_.back());
}

void YAnalysisChannel::AddListener(Listener& listener)
{
    // Removing it first keeps a listener that is added twice from being called twice for each
    // block.
    RemoveListener(listener);
    listener.sources_.push_back(this);
    listeners_.push_back(&listener);
}

void YAnalysisChannel::RemoveListener(Listener& listener) noexcept
{
    std::erase(listeners_, &listener);
    std::erase(listener.sources_, this);
}

void YAnalysisChannel::Reset() noexcept
{
    for (Level& level : levels_)
    {
        for (const auto& processor : level.processors)
        {
            if (processor)
                processor->Reset();
        }
    }
}
