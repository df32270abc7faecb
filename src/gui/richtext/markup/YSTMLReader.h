#pragma once

#include "data/xml/YMLParser.h"
#include "gui/richtext/markup/YSTMLBuilder.h"

/// Reads one text into a document. It records and replays tagsets, and hands everything else to a YSTMLBuilder.
///
/// A tagset defines an element of the text's own: after <tagset name=key><b><cred></tagset>, <key> opens both and
/// </key> closes them.
class YSTMLReader final : public YMLParser
{
public:
    /// Tagsets that use each other can stand for millions of elements. Replay stops at these limits.
    static constexpr int kMaxReplayDepth = 16;
    static constexpr int kMaxReplayedElements = 20'000;

    YSTMLReader(YSTMLContainer& document, bool singleLine) noexcept
        : YMLParser(TextBlanks::Keep), builder_(document, singleLine)
    {
    }

private:
    struct RecordedElement
    {
        YString name;
        YAttributeList attributes;
        bool closing = false;
    };

    struct TagSet
    {
        YString name;
        std::vector<RecordedElement> elements{};
        bool isReplaying = false;
    };

    bool OnElement(const YString& name, YAttributeList& attributes, bool closing) override;
    bool OnText(const YString& text) override;

    void Apply(const YString& name, const YAttributeList& attributes, bool closing, int depth);
    void Replay(TagSet& tagSet, bool closing, int depth);

    YSTMLBuilder builder_;
    std::vector<TagSet> tagSets_;
    bool isRecording_ = false; ///< into the last tagset
    int replayedElements_ = 0;
};
