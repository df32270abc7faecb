#pragma once

#include "gui/richtext/items/YSTMLParagraph.h"

class YSTMLContainer;
class YSTMLTableRow;

/// Turns the built-in elements and the text between them into the items of a document.
///
/// Nothing needs to be balanced: a closing tag ends whatever of its kind was opened last, and what has no place
/// where it stands is dropped.
class YSTMLBuilder
{
public:
    /// Rows and list items nested deeper are ignored: layout recurses, and measures some cells twice at each level.
    static constexpr std::size_t kMaxRowDepth = 10;

    YSTMLBuilder(YSTMLContainer& document, bool singleLine) noexcept;

    /// False if the name is none of the built-in ones.
    bool ApplyElement(const YString& name, const YSTMLAttributes& attributes, bool closing);
    void AddText(const YString& text);

private:
    // Each of these returns whether it knows the name.
    bool ApplyStyle(const YString& name, const YSTMLAttributes& attributes, bool closing);
    bool ApplyParagraph(const YString& name, const YSTMLAttributes& attributes, bool closing);
    bool ApplyTable(const YString& name, const YSTMLAttributes& attributes, bool closing);
    bool ApplyObject(const YString& name, const YSTMLAttributes& attributes, bool closing);

    YSTMLRunStyle GetStyle() const;

    // These need a container.
    YSTMLParagraph& BeginParagraph();
    YSTMLParagraph& GetParagraph() { return paragraph_ ? *paragraph_ : BeginParagraph(); }

    /// Null where no row may stand.
    YSTMLTableRow* BeginRow();
    void BeginListItem(const YSTMLAttributes& attributes);
    void EndRow();
    void Enter(YSTMLContainer* container) noexcept;

    YSTMLContainer& document_;
    YSTMLContainer* container_;           ///< null between the cells of a row
    YSTMLParagraph* paragraph_ = nullptr; ///< takes the next text
    std::vector<YSTMLTableRow*> rows_;    ///< open rows and list items

    std::vector<YStdFont> fonts_;
    std::vector<YStdColor> colors_;
    std::vector<std::uint8_t> alphas_;
    int inverseDepth_ = 0; ///< negative after stray closing tags

    YSTMLAlignment alignment_ = YSTMLAlignment::Justify; ///< outlives its closing tag, which texts rely on
    bool singleLine_;
};
