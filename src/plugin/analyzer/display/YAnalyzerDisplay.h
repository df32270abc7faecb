#pragma once

/// What an analyzer needs of the control that shows it. Both calls come on the user-interface thread.
class YAnalyzerDisplay
{
public:
    /// Settings have been applied: graphs and axes may have to follow, and a hidden sonogram to be released.
    virtual void UpdateGraphs() = 0;

    virtual void Repaint() = 0;

protected:
    ~YAnalyzerDisplay() = default;
};
