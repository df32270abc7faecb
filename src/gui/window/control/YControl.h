#pragma once

#include "core/containers/YList.h"
#include "core/object/YLifetime.h"
#include "core/object/YVariantTable.h"
#include "gui/graphics/DrawingFlags.h"
#include "gui/graphics/colors/YColor.h"
#include "gui/window/control/YControlEvents.h"
#include "gui/window/control/YControlFlags.h"
#include "gui/window/control/YControlGeometry.h"
#include "gui/window/control/YControlPointer.h"
#include "gui/window/control/YFrameDrag.h"
#include "gui/window/control/YWindowLockGuard.h"
#include "gui/window/layouts/YLayout.h"
#include "gui/window/painting/YPaintState.h"
#include "values/enums/StandardResources.h"

#include <span>

// The system's headers define a macro of this name.
#undef CreateWindow

class YAlphaMask;
class YCaptionButton;
class YContent;
class YCursor;
class YDrawer;
class YStringList;
class YStyle;
class YWindowDescriptor;
class YXMLItem;

/// The base of every control and every window. Its plain data is in the three bases.
///
/// Controls form a tree whose root is their window. A parent owns its children; whoever made a window owns that.
///
///     YWindow dialog("Rename", &owner, "Rename");
///     auto& row = dialog.AddLayout<YLayoutBottom>();
///     row.Add(dialog.AddChild<YButton>("ok", YStandardButton::Ok));
///     if (dialog.ShowModal(&owner) == YModalValue::Ok)
///
/// A window is measured, then placed, then painted. After a change that affects sizes call UpdateLayout(); after one
/// that affects only the look, Invalidate().
///
/// Controls belong to the user-interface thread; other threads use a YControlInvalidator or post an event. A control
/// may be destroyed at any moment, even by its own handler, and leaves no link to itself behind.
class YControl : public YEventTarget, public YControlFlags, public YControlGeometry, public YControlEvents
{
public:
    class YXmlLoader;

    /// Becomes the last child of `parent`, if there is one. A control without a name gets a number.
    explicit YControl(YControl* parent = nullptr, YString controlName = {});
    ~YControl() override;

    YControl(const YControl&) = delete;
    YControl& operator=(const YControl&) = delete;

    /// Reads the control's element of an XML description. Overrides call this one first.
    virtual void LoadAttributes(const YXMLItem& element);

    // The tree

    YControl* GetParent() const noexcept { return parent_; }
    YControl& GetWindow() const noexcept { return *window_; }
    bool IsWindow() const noexcept { return window_ == this; }
    const YArray<YControl*>& GetChildren() const noexcept { return children_; }

    /// Makes a child: `T(this, arguments...)`.
    template <std::derived_from<YControl> T, typename... Arguments>
    T& AddChild(Arguments&&... arguments)
    {
        return *new T(this, std::forward<Arguments>(arguments)...);
    }

    /// Deletes the layouts and the children from an index on; unless that is 0, children with `keepOnDeleteChildren`
    /// stay. Returns whether the focused control was among them.
    bool DeleteChildren(int fromIndex = 0);

    /// Whether `control` is this one or lies below it. It is only compared, so it may be stale.
    bool Contains(const YControl* control) const noexcept;

    const YString& GetName() const noexcept { return name; }

    /// The names from the window down to here, joined by "_". Unless negative, the limit keeps the end of each.
    YString GetQualifiedName(int maxPartLength = -1) const;

    /// The window's lock guards the whole tree. It is re-entrant, and absent until CreateWindow().
    YWindowLockGuard LockForReading() const { return {window_->lock_, YLockMode::Shared}; }
    YWindowLockGuard LockForWriting() const { return {window_->lock_, YLockMode::Exclusive}; }

    // Properties. The label follows the first two, and the collapse group the third.

    void SetVisible(bool isVisible);
    void SetEnabled(bool isEnabled);
    void SetCollapsed(bool isCollapsed);
    void ToggleCollapsed() { SetCollapsed(!collapsed); }
    void SetControlType(YControlType type);
    void SetFont(YStdFont newFont);
    void SetHelp(YString text);

