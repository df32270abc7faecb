#pragma once

#include <memory>
#include <span>
#include <vector>

class YAudioPluginAutomation;
class YAutomationAdapter;

/// Where a numbered parameter lives.
struct YParameterAddress
{
    YAutomationAdapter* adapter = nullptr; ///< null for a number that no parameter has
    int index = 0;
};

/// A plug-in's automation adapters and the numbering of their parameters. The processing lock guards it.
class YAutomationAdapterList
{
public:
    explicit YAutomationAdapterList(YAudioPluginAutomation& owner) noexcept;
    ~YAutomationAdapterList();

    /// The first takes the adapter over; the second only refers to it.
    void Add(std::unique_ptr<YAutomationAdapter> adapter);
    void Add(YAutomationAdapter& adapter);

    /// Sorts the adapters by their order keys and gives their parameters consecutive numbers. An adapter numbered for
    /// the first time keeps the values it shows as those of a fresh instance (YAutomationAdapter::GetDefaultValue01()).
    void Number();

    /// Leaves gaps in the numbers until the next Number().
    void RemoveTemporary();

    void Clear();

    std::span<YAutomationAdapter* const> GetAdapters() const noexcept { return adapters_; }
    int GetParameterCount() const noexcept { return static_cast<int>(addresses_.size()); }
    int GetVisibleParameterCount() const noexcept { return visibleCount_; }
    YParameterAddress Find(int id) const noexcept;

private:
    YAudioPluginAutomation& owner_;
    std::vector<YAutomationAdapter*> adapters_;
    std::vector<std::unique_ptr<YAutomationAdapter>> owned_;
    std::vector<YParameterAddress> addresses_; ///< by parameter number
    int visibleCount_ = 0;
};
