/*
 * Shows the effect's note in a multi-line field and keeps the two in step. Edits go to the effect
 * through the field's change event; loaded texts come back by polling the effect's load counter in
 * OnIdle(). The field exists only between CreateControls() and DestroyControls(), so edit_ is
 * tested for null wherever it may be absent.
 */
#include "products/notepad/HobrinthEditor.h"

#include "gui/controls/edit/YKeyboardControl.h"
#include "gui/controls/edit/YMultiLineEdit.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "plugin/core/editor/YEditorContext.h"
#include "plugin/core/editor/YPanelLayout.h"
#include "plugin/core/editor/YParameterHandle.h"
#include "products/notepad/HobrinthAudioEffectPlugin.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr YSize kEditSize{300, 160};
constexpr int kFontParameter = 0;
constexpr int kLastFont = static_cast<int>(YStdFont::Large4);
} // namespace

HobrinthEditor::HobrinthEditor(YEditorContext& context)
    : YProductEditor(context), effect_(context.GetEffectAs<HobrinthAudioEffectPlugin>())
{
    if (YParameterHandle* const font = context.FindParameter(kFontParameter))
        font->onChange.Connect(this, [this] { ApplyFont(); });
}

HobrinthEditor::~HobrinthEditor() = default;

void HobrinthEditor::DescribePanel(YPanelLayout& layout) const
{
    layout.fillsPanel = true;
}

void HobrinthEditor::CreateControls(YControl& container)
{
    // The count is read before the text: a load that falls between the two is then seen as new by
    // OnIdle(), which at worst sets the same text twice.
    shownLoad_ = effect_.GetLoadedNotes();
    auto& edit = container.AddChild<YMultiLineEdit>("Edit", effect_.GetNote(), true);
    edit.layoutRatio = {100, 100};
    edit.minimalClientSize = kEditSize;
    edit.onChange.Connect(&edit, [this, &edit] { effect_.SetNote(edit.GetText()); });
    container.SetClientControl(&edit);
    container.AddLayout<YLayoutBottom>().Add(edit.CreateOnScreenKeyboard(container));
    edit_ = &edit;
    ApplyFont();
}

void HobrinthEditor::DestroyControls(YControl& /*container*/)
{
    if (edit_ != nullptr)
        effect_.SetNote(edit_->GetText());
    // From here on OnIdle() and a late font change find no field and return.
    edit_ = nullptr;
}

void HobrinthEditor::OnIdle()
{
    const std::uint32_t loaded = effect_.GetLoadedNotes();
    if (edit_ == nullptr || loaded == shownLoad_)
        return;
    shownLoad_ = loaded;
    edit_->SetText(effect_.GetNote());
}

void HobrinthEditor::ApplyFont()
{
    if (edit_ == nullptr)
        return;
    const YParameterHandle* const font = GetContext().FindParameter(kFontParameter);
    // The parameter value is rounded to the nearest index, so 2.6 selects 3, and then clamped to
    // the known fonts. Without the parameter the first font is used.
    const int index = font != nullptr ? static_cast<int>(std::lround(font->GetValue())) : 0;
    edit_->SetFont(static_cast<YStdFont>(std::clamp(index, 0, kLastFont)));
    edit_->Invalidate();
}
