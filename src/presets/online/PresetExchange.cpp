#include "presets/online/PresetExchange.h"

#include "core/object/YException.h"
#include "data/network/MakerServer.h"
#include "data/network/YHTTPStream.h"
#include "data/streams/YHexaStream.h"
#include "data/streams/YMemoryStream.h"
#include "data/xml/YXMLTreeIterator.h"
#include "presets/store/PresetItems.h"
#include "presets/store/YPresetDocument.h"
#include "presets/store/YPresetStore.h"

#include <algorithm>
#include <array>
#include <limits>

namespace
{
constexpr const char* kLastExchangeAttribute = "LastOnlineExchange";
constexpr int kProgressSteps = 5;
constexpr int kRedirects = 1;

/// The most that the server's decoded reply may hold; a store of thousands of presets is far smaller.
constexpr std::int64_t kMaxReplyBytes = 8 * 1024 * 1024;

/// The mark of the user's own presets once they have had their turn.
constexpr std::int32_t kOfferedIndex = 0;

[[noreturn]] void ThrowServerFailure()
{
    ThrowError("Could not access the preset exchange server.");
}

/// A reply that would fill the memory is no answer.
void CopyBounded(YStream&& source, YStream& target)
{
    constexpr std::int32_t kBlockSize = 16 * 1024;
    std::array<char, kBlockSize> block;
    std::int64_t total = 0;
    for (std::int32_t count = kBlockSize; count == kBlockSize;)
    {
        count = source.ReadFully(block.data(), kBlockSize);
        total += std::max(count, 0);
        if (total > kMaxReplyBytes)
            ThrowServerFailure();
        if (count > 0)
            target.Write(block.data(), count);
    }
}

/// The server's presets; nothing if it gave no usable answer or the user cancelled.
std::optional<YXMLItem> Receive(const YString& address, const YString& storeName, YExchangeProgress& progress)
{
    try
    {
        YHTTPStream http;
        http.Open(YHTTPStream::ParseURL(address), {{"id", storeName}, {"cmd", "receive"}});
        progress.Advance();
        progress.SetInfo(TranslateText("Performing online preset exchange"));
        if (!http.SendRequest(kRedirects))
            return std::nullopt;

        YMemoryStream document;
        CopyBounded(YHexaStream(&http), document);
        document.Seek(0);
        YXMLItem reply;
        reply.Load(document, YXMLCutShort::Refuse);
        if (reply.GetAttributes().IsEmpty() && reply.GetSubItemCount() == 0)
            return std::nullopt;
        return reply;
    }
    catch (const YException&)
    {
        return std::nullopt;
    }
}

/// Removes the presets that earlier exchanges have brought, which the user may have deleted since, and returns the
/// index that this exchange reaches.
std::int32_t DropOldPresets(YXMLItem& reply, std::int32_t reachedIndex)
{
    std::int32_t highest = 0;
    for (YXMLTreeIterator walk(reply); YXMLItem* item = walk.Next();)
    {
        // No reader accepts a store with a nameless folder or preset, so none may get into it.
        if (item->IsNamed(kFolderElement) && item->FindAttribute(kFolderNameAttribute) == nullptr)
            ThrowServerFailure();
        if (!item->IsNamed(kPresetElement))
            continue;
        const std::int32_t index = item->GetAttributeInt(kExchangeIndexAttribute, -1);
        if (item->FindAttribute(kPresetNameAttribute) == nullptr || index == std::numeric_limits<std::int32_t>::max())
            ThrowServerFailure();

        highest = std::max(highest, index);
        if (index < reachedIndex)
            walk.RemoveCurrent();
    }
    return highest + 1;
}

/// A name such as the proposed "Preset 3" marks a sketch that the user did not mean to share.
bool IsWorthOffering(const YXMLItem& preset)
{
    const YString name = preset.GetAttribute(kPresetNameAttribute);
    return preset.FindAttribute(kExchangeIndexAttribute) == nullptr && !name.IsEmpty() && name.FindNoCase("preset") < 0;
}

/// Leaves only the presets to offer and the folders that lead to them. Returns whether there are any.
bool ReduceToOffer(YXMLItem& folder)
{
    bool hasOffer = false;
    for (std::int32_t index = folder.GetSubItemCount(); index-- > 0;)
    {
        YXMLItem& item = folder.GetSubItem(index);
        if (item.IsNamed(kPresetElement) ? IsWorthOffering(item) : ReduceToOffer(item))
            hasOffer = true;
        else
            folder.RemoveSubItem(index);
    }
    return hasOffer;
}

/// Whether the server has acknowledged the offer.
bool Send(const YString& address, const YString& storeName, const YXMLItem& offer)
{
    try
    {
        YMemoryStream document;
        offer.SaveCompressed(document);
        YHTTPStream http;
        http.Open(YHTTPStream::ParseURL(address),
                  {{"id", storeName}, {"cmd", "send"}, {"data", document.ReadAllAsHex(true)}});
        return http.SendRequest(kRedirects) && http.ReadLine().Trimmed().EqualsNoCase("OK");
    }
    catch (const YException&)
    {
        return false;
    }
}
} // namespace

YString GetPresetExchangeURL()
{
    return GetMakerServerURL("/yonlinepresetexchange.php");
}

bool IsOnlineExchangeDue(const YXMLItem& storeRoot, std::int32_t intervalDays, const YDateTime& now)
{
    constexpr std::int64_t kSecondsPerDay = 86400;
    try
    {
        const YDateTime last = YDateTime::FromString(storeRoot.GetRequiredAttribute(kLastExchangeAttribute));
        return now.ToSeconds() - last.ToSeconds() > intervalDays * kSecondsPerDay;
    }
    catch (const YException&)
    {
        return true; // the exchange writes a good date
    }
}

std::int32_t PerformOnlineExchange(const YPresetStore& store, const YString& address, YExchangeProgress& progress)
{
    YPresetDocument document(store.GetStorePath(), "presets");
    YXMLItem& local = document.GetRoot();
    local.SetAttribute(kLastExchangeAttribute, YDateTime::Now().ToString());
    progress.Show(TranslateText("Searching for internet connection for online preset exchange"), kProgressSteps);

    std::optional<YXMLItem> reply = Receive(address, store.GetName(), progress);
    if (!reply)
    {
        document.Save(YPresetDocument::Packing::AsItIs);
        ThrowServerFailure();
    }
    progress.Advance();

    const std::int32_t newIndex = DropOldPresets(*reply, local.GetAttributeInt(kExchangeIndexAttribute));
    const std::int32_t added = MergePresetItems(local, *reply, newIndex);
    progress.Advance();

    YXMLItem offer = local;
    const bool hasOffer = ReduceToOffer(offer);
    progress.Advance();
    if (hasOffer)
    {
        MarkExchangeIndex(local, false, kOfferedIndex);
        if (!Send(address, store.GetName(), offer))
            ThrowServerFailure();
    }
    progress.Advance();

    local.SetAttributeInt(kExchangeIndexAttribute, newIndex);
    document.Save(YPresetDocument::Packing::AsItIs);
    progress.Advance();
    return added;
}
