#pragma once

#include "gui/styles/definition/StyleElements.h"

struct YStyleTables;

/// What a textured definition adds to the tables of every style: the look of each type of control.
struct YTexturedElements
{
    /// Also raises the tables' sizes to what the elements need. Throws YException, except for the rotator and the
    /// knob: what is missing or damaged of those stays as it was.
    void Load(const YStyleSource& source, YStyleTables& tables);

    /// Null for a type that cannot have a caption.
    const YStyleCaptionedElement* FindFrame(YControlType type) const noexcept;

    /// Null unless the type has such a caption.
    const YStyleCaption* FindCaption(YControlType type, YCaptionType captionType) const noexcept;

    /// The part that lies behind the whole control and gives its borders; null for a type that has none.
    const YStyleImageStates* FindBackground(YControlType type) const noexcept;

    YStyleCaptionedElement window;
    YStyleCaptionedElement panel;
    YStyleCaptionedElement control;
    YStyleCaptionedElement menu;
    YStyleCaptionedElement edit;
    YStyleButtonElement button;
    YStyleButtonElement captionButton;
    YStyleCheckElement checkBox;
    YStyleCheckElement radioButton;
    YStyleSelectorElement tracker;
    YStyleSelectorElement progressBar;
    YStyleRotaryElement rotator;
    YStyleRotaryElement knob;
    YStyleLocatorElement hScrollBar;
    YStyleLocatorElement vScrollBar;
    YStyleItemElement tabSet;
    YStyleItemElement menuBar;
    YStyleIconSet controlCheckBoxIcons;
    YStyleItemPair listItems;
    YStyleItemPair menuItems;
    YColor treeLineColor;
    YColor treeFillColor;
    int treeParentCrossOffset = 0; ///< from the edge of an expander to its sign
    YStyleImageStates splitterVImage;
    YStyleImageStates splitterHImage;

private:
    void LoadDials(const YStyleSource& source, YStyleTables& tables);
    void RaiseControlSizes(YStyleTables& tables) const;
};