    /// Visible with all its ancestors, and not without area.
    bool IsShowing() const noexcept;
    bool IsEnabledInTree() const;

    // The style

    /// That of the window, or else the default one. Throws YException if there is no user interface.
    YStyle& GetStyle() const;

    /// Gives a window a style, which must outlive it; null stands for the default one.
    void SetStyle(YStyle* style);
    void InheritStyle(const YControl* other);

    /// Has the window measured and laid out afresh. A window whose size follows from its screen, as one that may scroll
    /// its body, fits itself again here.
    virtual void OnStyleChanged();

    /// Drops all that the style and the renderer keep for this control and those below it.
    void DetachFromRendererRecursive();

    virtual YDrawState GetState() const;
    virtual YColor GetColor(YStdColor color) const;
    int ScaleWidth(int width) const;
    int ScaleHeight(int height) const;

    /// Takes the style's default size for the control's type, and no minimal size.
    void InitDefaultSize();

    // Layouts

    /// Appends a layout: `T(*this, arguments...)`.
    template <std::derived_from<YLayout> T, typename... Arguments>
    T& AddLayout(Arguments&&... arguments)
    {
        return layouts_.Add(std::make_unique<T>(*this, std::forward<Arguments>(arguments)...));
    }

    const YList<YLayout>& GetLayouts() const noexcept { return layouts_; }
    YLayout* GetLastLayout() noexcept { return layouts_.TryGet(layouts_.GetCount() - 1); }

    /// The index is clamped to the list.
    void MoveLastLayout(int index);
    void DeleteLayouts();

    /// The child that gets what the layouts leave.
    void SetClientControl(YControl* child);
    YControl* GetClientControl() const noexcept { return clientControl_; }

    // Measuring

    /// What the control's own content needs, without its frame.
    virtual YSize GetContentSize() const { return {}; }
    virtual YSize GetMinimalSize() const { return GetContentSize(); }
    virtual YStretch GetStretchDirections() const;

    /// For plastic controls: the content's other side, given its length in one direction. This one throws YException.
    virtual int ComputePlasticSize(YDirection given, int length) const;

    /// The same for the whole control, frame included.
    int GetPlasticLength(YDirection given, int outerLength) const;

    /// A plastic content size of at least `least`, in about the proportions of the screen.
    YSize PlasticAdaptSize(YSize least);

    /// Measures the whole subtree from its minimal sizes, and grows each control to what it needs.
    void CalculateMinimalSize();

    /// Measures this control from its children's current sizes, and grows it to what it needs.
    virtual void AdaptSize();
    void AdaptSizeRecursive();

    /// Returns laid-out controls to their default sizes, so that measuring can shrink them.
    void ResetLaidOutSizes();

    // Size and placement

    /// `size`, or while collapsed the collapsed one.
    YSize GetCurrentSize() const noexcept;
    YRect GetLocalRect() const noexcept { return YRect::FromSize(GetCurrentSize()); }
    YRect GetRectInParent() const noexcept;

    /// `contentRect`, moved as the style moves the content of a pressed button.
    YRect GetContentRect() const;
    YPoint ToLocal(YPoint inWindow) const noexcept { return inWindow - positionInWindow; }

    /// Takes the size, raised to the minimal one. It does not resize a system window.
    virtual void SetSize(YSize newSize);

    /// Takes the size as it is; the parent's layouts or the system window follow.
    void Resize(YSize newSize);

    /// Places everything below the control again and repaints it.
    void UpdateLayout();
    void UpdatePlacementRecursive();

    /// Computes the control's rectangles and places its children. Overrides call this one first.
    virtual void UpdatePlacement();
    void LayOutChildren();
    void UpdateClientRect();
    void UpdatePositionInWindow();

    // Painting. The drawer has local coordinates and is clipped to what is dirty.

    virtual void PaintBackground(YDrawer& drawer);
    virtual void PaintContent(YDrawer& /*drawer*/) {}

