/*
 * Builds the item tree while tags and text arrive in reading order. Four handlers are tried in
 * turn, and the first that knows the name ends the search, even if it then drops the element. Text
 * goes to the current paragraph, which is created on demand in the current container. Open rows
 * form a stack that leads back to the enclosing cell or the document. Styles have stacks of their
 * own, so a font opened in one cell carries on into the next until it is closed.
 */
#include "gui/richtext/markup/YSTMLBuilder.h"

#include "gui/richtext/items/YSTMLTableRow.h"
#include "gui/richtext/markup/YSTMLAttributes.h"
#include "gui/richtext/objects/YSTMLIndicator.h"
#include "gui/richtext/objects/YSTMLLine.h"
#include "gui/richtext/objects/YSTMLRectangle.h"

namespace
{

template <class Value>
struct Tag
{
    const char* name;
    Value value;
};

constexpr Tag<YStdFont> kFontTags[] = {
    {"b", YStdFont::Bold},    {"i", YStdFont::Italic},  {"s", YStdFont::Small},   {"l1", YStdFont::Large1},
    {"l2", YStdFont::Large2}, {"l3", YStdFont::Large3}, {"l4", YStdFont::Large4}, {"normal", YStdFont::Normal},
};

constexpr Tag<YStdColor> kColorTags[] = {
    {"cd", YStdColor::Text},    {"cred", YStdColor::Red},     {"cgreen", YStdColor::Green},
    {"cblue", YStdColor::Blue}, {"clight", YStdColor::Light}, {"cdark", YStdColor::Dark},
};

constexpr Tag<YSTMLAlignment> kAlignmentTags[] = {
    {"left", YSTMLAlignment::Left},
    {"center", YSTMLAlignment::Center},
    {"right", YSTMLAlignment::Right},
    {"justify", YSTMLAlignment::Justify},
};

template <class Value, std::size_t Count>
std::optional<Value> FindTag(const Tag<Value> (&tags)[Count], const YString& name)
{
    const auto found = std::ranges::find_if(tags, [&](const Tag<Value>& tag) { return name.EqualsNoCase(tag.name); });
    return found != std::end(tags) ? std::optional(found->value) : std::nullopt;
}

// A closing tag removes the top entry without comparing values: after <b><i></b> the text is bold.
// On an empty stack it does nothing.
template <class Value>
void PushOrPop(std::vector<Value>& stack, Value value, bool closing)
{
    if (!closing)
        stack.push_back(value);
    else if (!stack.empty())
        stack.pop_back();
}

template <class Value>
std::optional<Value> Top(const std::vector<Value>& stack)
{
    return stack.empty() ? std::nullopt : std::optional(stack.back());
}

constexpr std::uint8_t kOpaque = 255;

} // namespace

YSTMLBuilder::YSTMLBuilder(YSTMLContainer& document, bool singleLine) noexcept
    : document_(document), container_(&document), singleLine_(singleLine)
{
}

bool YSTMLBuilder::ApplyElement(const YString& name, const YSTMLAttributes& attributes, bool closing)
{
    return ApplyStyle(name, attributes, closing) || ApplyParagraph(name, attributes, closing) ||
           ApplyTable(name, attributes, closing) || ApplyObject(name, attributes, closing);
}

void YSTMLBuilder::AddText(const YString& text)
{
    // Between the cells of a row there is no container, so blanks and line feeds in the markup
    // there vanish.
    if (container_)
        GetParagraph().AppendText(text);
}

bool YSTMLBuilder::ApplyStyle(const YString& name, const YSTMLAttributes& attributes, bool closing)
{
    if (const auto font = FindTag(kFontTags, name))
        PushOrPop(fonts_, *font, closing);
    else if (const auto color = FindTag(kColorTags, name))
        PushOrPop(colors_, *color, closing);
    else if (name.EqualsNoCase("ci"))
        inverseDepth_ += closing ? -1 : 1;
    else if (name.EqualsNoCase("alpha"))
    {
        // An <alpha> without a value counts as opaque. The value is decimal and keeps its low
        // eight bits, so 300 becomes 44.
        std::uint8_t alpha = kOpaque;
        attributes.Read("value", alpha);
        PushOrPop(alphas_, alpha, closing);
    }
    else
        return false;

    // Later text must not join the run in the old style. Without a container the stacks have still
    // changed, and the next paragraph starts from them.
    if (container_)
        GetParagraph().BeginRun(GetStyle());
    return true;
}

bool YSTMLBuilder::ApplyParagraph(const YString& name, const YSTMLAttributes& attributes, bool closing)
{
    const auto alignment = FindTag(kAlignmentTags, name);
    if (!alignment && !name.EqualsNoCase("p"))
        return false;

    if (closing)
    {
        // Only the paragraph ends. The next text opens another one with the same alignment.
        paragraph_ = nullptr;
        return true;
    }

    // A plain <p> keeps the alignment in force. An alignment tag changes it even where no
    // paragraph can be placed.
    alignment_ = alignment.value_or(alignment_);
    if (container_)
        BeginParagraph().LoadAttributes(attributes);
    return true;
}

