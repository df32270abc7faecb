#pragma once

#include "data/xml/YXMLArchive.h"
#include "gui/window/clipboard/YClipboard.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YControl.h"

/// Gives a caption bar buttons that copy one object to the clipboard and paste it back, as XML.
/// `T` has `Serialize(YXMLArchive)`.
///
///     clipboard_.Setup(band, "EqBand", true);
///     clipboard_.CreateButtons(*this);
///     clipboard_.onChange.Connect(this, &BandWindow::OnBandReplaced);
///
/// The object and the window must outlive the manager. The window's lock guards the object.
template <typename T>
class YClipboardManagerT : public YEventTarget
{
public:
    /// The element's name is also that of the clipboard format. With `updatesLayout` a paste lays the window out.
    void Setup(T& object, YString elementName, bool updatesLayout)
    {
        object_ = &object;
        elementName_ = std::move(elementName);
        updatesLayout_ = updatesLayout;
    }

    void CreateButtons(YControl& window)
    {
        window_ = &window;
        copyButton = &AddButton("copy", YStdIcon::ClipboardCopy, &YClipboardManagerT::OnCopy);
        pasteButton = &AddButton("paste", YStdIcon::ClipboardPaste, &YClipboardManagerT::OnPaste);
        pasteButton->separated = true;
    }

    // The buttons' handlers. They throw YException if the clipboard fails or holds no such object.

    void OnCopy()
    {
        const auto lock = window_->LockForReading();
        YXMLItem element(elementName_);
        object_->Serialize(YXMLArchive::Storing(element));
        YClipboard::SetXML(YClipboard::RegisterFormat(elementName_), element);
    }

    void OnPaste()
    {
        const auto lock = window_->LockForWriting();
        YXMLItem element;
        YClipboard::GetXML(YClipboard::RegisterFormat(elementName_), element);
        object_->Serialize(YXMLArchive::Loading(element));
        if (updatesLayout_)
            window_->UpdateLayout();
        onChange.Post({{this}, object_});
    }

    /// Posted after a paste.
    YEvent<YOnItemParams<T*>> onChange;

    // These belong to the window.
    YCaptionButton* copyButton = nullptr;
    YCaptionButton* pasteButton = nullptr;

private:
    YCaptionButton& AddButton(const char* name, YStdIcon icon, void (YClipboardManagerT::*handler)())
    {
        YCaptionButton& button = window_->AddCaptionButton(std::make_unique<YCaptionButton>(name, icon));
        button.onClick.Connect(this, handler);
        return button;
    }

    T* object_ = nullptr;
    YControl* window_ = nullptr;
    YString elementName_;
    bool updatesLayout_ = false;
};
