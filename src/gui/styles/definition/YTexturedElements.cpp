/*
 * Reads the look of each type of control from a textured definition, then answers which part
 * belongs to a type. Loading also adjusts the size tables, which must already hold the
 * definition's own sizes. Elements are read first and sizes raised last, since the sizes come from
 * the loaded pictures. The Find methods return pointers into this object, so they are valid only
 * as long as it lives and stays in place.
 */
#include "gui/styles/definition/YTexturedElements.h"

#include "core/diagnostics/EntryGuard.h"
#include "gui/graphics/colors/ColorText.h"
#include "gui/styles/definition/YStyleTables.h"

void YTexturedElements::Load(const YStyleSource& source, YStyleTables& tables)
{
    const YXMLItem& root = source.GetRoot();
    // A missing element throws and ends the whole load, leaving the later members as they were.
    const auto load = [&](auto& element, const char* name) { element.Load(root.GetRequiredSubItem(name), source); };
    // The marks of check boxes, radio buttons and list items are drawn at their pictures' size, so they are scaled with
    // the text.
    YStyleSource atScale = source;
    // Set on a copy, so the elements read through `source` are unaffected. The copy shares the
    // decoded pictures, so none is decoded again for it.
    atScale.picturesAtScale = true;
    const auto loadAtScale = [&](auto& element, const char* name) {
        element.Load(root.GetRequiredSubItem(name), atScale);
    };

    load(window, "window");
    load(panel, "panel");
    load(control, "control");
    load(edit, "edit");
    load(menu, "menu");
    load(button, "button");
    load(captionButton, "captionbutton");
    loadAtScale(checkBox, "checkbox");
    // A definition without a radio button of its own uses the check box's element for both.
    loadAtScale(radioButton, root.FindSubItem("radiobutton") != nullptr ? "radiobutton" : "checkbox");
    load(tracker, "tracker");
    load(progressBar, "progressbar");
    // Unlike the elements around it, a faulty dial does not stop the load.
    LoadDials(source, tables);
    load(hScrollBar, "hscrollbar");
    load(vScrollBar, "vscrollbar");
    load(tabSet, "tabset");
    load(menuBar, "menubar");
    loadAtScale(controlCheckBoxIcons, "controlcheckbox");
    load(listItems, "listcontrol");
    // The "menu" element is read twice: above for the menu's frame, here for its items.
    load(menuItems, "menu");

    const YXMLItem& tree = root.GetRequiredSubItem("treecontrol");
    treeLineColor = ColorFromHexText(tree.GetAttribute("linecolor", "000000A0"));
    treeFillColor = ColorFromHexText(tree.GetAttribute("fillcolor", "C0C0C0C0"));
    treeParentCrossOffset = ReadLength(tree, "parentcrossoffset", 3);

    const YXMLItem& splitter = root.GetRequiredSubItem("splitter");
    splitterVImage = {splitter.GetRequiredSubItem("vimage"), source};
    splitterHImage = {splitter.GetRequiredSubItem("himage"), source};
    // Has to follow the loads, as it asks the elements for their sizes.
    RaiseControlSizes(tables);
}

void YTexturedElements::LoadDials(const YStyleSource& source, YStyleTables& tables)
{
    // The two dials have separate guards, so a rotator that fails to load does not keep the knob
    // from being read.
    GuardEntry("Load rotator", [&] { rotator.Load(source.GetRoot().GetRequiredSubItem("rotator"), source); });
    GuardEntry("Load knob", [&] {
        // The dial is drawn at its picture's size, so the knob's pictures are scaled with the text, and where they are
        // resampled, the knob is as large as they are.
        YStyleSource atScale = source;
        atScale.picturesAtScale = true;
        knob.Load(source.GetRoot().GetRequiredSubItem("knob"), atScale);
        const YSize size = knob.valueButton.GetNormal().GetFirstImageSize();
        // A resampled picture already has its final height. Otherwise the control alone grows: a
        // picture of 40 by 60 at a scale of 1.25 gives a knob of 40 by 75, in which PaintKnob()
        // centres the dial at its original height.
        const int height = source.ResamplesPictures() ? size.height : source.ScaleY(size.height);
        // Replaces the sizes from the tables rather than raising them. If loading the knob throws,
        // this is not reached and the earlier sizes stay.
        tables.minimalSizes[YControlType::Knob] = {size.width, height};
        tables.defaultSizes[YControlType::Knob] = tables.minimalSizes[YControlType::Knob];
    });
}

void YTexturedElements::RaiseControlSizes(YStyleTables& tables) const
{
    using enum YControlType;
    // The check box and the knob are left out although they have backgrounds: LoadMetrics() and
    // LoadDials() have seen to their sizes.
    for (const YControlType type : {Panel, Control, Edit, Menu, Button, CaptionButton, Tracker, ProgressBar, HScrollBar,
                                    VScrollBar, TabSet, MenuBar})
    {
        if (const YStyleImageStates* const background = FindBackground(type))
            tables.RaiseControlSizes(type, background->GetNormal().GetElementSize());
    }
    // These two are raised a second time, for their items. With a background 20 high and an item
    // 24 high, the control gets at least 24.
    tables.RaiseControlSizes(TabSet, tabSet.item.GetNormal().GetElementSize());
    tables.RaiseControlSizes(MenuBar, menuBar.item.GetNormal().GetElementSize());
}

const YStyleCaptionedElement* YTexturedElements::FindFrame(YControlType type) const noexcept
{
    // Several types share a frame: list boxes and trees use that of a plain control, and switchers
    // that of an edit field. A new type with a frame has to be added here, or it gets neither
    // caption nor background.
    switch (type)
    {
    case YControlType::Window:
        return &window;
    case YControlType::Panel:
        return &panel;
    case YControlType::Control:
    case YControlType::ListBox:
    case YControlType::TreeControl:
        return &control;
    case YControlType::Edit:
    case YControlType::Switcher:
        return &edit;
    case YControlType::Menu:
        return &menu;
    default:
        return nullptr;
    }
}

const YStyleCaption* YTexturedElements::FindCaption(YControlType type, YCaptionType captionType) const noexcept
{
    const YStyleCaptionedElement* const frame = FindFrame(type);
    return frame != nullptr ? frame->FindCaption(captionType) : nullptr;
}

const YStyleImageStates* YTexturedElements::FindBackground(YControlType type) const noexcept
{
    // Types with an element of their own are answered here. The rest take the image of their
    // frame, so a list box gets that of `control`.
    switch (type)
    {
    case YControlType::Button:
        return &button.image;
    case YControlType::CaptionButton:
        return &captionButton.image;
    case YControlType::CheckBox:
        return &checkBox.image;
    case YControlType::Tracker:
        return &tracker.image;
    case YControlType::Rotator:
        return &rotator.image;
    case YControlType::Knob:
        return &knob.image;
    case YControlType::HScrollBar:
        return &hScrollBar.image;
    case YControlType::VScrollBar:
        return &vScrollBar.image;
    case YControlType::ProgressBar:
        return &progressBar.image;
    case YControlType::TabSet:
        return &tabSet.image;
    case YControlType::MenuBar:
        return &menuBar.image;
    default:
        const YStyleCaptionedElement* const frame = FindFrame(type);
        return frame != nullptr ? &frame->image : nullptr;
    }
}
