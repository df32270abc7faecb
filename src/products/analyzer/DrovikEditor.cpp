#include "products/analyzer/DrovikEditor.h"

#include "gui/window/control/YPanel.h"
#include "gui/window/layouts/YLayoutSide.h"
#include "plugin/analyzer/display/YAnalyzerButtons.h"
#include "plugin/analyzer/display/YAnalyzerDisplay.h"
#include "plugin/core/editor/YEditorContext.h"
#include "products/analyzer/DrovikAudioEffectPlugin.h"

DrovikEditor::DrovikEditor(YEditorContext& context) : YProductEditor(context)
{
}

DrovikEditor::~DrovikEditor() = default;

void DrovikEditor::CreateControls(YControl& container)
{
    YSpectralAnalyzerAdvanced& analyzer = GetContext().GetEffectAs<DrovikAudioEffectPlugin>().GetAnalyzer();

    auto& buttonRow = container.AddChild<YContainer>("AnalyzerButtons");
    buttonRow.AddLayout<YLayoutTop>();
    container.AddLayout<YLayoutTop>().Add(buttonRow);
    buttons_ = std::make_unique<YAnalyzerButtons>(buttonRow, analyzer);

    display_ = &container.AddChild<YAnalyzerDisplay>(analyzer);
    container.SetClientControl(display_);
}

void DrovikEditor::DestroyControls(YControl& /*container*/)
{
    buttons_.reset();
    display_ = nullptr;
}

void DrovikEditor::OnIdle()
{
    if (buttons_ != nullptr)
        buttons_->Update();
    if (display_ != nullptr)
        display_->Update();
}

void DrovikEditor::OnOutdated()
{
    if (display_ != nullptr)
        display_->Outdate();
}
