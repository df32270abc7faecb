#pragma once

#include "data/xml/YXMLArchive.h"
#include "gui/dialogs/files/XMLFileCommands.h"
#include "gui/window/clipboard/YClipboard.h"
#include "gui/window/control/YCaptionButton.h"
#include "gui/window/control/YControl.h"

/// Gives a caption bar buttons that copy one object to the clipboard and paste it back, and that save it to a file
/// and load it again, as XML. `T` has `Serialize(YXMLArchive)`.
///
///     clipboard_.Setup(band, "EqBand", true);
///     clipboard_.CreateButtons(*this, true, false);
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

    /// The kind of file that loading and saving offer; its element name is the one given to Setup().
    void SetFileKind(YString description, YString extensions, YString loadTitle = {}, YString saveTitle = {})
    {
        fileKind_.description = std::move(description);
        fileKind_.extensions = std::move(extensions);
        loadTitle_ = std::move(loadTitle);
        saveTitle_ = std::move(saveTitle);
    }

    /// Adds "copy" and "paste" with `clipboard`, "load" and "save" with `files`; a gap follows the last of them.
    void CreateButtons(YControl& window, bool clipboard = true, bool files = false)
    {
        window_ = &window;
        YCaptionButton* last = nullptr;
        if (clipboard)
        {
            copyButton = &AddButton("copy", YStdIcon::ClipboardCopy, &YClipboardManagerT::OnCopy);
            last = pasteButton = &AddButton("paste", YStdIcon::ClipboardPaste, &YClipboardManagerT::OnPaste);
        }
        if (files)
        {
            loadButton = &AddButton("load", YStdIcon::Load, &YClipboardManagerT::OnLoad);
            last = saveButton = &AddButton("save", YStdIcon::Save, &YClipboardManagerT::OnSave);
        }
        if (last != nullptr)
            last->separated = true;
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

    /// Failures are shown; nothing changes after one.
    void OnLoad()
    {
        const bool loaded = LoadXMLFile(*window_, GetFileKind(loadTitle_), [this](const YXMLItem& element) {
            YXMLItem copy = element;
            object_->Serialize(YXMLArchive::Loading(copy));
        });
        if (!loaded)
            return;
        if (updatesLayout_)
            window_->UpdateLayout();
        onChange.Post({{this}, object_});
    }

    void OnSave()
    {
        static_cast<void>(SaveXMLFile(*window_, GetFileKind(saveTitle_), [this](YXMLItem& element) {
            object_->Serialize(YXMLArchive::Storing(element));
        }));
    }

    /// Posted after a paste or a load.
    YEvent<YOnItemParams<T*>> onChange;

    // These belong to the window.
    YCaptionButton* copyButton = nullptr;
    YCaptionButton* pasteButton = nullptr;
    YCaptionButton* loadButton = nullptr;
    YCaptionButton* saveButton = nullptr;

private:
    YCaptionButton& AddButton(const char* name, YStdIcon icon, void (YClipboardManagerT::*handler)())
    {
        YCaptionButton& button = window_->AddCaptionButton(std::make_unique<YCaptionButton>(name, icon));
        button.onClick.Connect(this, handler);
        return button;
    }

    YXMLFileKind GetFileKind(const YString& title) const
    {
        YXMLFileKind kind = fileKind_;
        kind.elementName = elementName_;
        kind.title = title;
        return kind;
    }

    T* object_ = nullptr;
    YControl* window_ = nullptr;
    YString elementName_;
    bool updatesLayout_ = false;
    YXMLFileKind fileKind_;
    YString loadTitle_;
    YString saveTitle_;
};
