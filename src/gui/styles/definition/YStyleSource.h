#pragma once

#include "gui/graphics/bitmaps/YBitmap.h"

#include <map>
#include <memory>

/// The colours with which a style tints its pictures, and which the user can change.
using YMainColors = std::array<YColor, 4>;

/// The attribute of a definition or a configuration that holds a main colour.
YString GetMainColorKey(std::size_t index);

/// What the root of a definition says about all of it.
struct YStyleSettings
{
    /// Truncated toward zero.
    int ScaleX(int length) const noexcept;
    int ScaleY(int length) const noexcept;

    /// Whether the scale is one at which pictures are resampled: below 1, or from 1.5 up. Between the two the sharp
    /// original looks better than one enlarged by so little.
    bool ResamplesPictures() const noexcept;

    YMainColors mainColors{};
    YColor iconColor;
    double resizeX = 1.0;
    double resizeY = 1.0;
    /// Set while the parts that are drawn at their pictures' size, such as the marks of check boxes and the dials of
    /// knobs, are read: their pictures, cuts and borders then follow the scale as the text does.
    bool picturesAtScale = false;
};

/// A definition while it is being read: its resources, and the settings that apply to each element.
class YStyleSource : public YStyleSettings
{
public:
    /// Throws YException if the root has no "iconcolor".
    explicit YStyleSource(YResourceTable& resources);

    const YResourceTable& GetResources() const noexcept { return resources_; }
    YXMLItem& GetRoot() const noexcept { return resources_.GetIndex(); }

    /// One transparent pixel if there is no such resource. Throws YException if it is no TGA image.
    YBitmap LoadImage(const YString& name) const;

    /// The same at the style's scale, where ResamplesPictures().
    YBitmap LoadScaledImage(const YString& name) const;

private:
    YResourceTable& resources_;
    /// Each picture as it was decoded the first time that an element asked for it. The copies of a source that read
    /// parts of the same definition share them.
    std::shared_ptr<std::map<const YResourceTable::Resource*, YBitmap>> decoded_;
};

/// An attribute in pixels. It is limited to far more than any screen has, so that sums of lengths cannot overflow.
int ReadLength(const YXMLItem& element, const YString& name, int fallback = 0);

/// Throws YException if the attribute is missing.
int ReadRequiredLength(const YXMLItem& element, const YString& name);
