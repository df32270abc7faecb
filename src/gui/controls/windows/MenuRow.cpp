/*
 * Builds each menu row as a one-line table with a picture cell and a text cell, so that texts line
 * up whether or not a row has a picture. The overloads for plain text escape it and then call
 * those for markup, which all end in MakeRow().
 */
#include "gui/controls/windows/MenuRow.h"

#include "data/xml/Entities.h"
#include "gui/richtext/YSTML.h"

namespace
{

YString IconTag(std::optional<YStdIcon> icon)
{
    // Without an icon the cell is left empty but still takes its width.
    return icon ? "<img icon=" + GetEnumName(*icon) + " align=center valign=center>" : YString();
}

std::unique_ptr<YSTML> MakeRow(const YString& imageTag, const YString& textCell)
{
    return std::make_unique<YSTML>(
        "<tr padding=0 cellspaces=0 height=100%><td valign=center width=MaxStdIconSizeX fillalpha=50 padding=3>" +
        imageTag + "</td>" + textCell + "</tr>");
}

YContent MakePlainRow(const YString& imageTag, const YString& text, const YBitmap* image)
{
    auto row = MakeRow(imageTag, "<td valign=center>" + text + "</td>");
    // Number 0 is the one that the image tag refers to. It has to be registered before the row is
    // moved into the content.
    if (image != nullptr)
        row->RegisterImage(0, image);
    YContent content(std::move(row));
    content.Edit().SetMargins(0, 0);
    return content;
}

} // namespace

YContent MakeMenuRow(const YString& text, std::optional<YStdIcon> icon)
{
    return MakePlainRow(IconTag(icon), text, nullptr);
}

YContent MakeMenuRow(const YString& text, const YBitmap& image)
{
    return MakePlainRow("<img number=0 align=center valign=center>", text, &image);
}

YContent MakeMenuRow(const YString& title, const YString& description, std::optional<YStdIcon> icon)
{
    YContent content(
        MakeRow(IconTag(icon), "<td valign=center autosize=1><p><b>" + title + "</b><p>" + description + "</td>"));
    // The picture column starts where that of a one-line row does; the two lines keep their room above and below.
    content.Edit().marginX = 0;
    return content;
}

YContent MakeMenuRow(const YPlainText& text, std::optional<YStdIcon> icon)
{
    return MakeMenuRow(markup::EncodeEntities(text.text), icon);
}

YContent MakeMenuRow(const YPlainText& text, const YBitmap& image)
{
    return MakeMenuRow(markup::EncodeEntities(text.text), image);
}

YContent MakeMenuRow(const YString& title, const YPlainText& description, std::optional<YStdIcon> icon)
{
    // Only the description is escaped; the title is still read as markup.
    return MakeMenuRow(title, markup::EncodeEntities(description.text), icon);
}