    /// Whether PaintBackground() will set every pixel of the local rectangle without looking at what lies behind,
    /// so that the renderer need not copy that first. Asked only of a control whose picture already exists.
    virtual bool CoversBackground(const YRect& /*localRect*/) const { return false; }

    void Invalidate();
    void InvalidateRect(const YRect& localRect);

    /// Paints what is dirty in the window now.
    void UpdateWindow();

    /// Brings the control up to date with the data that it shows. This one only repaints.
    virtual void Actualise() { Invalidate(); }
    void ActualiseAndRelayout();

    /// The whole of a text that the control shows cut, for the tip that shows when the pointer rests on the control
    /// (YTextTip); empty where nothing is cut.
    virtual YString GetTipText() const { return {}; }

    /// Repaints at once. It is also the tick of the control's timer.
    virtual void Redraw();

    /// Starts or restarts the timer.
    void StartTimer(int milliseconds);
    void StopTimer();

    // Input. Each operation that takes an event returns whether it was handled.

    /// Routes an event through the subtree.
    bool DispatchEvent(const YSystemEvent& event);

    /// Dispatches an event of this control to one in another window.
    bool ForwardEvent(YControl& to, YSystemEvent event);

    /// The control's own handling. This one moves the focus for Tab and the arrows and closes the window for Escape.
    virtual bool HandleEvent(const YSystemEvent& event);

    /// A look at an event on its way down to the child `target`, which may be null.
    virtual bool OnEvent(YControl* target, const YSystemEvent& event);

    /// Gets the events that the whole window has left unhandled, once the control is registered.
    virtual bool OnWindowEvent(const YSystemEvent& event);
    void RegisterWindowEventHandler();

    /// Makes it a default control: bold, and registered for the window's events.
    void MakeDefault();

    /// This one asks the parent.
    virtual bool OnDropFiles(const YStringList& paths);

    /// Hands files dropped on a window at `point` (in the window's coordinates) to the control there.
    bool DeliverDroppedFiles(const YStringList& paths, YPoint point);

    virtual void PostChangeEvent() { onChange.Post({this}); }
    virtual void FireChangeEvent() { onChange.Call({this}); }

    // The mouse. Points are in window coordinates unless they are called local.

    /// The first visible child at the point, or null.
    YControl* GetChildAt(YPoint point) const;

    /// The deepest control at the point; this one if there is no child.
    YControl& FindControlAt(YPoint point);
    bool HitTest(YPoint point) const;

    void SetMouseCapture();
    void EndMouseCapture();

    /// Ends the capture held below this control.
    void ClearMouseCapture();
    bool HoldsMouseCapture() const;

    /// The system has taken the capture away.
    virtual void ReleaseMouseCapture();
    virtual void OnMouseEnter();
    virtual void OnMouseLeave();

    /// The cursor for a point. To show one that the style lacks, set `ownCursor`.
    virtual YStdCursor GetCursor(YPoint localPoint, const YCursor*& ownCursor) const;
    void UpdateCursor(YPoint localPoint);

    /// Updates the cursor if the pointer is over the control.
    void RefreshMouseCursor();

    YPoint GetMousePosition() const;
    YPoint GetMousePositionInControl() const { return ToLocal(GetMousePosition()); }
    YPoint GetScreenMousePosition() const;
    YPoint GetScreenOrigin() const;
    YModifiers GetMouseKeyState() const;

    /// Moves the pointer. In tablet mode it cannot, and returns false.
    bool SetMousePosition(YPoint localPoint);

    // The keyboard focus

    /// Does nothing for a control that cannot take it. A window is activated as well.
    void SetFocus();
    bool CanTakeFocus() const;

    /// Whether the focus is here or below.
    bool HasFocus() const;
    bool IsFocusedControl() const { return GetFocusedControl() == this; }

    /// That of the window, or null.
    YControl* GetFocusedControl() const;

    void FocusNextControl();
    void FocusPreviousControl();

    /// This control if no other can take the focus; null if it is in no tab order.
    YControl* GetNextFocusCandidate() { return FindFocusCandidate(&YControl::nextInTabOrder_); }
    YControl* GetPreviousFocusCandidate() { return FindFocusCandidate(&YControl::previousInTabOrder_); }

