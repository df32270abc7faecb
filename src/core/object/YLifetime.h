#pragma once

#include <memory>

/// The life of the object that holds it as a member: it begins with the object and ends with it. A Watch taken of it
/// tells afterwards whether the object is still there.
///
///     const YLifetime::Watch pluginAlive(plugin.GetLifetime());
///     RunMeasurement(plugin, owner); // a nested loop, in which the host may close the plug-in
///     if (pluginAlive)
///         plugin.SetAutomaticGain(false);
///
/// A copy of an object is another object: a copied or assigned YLifetime keeps a life of its own. For one thread.
class YLifetime
{
public:
    class Watch;

    YLifetime() = default;
    YLifetime(const YLifetime&) noexcept {}
    YLifetime& operator=(const YLifetime&) noexcept { return *this; }
    ~YLifetime() = default;

    /// Ends the life before the member goes, for an object whose destructor first lets go of what refers to it: every
    /// Watch then tells that it has ended, and one taken afterwards sees no life.
    void End() noexcept { cell_.reset(); }

private:
    std::shared_ptr<const bool> cell_ = std::make_shared<const bool>(true); ///< weakly shared with every Watch
};

/// Whether the object of a YLifetime is still there. One made without a lifetime watches nothing and is never alive.
class YLifetime::Watch
{
public:
    Watch() noexcept = default;
    explicit Watch(const YLifetime& lifetime) noexcept : cell_(lifetime.cell_) {}

    bool IsAlive() const noexcept { return !cell_.expired(); }
    bool HasEnded() const noexcept { return cell_.expired(); }
    explicit operator bool() const noexcept { return IsAlive(); }

private:
    std::weak_ptr<const bool> cell_;
};
