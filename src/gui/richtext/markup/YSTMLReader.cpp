/*
 * Sorts parsed elements into those to record and those to apply. While a tagset is open, its
 * elements are stored unapplied, but text still goes straight to the builder. A name the builder
 * does not know is looked up among the tagsets, whose elements then pass through Apply again and
 * may name further tagsets.
 */
#include "gui/richtext/markup/YSTMLReader.h"

#include "gui/richtext/markup/YSTMLAttributes.h"

bool YSTMLReader::OnElement(const YString& name, YAttributeList& attributes, bool closing)
{
    if (name.EqualsNoCase("tagset"))
    {
        isRecording_ = !closing;
        if (isRecording_)
        {
            const YString* tagName = YSTMLAttributes(attributes).Find("name");
            tagSets_.push_back({tagName ? *tagName : YString()});
        }
    }
    else if (isRecording_)
        tagSets_.back().elements.push_back({name, attributes, closing});
    else
        Apply(name, attributes, closing, 0);
    return false;
}

bool YSTMLReader::OnText(const YString& text)
{
    builder_.AddText(text);
    return false;
}

void YSTMLReader::Apply(const YString& name, const YAttributeList& attributes, bool closing, int depth)
{
    if (builder_.ApplyElement(name, YSTMLAttributes(attributes), closing) || depth == kMaxReplayDepth)
        return;

    // Built-in names win over tagsets. Tagsets that share a name are all replayed, in the order of
    // their definition.
    for (TagSet& tagSet : tagSets_)
    {
        if (!tagSet.isReplaying && tagSet.name.EqualsNoCase(name))
            Replay(tagSet, closing, depth + 1);
    }
}

void YSTMLReader::Replay(TagSet& tagSet, bool closing, int depth)
{
    // Stops a tagset that contains its own name, directly or through another, from replaying
    // itself.
    tagSet.isReplaying = true;
    const std::size_t count = tagSet.elements.size();
    for (std::size_t i = 0; i < count && replayedElements_ < kMaxReplayedElements; ++i)
    {
        // Counts over the whole text, not for each replay.
        ++replayedElements_;

        // A closing tag closes, from the last to the first, what the tagset opens.
        const RecordedElement& element = tagSet.elements[closing ? count - 1 - i : i];
        if (!closing || !element.closing)
            Apply(element.name, element.attributes, closing || element.closing, depth);
    }
    tagSet.isReplaying = false;
}