    /// Makes the subtree one tab order, in the order of creation. A window does so whenever it is laid out.
    void BuildTabOrder();

    // The caption bar and help

    /// Drops the caption content. A change of letter case alone is ignored.
    void SetCaption(const YString& text, YCaptionType type);
    void SetCaptionType(YCaptionType type);
    YString GetCaptionText() const;

    /// `captionContent`, or else the text on one line.
    YContent GetCaptionContent() const;

    /// Shows a content in place of the text, from the next repaint until the next SetCaption().
    void SetCaptionLayout(const YContent& content);
    void SetStandardCaptionButtons(YStandardButtons buttons);

    /// Moves caption buttons that need more than their bar (`captionButtonsScroll`) to `share` (0 to 1) of the way
    /// across, and places and repaints only them.
    void ScrollCaption(float share);

    /// These show with the next UpdateLayout(). The index is clamped to the list.
    YCaptionButton& AddCaptionButton(std::unique_ptr<YCaptionButton> button);
    YCaptionButton& InsertCaptionButton(int index, std::unique_ptr<YCaptionButton> button);
    void DeleteCaptionButtons();
    YList<YCaptionButton>& GetCaptionButtons() noexcept { return captionButtons_; }
    const YList<YCaptionButton>& GetCaptionButtons() const noexcept { return captionButtons_; }

    /// Handlers for the style to connect. The first is for a click on the bar: it collapses or maximises.
    void OnCaptionToggleClicked();
    void OnCloseButton();
    void OnHelpButtonClick();
    void OnHelpButtonRightClick();

    /// Describes the control for the help window. This one writes `help` as the attribute "info".
    virtual void GetHelp(YXMLItem& document) const;

    /// True for classes that describe their keys in GetHelp(), and so keep their help button.
    virtual bool IsFocusable() const { return false; }
    /// Gone if `control` went while the help waited.
    virtual YModalValue ShowHelp(YHelpMode mode, YControl& control);

    /// The help texts of the caption buttons and the children, as STML paragraphs.
    YString GatherInformation() const;

    // Saved state. Overrides call these and add their own attributes.

    /// Returns whether the item is worth keeping.
    virtual bool SaveState(YXMLItem& item) const;
    virtual void LoadState(const YXMLItem& item);

    /// The state in a window's file, "<name>.winstate". A file that cannot be used is ignored.
    void SaveWindowState() const noexcept;
    void LoadWindowState() noexcept;

    // Windows

    /// Gives a control without a parent its system window, still hidden. The style scales `unscaledSize`.
    void CreateWindow(YControl* owner, const YString& title, bool taskbarWindow = false, YPoint screenPosition = {},
                      YSize unscaledSize = {});
    bool HasNativeWindow() const noexcept { return descriptor_ != nullptr; }
    bool IsNativeWindowVisible() const;

    /// Embeds the window in one of the host's, given by its system handle; null takes it out again.
    void SetParentWindow(void* hostWindow);

    /// The owner is the window of any control, or none. Its sub-windows hide and close with it.
    void SetOwner(YControl* owner);
    YControl* GetOwnerWindow() const noexcept { return ownerWindow_; }

    /// Ends in YControl's own destructor, once the control's window has closed and before its children go; every
    /// YControlPointer to it is null from then on. For what goes on after a nested loop whatever it answered, such as
    /// the handler that ran it. The destructors of derived classes have run by then, so one whose destruction lets
    /// handlers run, as closing a menu or a window does, does that first, while the control is whole (YMenu::~YMenu).
    const YLifetime& GetLifetime() const noexcept { return lifetime_; }
    const YArray<YControl*>& GetSubWindows() const noexcept { return subWindows_; }

    /// Loads the saved state, measures, places and centres the window, as far as each is still due.
    void PrepareTopLevel();
    void ShowWindow();

