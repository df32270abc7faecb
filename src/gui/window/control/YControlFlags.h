#pragma once

/// The switches of a YControl. Set them freely while a control is being built. Once its window is shown, use the
/// setter where there is one, or follow the change with YControl::UpdateLayout().
struct YControlFlags
{
    // State

    bool visible = true; ///< the control's own wish; see YControl::IsShowing()
    bool enabled = true; ///< likewise; see YControl::IsEnabledInTree()
    bool childrenEnabled = true;
    bool collapsable = false; ///< by a click on its caption
    bool collapsed = false;

    /// Belongs to its parent's frame rather than to its content: it ignores `childrenEnabled`, lets unhandled
    /// presses through to the parent and is not documented.
    bool auxiliary = false;
    bool keepOnDeleteChildren = false;
    bool editorRoot = false; ///< the root of a plug-in's editor

    // Measuring and placing

    bool overlay = false;             ///< lies over its parent's whole area and adds nothing to the parent's size
    bool ignoresScrollOffset = false; ///< while it is laid out
    bool plastic = false;             ///< its width and height depend on each other, as those of flowing text do
    bool plasticAdaptSize = false;    ///< chooses a content size in the proportions of the screen
    bool adaptSize = true;            ///< takes part in YControl::AdaptSizeRecursive()
    bool autoDetectMinimalSize = true;
    bool growsToMinimal = true;
    bool shrinkToMinimal = false;
    bool ratioFromMinimalSize = false; ///< measuring makes the minimal size its layout ratio
    bool layoutsInMinimalSize = true;
    bool freeChildrenInContentSize = true;
    bool paintsFreeArea = false; ///< draws in the area its layouts leave, which keeps the spacing beside their blocks
    bool layoutSaveRatio = false;
    bool metricBorders = false;        ///< the style frames it by the window-border metrics, not by its type
    bool captionTextYields = false;    ///< its width need not hold the caption's text beside the caption's buttons
    bool captionButtonsScroll = false; ///< nor its caption's buttons, which then move across the bar (`captionScroll`)

    // Input

    bool takesMouseEvents = true;
    bool tabStop = true;              ///< can take the keyboard focus
    bool passive = false;             ///< shows its parent's cursor and never repaints for input
    bool repaintOnState = false;      ///< repaints when it is hovered, pressed or released
    bool clickable = false;           ///< shows the link cursor and posts `onPress`
    bool postsOwnClicks = false;      ///< its class decides when to post `onClick`, as a button does
    bool noCaptureOnPress = false;    ///< of the left button
    bool inputWhileInactive = false;  ///< takes the mouse without its window becoming active
    bool acceptsDroppedFiles = false; ///< the window needs it too

    // Painting

    bool showPressed = true;  ///< the left button shows in YControl::GetState()
    bool pressedLook = false; ///< set while drawing on a pressed or selected background; inverts the style's colours
    bool styleFlag = false;   ///< set by the style for a control whose colours are inverted
    bool rendererHook = true; ///< its text gets the style's shadow

    // Help

    bool useParentHelp = false;
    bool hasBuiltInHelp = false;          ///< its class supplies a text, for which its parent keeps the help button
    bool helpListsCaptionButtons = true;  ///< YControl::GatherInformation() gives anything at all
    bool listedInInformation = true;      ///< takes part in that of its parent
    bool informationFromChildren = false; ///< with its children's texts instead of its own
    bool documented = true;               ///< in the generated documentation

    // Saved state

    bool enableSaveState = true;     ///< as part of its parent's
    bool saveSubControlState = true; ///< with that of its children

    // Windows only

    bool autoSaveState = true; ///< loads its state file when first shown and saves it when hidden
    bool saveStateOnOkOnly = false;
    bool saveWindowPosition = true;
    bool saveWindowSize = true;
    bool moveToScreenCenter = true; ///< once, unless a saved position is restored
    bool movable = true;
    bool resizableAcross = true; ///< both follow from the content when the minimal size is detected
    bool resizableDown = true;
    bool absorbsMousePresses = true; ///< unhandled presses do not bubble, and only the caption moves the window
    bool closeOnEscape = true;
    bool confirmClose = false;
    bool cancelOnDeactivate = false; ///< ends its modal or modeless use; starts out as the module says
    bool helpOnF1 = true;
    bool menuWindow = false;          ///< takes every mouse event while inactive; only a press activates it
    bool activatesWhenShown = true;   ///< clear for a tip, which shows without taking the keyboard
    bool nativeOwnerFlag = false;     ///< the owner's system window owns its own, which the system then shows above it
    bool adaptDone = true;            ///< clear it to have the next preparation run YControl::AdaptSizeRecursive()
    bool minimalSizeDetected = false; ///< clear it to have the next preparation measure the window again

    // Kept by the framework

    bool laidOut = false; ///< placed by a layout or as the client control; otherwise the control is "free"
    bool placed = false;  ///< at least once
    bool hovered = false;
    bool leftPressed = false;
    bool middlePressed = false;
    bool rightPressed = false;
    bool isDefault = false;
    bool timerRunning = false;

    // Kept by the framework, for windows

    bool paintingEnabled = false; ///< until it is set, requests to lay out or to repaint are ignored
    bool shown = false;           ///< and not closed since
    bool active = false;
    bool inModalUse = false; ///< also in modeless use for an owner
    bool modeless = false;
    bool embeddedInHost = false;
    bool stateLoaded = false;
    bool positionRestored = false;
    bool shapeBuilt = false; ///< the style has been asked for the window's shape
};
