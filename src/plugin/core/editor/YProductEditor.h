#pragma once

#include <concepts>
#include <memory>

class YControl;
class YEditorContext;
class YPanelLayout;

/// The base of each product's editor, the face beside its effect class: it lives in the product's folder as
/// `<Name>Editor.h/.cpp`, and the product's traits name its maker (`createEditor`, see CreateProductEditor()).
///
/// The shared frame (the caption row, the parameter panel, the menus and the control bar) makes one when the editor
/// opens and destroys it before the editor's controls go, or before they are rebuilt in another editor mode. It lives
/// on the user-interface thread, from the frame's first layout to its teardown.
///
/// A product's editor owns every window that it opens: hold each in a `std::unique_ptr` member, so that destroying
/// the editor closes them first. It reads what the audio side publishes on OnIdle(), and never a pointer into the
/// effect that the audio thread may change.
class YProductEditor
{
public:
    explicit YProductEditor(YEditorContext& context) noexcept : context_(context) {}
    virtual ~YProductEditor() = default;

    YProductEditor(const YProductEditor&) = delete;
    YProductEditor& operator=(const YProductEditor&) = delete;

    /// Says how the parameter panel lays out the effect's parameters: their groups, grids, labels and pages. It runs
    /// once, before the panel is built; what it leaves alone is shown plainly.
    virtual void DescribePanel(YPanelLayout& /*layout*/) const {}

    /// Adds the product's own controls to the panel's area for them, which owns them. It runs each time the panel is
    /// built, after the parameters' controls; the frame's "UserControls" row (YEditorContext) is the other place.
    virtual void CreateControls(YControl& /*container*/) {}

    /// The panel is about to delete those controls: forget every pointer to them.
    virtual void DestroyControls(YControl& /*container*/) {}

    /// Every tick of the editor's timer (50 ms) while the host shows it: the place to take what the audio thread
    /// has published and repaint.
    virtual void OnIdle() {}

    /// After the processing was set up anew while the editor is shown: the format may be another, and since loading
    /// and randomising end so, any setting may be too.
    virtual void OnOutdated() {}

protected:
    YEditorContext& GetContext() const noexcept { return context_; }

private:
    YEditorContext& context_;
};

/// Makes a product's editor. The value of `YProductTraits::createEditor`.
using YProductEditorFactory = std::unique_ptr<YProductEditor> (*)(YEditorContext& context);

/// The factory for an editor class with the constructor `Editor(YEditorContext&)`.
template <std::derived_from<YProductEditor> Editor>
std::unique_ptr<YProductEditor> CreateProductEditor(YEditorContext& context)
{
    return std::make_unique<Editor>(context);
}