    /// Shows the window and runs a message loop until it has a result. Other windows of the owner get no input
    /// meanwhile. If the window or its owner is destroyed meanwhile, the result is Gone; if the window is closed or
    /// the host quits, Cancel. Whatever is not Ok leaves the caller nothing to do.
    virtual YModalValue ShowModal(YControl* owner);

    /// Likewise, but returns at once. When `onClose` is called, `modalResult` holds the result.
    virtual void ShowModeless(YControl* owner);

    /// ShowModeless() for the present owner, painted before it returns: for the start of a long operation.
    void ShowNow();

    /// Ends the use of the control's window with a result, or closes it if it is in none. The first result wins.
    void EndModal(YModalValue result);
    void AcceptAndClose() { EndModal(YModalValue::Ok); }

    /// Cancels the sub-windows and then the window.
    void RequestClose();

    /// Asks the user if `confirmClose` is set.
    [[nodiscard]] virtual bool CanClose();
    void CloseWindow();
    void HideWindow();

    /// Activates the window, or the modal one that blocks it.
    void ActivateWindow();
    YControl* GetShownModalSubWindow() const;
    YControl* GetBlockingModalWindow() const;
    bool IsInputFree() const { return GetBlockingModalWindow() == nullptr; }

    // Windows on the screen

    /// That of the screen that shows the control's window.
    YRect GetScreenWorkArea() const;

    /// Moves the window to the point, or as near to it as keeps the window on that screen.
    void PlaceWindowAt(YPoint screenPoint);
    /// Centres the window on the work area of its owner's screen; one larger than that area starts at its top left.
    void CenterOnOwner();

    /// Takes the position, and if `resized` the size, from the system window.
    void SyncFromNativeWindow(bool resized);

    bool IsMaximized() const;
    void Maximize();
    void RestoreSize();
    void ToggleMaximize();
    bool CanMinimize() const;
    void Minimize();
    bool IsMovable() const noexcept { return movable && !embeddedInHost; }
    bool IsCaptionArea(YPoint localPoint) const;
    virtual YEdges HitTestResizeBorder(YPoint localPoint) const;

    // Properties that may be set directly, like those of the bases

    YString name; ///< also names its saved state
    YControlType controlType = YControlType::Control;
    YStdFont font = YStdFont::Normal;
    YString help;

    YString caption;
    std::shared_ptr<const YContent> captionContent; ///< if set, shown in place of the text
    YCaptionType captionType = YCaptionType::None;
    YStandardButtons standardCaptionButtons = YStandardButtons::All;

    YControlPointer labelControl;      ///< shown and enabled together with this control
    YControlPointer collapseGroupNext; ///< a ring of controls that collapse together

    YModalValue modalResult = YModalValue::None;
    std::unique_ptr<YAlphaMask> alphaMask; ///< drawn in place of a window's frame
    YVariantTable<16> tagTable;            ///< data that others attach to the control

protected:
    /// May narrow the two rectangles, which the style has just computed.
    virtual void OnClientRectChanged(YRect& /*content*/, YRect& /*client*/) {}

    /// A window's system window has been given another size.
    virtual void OnSizeChanged(YSize /*oldSize*/, YSize /*newSize*/) {}
    virtual void OnCollapsedChanged() {}
    /// A control inside this window has collapsed or expanded, and its parent has been laid out anew. The window
    /// keeps its size unless it takes another here.
    virtual void OnInnerCollapsedChanged(YControl& /*control*/) {}
    virtual void NotifyClosed() { onClose.Call({this}); }

    /// A press that begins to resize or to move a window.
    virtual void OnResizeBorderMouseDown(YPoint point, YEdges edges);
    virtual void OnBackgroundMouseDown(YPoint point);

private:
    friend class YControlPointer;
    friend class YRenderer_YBitmap;
    friend class YWindowDescriptor;
    friend class YWindows;

    enum class Measuring
    {
        Minimal,
        Current,
    };

    // YControl.cpp
    void CloseForDestruction();
    void UnlinkFromTree();
    void DetachFromRenderer();
    void NotifyHidden();

    /// For loops whose steps may add or destroy controls.
    static std::vector<YControlPointer> Watch(const YArray<YControl*>& controls);

