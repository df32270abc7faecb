#include "presets/online/PresetExchange.h"

#include "core/object/YException.h"
#include "data/network/MakerServer.h"
#include "data/network/YHTTPStream.h"
#include "data/streams/YHexaStream.h"
#include "data/streams/YMemoryStream.h"
#include "data/xml/YXMLBudget.h"
#include "presets/store/PresetItems.h"
#include "presets/store/YPresetDocument.h"
#include "presets/store/YPresetStore.h"

#include <algorithm>
#include <array>

namespace
{
constexpr const char* kLastExchangeAttribute = "LastOnlineExchange";
constexpr int kProgressSteps = 5;
constexpr int kRedirects = 1;

/// The highest index that the server may give a preset. It numbers its rounds of presets, and would not reach this
/// in centuries; a higher one would hold back everything that it sends later.
constexpr std::int32_t kMaxExchangeIndex = 1'000'000;

/// The mark of the user's own presets once they have had their turn.
constexpr std::int32_t kOfferedIndex = 0;

/// What went wrong on the server's side, as opposed to the store's.
class ServerFailure final : public YException
{
public:
    ServerFailure() : YException(TranslateText("Could not access the preset exchange server.")) {}
};

[[noreturn]] void ThrowServerFailure()
{
    throw ServerFailure();
}

/// Opens a request that the user can cancel at once, and that waits for the server as long as any other to it.
void OpenRequest(YHTTPStream& http, const YString& address, const YFormFields& fields, YExchangeProgress& progress)
{
    http.SetTimeout(GetMakerServerTimeout());
    http.SetStopToken(progress.GetStopToken());
    http.Open(YHTTPStream::ParseURL(address), fields);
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
        if (total > xml_limits::kMaxReplyBytes)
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
        OpenRequest(http, address, {{"id", storeName}, {"cmd", "receive"}}, progress);
        progress.Advance();
        progress.SetInfo(TranslateText("Performing online preset exchange"));
        if (!http.SendRequest(kRedirects))
            return std::nullopt;

        YMemoryStream document;
        CopyBounded(YHexaStream(&http), document);
        document.Seek(0);
        YXMLItem reply;
        reply.Load(document, YXMLCutShort::Refuse, xml_limits::kExchangeReply);
        if (reply.GetAttributes().IsEmpty() && reply.GetSubItemCount() == 0)
            return std::nullopt;
        return reply;
    }
    catch (const YException&)
    {
        return std::nullopt;
    }
}

bool HasValidName(const YXMLItem& item, const char* attribute)
{
    const YString* const name = item.FindAttribute(attribute);
    return name != nullptr && IsValidPresetName(*name);
}

/// Removes from the folder, and from all that stays in it, the presets that earlier exchanges have brought, which the
/// user may have deleted since, and raises `highest` to the highest index of the presets that it looks at. Throws
/// ServerFailure for what no store may hold.
void DropOldPresets(YXMLItem& folder, std::int32_t reachedIndex, std::int32_t& highest)
{
    folder.RemoveSubItemsIf([&](YXMLItem& item) {
        // No reader accepts a store with a nameless folder or preset, so none may get into it.
        if (item.IsNamed(kFolderElement) && !HasValidName(item, kFolderNameAttribute))
            ThrowServerFailure();
        if (item.IsNamed(kPresetElement))
        {
            const std::int32_t index = item.GetAttributeInt(kExchangeIndexAttribute, -1);
            if (!HasValidName(item, kPresetNameAttribute) || index > kMaxExchangeIndex)
                ThrowServerFailure();
            highest = std::max(highest, index);
            if (index < reachedIndex)
                return true;
        }
        DropOldPresets(item, reachedIndex, highest);
        return false;
    });
}

/// Drops the presets of the reply that the store has reached, and returns the index that this exchange reaches.
std::int32_t DropOldPresets(YXMLItem& reply, std::int32_t reachedIndex)
{
    std::int32_t highest = 0;
    DropOldPresets(reply, reachedIndex, highest);
    return highest + 1;
}

