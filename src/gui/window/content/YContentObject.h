/*
 * Lets a class of its own stand in for text and image inside a content. The YContent forwards its
 * measuring and drawing here and passes itself along.
 */
#pragma once

#include "gui/graphics/geometry/YRect.h"

#include <memory>

class YContent;
class YDrawer;

/// A content that measures and draws itself. The YContent that holds it adds the margins and clips.
class YContentObject
{
public:
    virtual ~YContentObject() = default;

    // Called when a record that owns its object is copied, as happens when a shared content is
    // edited.
    virtual std::unique_ptr<YContentObject> Clone() const = 0;
    virtual void Draw(const YContent& content, YDrawer& drawer, const YRect& rect) const = 0;

    virtual YSize Measure(const YContent& content, const YDrawer& drawer) const = 0;
    virtual bool IsReflowable(const YContent& content) const = 0;
    // The height given and the width returned are both without margins.
    virtual int GetWidthForHeight(const YContent& content, const YDrawer& drawer, int height) const = 0;
    // `usedWidth` receives the width really taken, again without margins.
    virtual int GetHeightForWidth(const YContent& content, const YDrawer& drawer, int width, int& usedWidth) const = 0;
    virtual int GetWidth(const YContent& content, const YDrawer& drawer) const = 0;
    virtual int GetHeight(const YContent& content, const YDrawer& drawer) const = 0;
};