    // YControlMeasuring.cpp
    YSize MeasureOuterSize(Measuring measuring);
    void MeasureClientControl(YSize& content, Measuring measuring) const;
    bool MeasureFreeChildren(YSize& content) const;

    // YControlPlacement.cpp
    YPoint GetOriginInParent() const noexcept;
    YRect ComputeVisibleClipRect() const noexcept;
    void ResizeNativeWindow(YSize oldSize);

    // YControlInput.cpp
    bool RouteMouseEvent(const YSystemEvent& event);
    bool RouteOtherEvent(const YSystemEvent& event);
    bool HandleOwnEvent(const YSystemEvent& event);
    void PreHandleEvent(const YSystemEvent& event);
    void PostHandleEvent(const YSystemEvent& event);
    void BeginPress(const YSystemEvent& event);
    bool OfferShortcut(const YSystemEvent& event, bool preview);
    bool OfferToWindowHandlers(const YSystemEvent& event);
    bool HandleNavigationKey(const YSystemEvent& event);
    void RepaintForState();

    // YControlMouse.cpp
    void CaptureChild(YControl* child);
    void UpdateHover(YPoint point, YControl* child);
    void SendPointerEvent(YEventKind kind);

    // YControlFocus.cpp
    YControl* FindFocusCandidate(YControl* YControl::*step);
    void LinkTabOrder(YControl& ring);
    void LeaveTabOrder() noexcept;

    // YControlCaption.cpp
    void DropHelpButtonIfNoHelp();

    // YControlScreen.cpp

    /// Ends the window's capture and its frame drag. False if that destroyed the control.
    bool LetGoOfMouse();

    // YControlState.cpp
    bool SaveWindowPlacement(YXMLItem& item) const;
    void LoadWindowPlacement(const YXMLItem& item);

    // YControlWindow.cpp
    void MeasureWindow();
    void ApplyWindowShape();
    void ShowForOwner(YControl* owner, bool isModeless);
    void DestroyNativeWindow();

    YLifetime lifetime_; ///< watched by every YControlPointer too
    YControl* parent_;
    YControl* window_;
    YArray<YControl*> children_; ///< owned, but each removes itself when it is destroyed
    YList<YLayout> layouts_;
    YControl* clientControl_ = nullptr;
    YList<YCaptionButton> captionButtons_;
    YPaintState paintState_;
    bool knownToRenderer_ = false;

    // The next steps of three paths that lead down from the window
    YControl* focusedChild_ = nullptr;
    YControl* hoveredChild_ = nullptr;
    YControl* captureChild_ = nullptr;

    // A ring, or both null
    YControl* nextInTabOrder_ = nullptr;
    YControl* previousInTabOrder_ = nullptr;

    // Windows only
    std::shared_ptr<YERWLock> lock_;
    std::unique_ptr<YWindowDescriptor> descriptor_;
    YStyle* style_ = nullptr;
    YControl* focusedControl_ = nullptr;
    YArray<YControl*> windowHandlers_;
    YControl* ownerWindow_ = nullptr;
    YArray<YControl*> subWindows_;
    YFrameDrag frameDrag_{*this};
};

void SetControlsEnabled(std::span<YControl* const> controls, bool enabled);
void ActualiseControls(std::span<YControl* const> controls);

/// Keeps a window from laying out and repainting for a scope, while many things in it change.
class [[nodiscard]] RestoreWindowPaintFlag
{
public:
    explicit RestoreWindowPaintFlag(YControl& control) noexcept
        : window_(&control.GetWindow()), wasEnabled_(std::exchange(window_->paintingEnabled, false))
    {
    }

    ~RestoreWindowPaintFlag()
    {
        if (window_)
            window_->paintingEnabled = wasEnabled_;
    }

    RestoreWindowPaintFlag(const RestoreWindowPaintFlag&) = delete;
    RestoreWindowPaintFlag& operator=(const RestoreWindowPaintFlag&) = delete;

private:
    YControlPointer window_;
    bool wasEnabled_;
};
