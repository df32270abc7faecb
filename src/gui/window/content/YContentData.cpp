/*
 * Copies, resets and fills the record behind a content, from code or from XML attributes. Setting
 * rich text passes through Clear, which resets the format as well, so the order of calls matters:
 * rich text first, then font, margins and the rest.
 */
#include "gui/window/content/YContentData.h"

#include "data/xml/YXMLItem.h"
#include "gui/richtext/YSTML.h"

// The constructor and destructor are defined here because the header only declares YSTML, and
// richText_ needs the complete type to delete it.
YContentData::YContentData() = default;
YContentData::~YContentData() = default;

YContentData::YContentData(const YContentData& other)
    : YContentFormat(other),
      text_(other.text_),
      image_(other.image_),
      richText_(other.richText_ ? std::make_unique<YSTML>(*other.richText_) : nullptr),
      object_(other.object_.Get()),
      drawProvider_(other.drawProvider_)
{
    // The initializer has only borrowed the object. An owned one is cloned, so that the copy does
    // not depend on the original's lifetime.
    if (other.object_ && other.object_.IsOwner())
        object_ = other.object_->Clone();
    if (other.userValue.GetKind() != YVariant::Kind::Owned)
        userValue = other.userValue.Borrow();
}

void YContentData::Clear()
{
    // Saved beforehand, as the next line resets the whole format.
    const YAlignment keptAlignment = alignment;
    YContentFormat::operator=({});
    alignment = keptAlignment;

    userValue = YVariant::FromInt(0);
    text_ = {};
    image_ = {};
    richText_.reset();
    object_ = {};
    drawProvider_ = nullptr;
}

void YContentData::SetMargins(int x, int y)
{
    marginX = x;
    marginY = y;
}

void YContentData::SetRichText(std::unique_ptr<YSTML> document)
{
    Clear();
    richText_ = std::move(document);
}

void YContentData::SetSTML(const YString& markup)
{
    auto document = std::make_unique<YSTML>();
    // The flag has to be read before SetRichText, whose Clear puts textFlags back to the default.
    document->SetSingleLine(HasFlags(textFlags, TextLayoutFlags::SingleLine));
    document->SetText(markup);
    SetRichText(std::move(document));
}

void YContentData::LoadAttributes(const YXMLItem& item)
{
    if (const YString* markup = item.FindAttribute("stml"))
        SetSTML(*markup);
    else
    {
        if (const YString* text = item.FindAttribute("text"))
            SetText(*text);
        if (const YString* icon = item.FindAttribute("icon"))
            SetStdImage(ParseEnumName<YStdIcon>(*icon));
        else if (const YString* bitmap = item.FindAttribute("bitmap"))
            SetStdBitmap(ParseEnumName<YStdBitmap>(*bitmap));
    }

    // The format attributes come after the content, since SetSTML would wipe them.
    if (const YString* name = item.FindAttribute("font"))
        fontId = ParseEnumName<YStdFont>(*name);
    if (const YString* name = item.FindAttribute("alignment"))
        alignment = name->IsEmpty() ? YAlignment::Center : AlignmentFromText(*name);
    // A local variable takes the number because the margin is optional: without a successful read,
    // marginX stays as it was.
    if (std::int16_t margin = 0; item.ReadAttribute("borderx", margin))
        marginX = margin;
    if (std::int16_t margin = 0; item.ReadAttribute("bordery", margin))
        marginY = margin;
    item.ReadAttribute("spacebetweentextandbitmap", imageGap);
}