bool YSTMLBuilder::ApplyTable(const YString& name, const YSTMLAttributes& attributes, bool closing)
{
    const bool isRow = name.EqualsNoCase("tr");
    if (isRow || name.EqualsNoCase("li"))
    {
        // Either closing tag ends the innermost open row, whether <tr> or <li> began it.
        if (closing)
            EndRow();
        else if (!isRow)
            BeginListItem(attributes);
        else if (YSTMLTableRow* row = BeginRow())
            row->LoadAttributes(attributes);
        return true;
    }

    if (!name.EqualsNoCase("td"))
        return false;

    // A new <td> also ends a cell that was left open, because entering the new one replaces the
    // container. Outside a row the tag is ignored.
    if (!rows_.empty() && !closing)
    {
        YSTMLTableCell& cell = rows_.back()->AddCell();
        cell.LoadAttributes(attributes);
        Enter(&cell);
    }
    else if (!rows_.empty() && rows_.back()->GetLastCell())
        Enter(nullptr);
    return true;
}

bool YSTMLBuilder::ApplyObject(const YString& name, const YSTMLAttributes& attributes, bool closing)
{
    // A closing tag, or a place between cells, yields no object, but the name still counts as
    // known.
    const bool isPlaced = !closing && container_;
    if (name.EqualsNoCase("img"))
    {
        if (isPlaced)
        {
            YSTMLImage image;
            image.LoadAttributes(attributes);
            GetParagraph().AppendImage(image, GetStyle());
        }
        return true;
    }

    const bool isLine = name.EqualsNoCase("hline");
    std::unique_ptr<YSTMLObject> block;
    if (isLine)
        block = std::make_unique<YSTMLLine>();
    else if (name.EqualsNoCase("rectangle"))
        block = std::make_unique<YSTMLRectangle>();
    else if (name.EqualsNoCase("indicator"))
        block = std::make_unique<YSTMLIndicator>();
    else
        return false;

    if (isPlaced)
    {
        container_->Append(std::move(block)).LoadAttributes(attributes);

        // After the other blocks, text goes on in the paragraph above them.
        if (isLine)
            paragraph_ = nullptr;
    }
    return true;
}

YSTMLRunStyle YSTMLBuilder::GetStyle() const
{
    // An empty font or colour stack leaves the choice to the document's default. Nested <ci> tags
    // do not cancel each other: the text stays inverse until the count is back at 0.
    return {Top(fonts_), Top(colors_), Top(alphas_).value_or(kOpaque), inverseDepth_ > 0};
}

YSTMLParagraph& YSTMLBuilder::BeginParagraph()
{
    // The container owns the paragraph, and the pointer only marks where text goes. Passing the
    // style lets open font and colour tags continue across paragraphs.
    paragraph_ = &container_->Append(std::make_unique<YSTMLParagraph>(alignment_, singleLine_, GetStyle()));
    return *paragraph_;
}

YSTMLTableRow* YSTMLBuilder::BeginRow()
{
    if (!container_ || rows_.size() == kMaxRowDepth)
        return nullptr;

    rows_.push_back(&container_->Append(std::make_unique<YSTMLTableRow>()));
    // Nothing can be placed in the row until its first cell is entered.
    Enter(nullptr);
    return rows_.back();
}

// A list item is a row of two cells: a bullet as wide as its picture, and a cell for the content.
// The second keeps its default width of 0 percent and so takes all that the bullet leaves.
void YSTMLBuilder::BeginListItem(const YSTMLAttributes& attributes)
{
    YSTMLTableRow* row = BeginRow();
    if (!row)
        return;

    int size = 2;
    attributes.Read("size", size);
    // Every size other than 1 and 2 gives the third bullet, including 0 and negative ones.
    const YStdIcon bullet = size == 1 ? YStdIcon::Bullet1 : size == 2 ? YStdIcon::Bullet2 : YStdIcon::Bullet3;

    YSTMLTableCell& bulletCell = row->AddCell();
    bulletCell.autosize = true;
    bulletCell.verticalPlacement = YVerticalObjectLayout::Center;
    bulletCell.Append(std::make_unique<YSTMLImage>(bullet));
    Enter(&row->AddCell());
}

void YSTMLBuilder::EndRow()
{
    if (rows_.empty())
        return;

    rows_.pop_back();
    // A nested row can only begin inside the last cell of the row around it, so that cell is where
    // content continues.
    Enter(rows_.empty() ? &document_ : rows_.back()->GetLastCell());
}

void YSTMLBuilder::Enter(YSTMLContainer* container) noexcept
{
    container_ = container;
    // The old paragraph belongs to the container being left. If it stayed current, new text would
    // land there.
    paragraph_ = nullptr;
}