/// A name such as the proposed "Preset 3" marks a sketch that the user did not mean to share. A name that the other
/// users' exchanges would refuse, as an imported file may hold, would make the server's whole reply useless to them,
/// and so would a plain preset beyond what one state may hold, which the store keeps plain for that reason.
bool IsWorthOffering(const YXMLItem& preset)
{
    const YString name = preset.GetAttribute(kPresetNameAttribute);
    return preset.FindAttribute(kExchangeIndexAttribute) == nullptr && IsValidPresetName(name) &&
           name.FindNoCase("preset") < 0 &&
           (preset.FindAttribute(kCompressedAttribute) != nullptr ||
            IsLoadable(preset, xml_limits::kPreset, YXMLLayout::Compact));
}

/// Appends to `offer` the folder's presets to offer and its folders, named as the server may pass them on, that lead to
/// them; the folder's other elements lead to them as folders do. Returns whether there are any.
bool CopyOffer(const YXMLItem& folder, YXMLItem& offer)
{
    bool hasOffer = false;
    for (const YXMLItem& item : folder.SubItems())
    {
        if (item.IsNamed(kPresetElement))
        {
            if (IsWorthOffering(item))
            {
                offer.AddSubItemCopy(item);
                hasOffer = true;
            }
            continue;
        }
        if (item.IsNamed(kFolderElement) && !HasValidName(item, kFolderNameAttribute))
            continue;
        YXMLItem& inner = offer.AddSubItem(item.GetName());
        inner.SetText(item.GetText());
        inner.SetAttributes(item.GetAttributes());
        if (CopyOffer(item, inner))
            hasOffer = true;
        else
            inner.Remove();
    }
    return hasOffer;
}

/// Whether the server has acknowledged the offer.
bool Send(const YString& address, const YString& storeName, const YXMLItem& offer, YExchangeProgress& progress)
{
    try
    {
        YMemoryStream document;
        offer.SaveCompressed(document);
        YHTTPStream http;
        OpenRequest(http, address, {{"id", storeName}, {"cmd", "send"}, {"data", document.ReadAllAsHex(true)}},
                    progress);
        return http.SendRequest(kRedirects) && http.ReadLine().Trimmed().EqualsNoCase("OK");
    }
    catch (const YException&)
    {
        return false;
    }
}

/// The one change that a failed exchange makes to the store, so that the automatic one waits its interval.
void RecordAttempt(const YPresetStore& store, const YString& time)
{
    YPresetDocument document(store.GetStorePath(), "presets");
    document.GetRoot().SetAttribute(kLastExchangeAttribute, time);
    document.Save(YPresetDocument::Packing::AsItIs);
}

/// What follows the reading of the store. Throws ServerFailure for what goes wrong on the server's side.
std::int32_t Exchange(YPresetDocument& document, const YPresetStore& store, const YString& address,
                      YExchangeProgress& progress)
{
    YXMLItem& local = document.GetRoot();
    std::optional<YXMLItem> reply = Receive(address, store.GetName(), progress);
    if (!reply)
        ThrowServerFailure();
    progress.Advance();

    const std::int32_t newIndex = DropOldPresets(*reply, local.GetAttributeInt(kExchangeIndexAttribute));
    const std::int32_t added = MergePresetItems(local, *reply, newIndex);
    progress.Advance();

    YXMLItem offer(local.GetName());
    offer.SetText(local.GetText());
    offer.SetAttributes(local.GetAttributes());
    const bool hasOffer = CopyOffer(local, offer);
    progress.Advance();
    if (hasOffer)
        MarkExchangeIndex(local, false, kOfferedIndex);
    local.SetAttributeInt(kExchangeIndexAttribute, newIndex);
    // Before anything is offered, which a store that is never written could not record.
    document.CheckReadable();
    if (hasOffer && !Send(address, store.GetName(), offer, progress))
        ThrowServerFailure();
    progress.Advance();

    document.Save(YPresetDocument::Packing::AsItIs);
    progress.Advance();
    return added;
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
    const YString attempt = YDateTime::Now().ToString();
    document.GetRoot().SetAttribute(kLastExchangeAttribute, attempt);
    progress.Show(TranslateText("Searching for internet connection for online preset exchange"), kProgressSteps);
    try
    {
        return Exchange(document, store, address, progress);
    }
    catch (const ServerFailure&)
    {
        // The document may hold received presets and marks by now: the store is read afresh.
        RecordAttempt(store, attempt);
        throw;
    }
}
