/*
 * Prints the control tree of each product's editor to standard output, once for each of three
 * editor modes. Every pass builds a fresh rig, opens and shows its editor, and walks the controls
 * from the root down. The layout is for reading: the test itself checks only that the editor is
 * created.
 */
#include "EveryProduct.h"
#include "gui/dialogs/InstallDialogs.h"
#include "gui/window/control/YControl.h"
#include "plugin/core/editor/YEditor.h"
#include "plugin/core/settings/YPluginConfiguration.h"
#include "support/gui/styles/StyledTest.h"
#include "support/plugin/shell/ProductRig.h"

#include <cstdio>
#include <iostream>
#include <typeinfo>

namespace
{
class ScratchDump : public StyledTest
{
protected:
    ScratchDump() { InstallDialogs(windows.popups); }
};

void Dump(std::ostream& out, const YControl& control, int depth)
{
    const YRect rect = control.GetRectInParent();
    out << std::string(depth * 2, ' ') << control.name.ToUtf8() << " " << typeid(control).name() << " " << rect.left
        << "," << rect.top << "," << rect.right << "," << rect.bottom << " s" << control.IsShowing() << " e"
        << control.enabled << " c" << control.collapsable << " '" << control.GetCaptionText().ToUtf8() << "' b"
        << control.GetCaptionButtons().GetCount() << "\n";
    // Children follow their parent, two spaces deeper: a control at depth 3 starts after six
    // spaces.
    for (const YControl* child : control.GetChildren())
        Dump(out, *child, depth + 1);
}

TEST_F(ScratchDump, Everything)
{
    std::ostream& out = std::cout;
    for (const YProductTraits* const traitsPointer : kEveryProduct)
    {
        for (const YEditorMode mode : {YEditorMode::Sliders, YEditorMode::Knobs, YEditorMode::Buttons})
        {
            const YProductTraits& traits = *traitsPointer;
            // The mode is set on the class, not on a rig, so it comes before the rig and its
            // editor exist.
            YPluginConfiguration::SetEditorMode(mode);
            ProductRig rig(traits);
            EXPECT_TRUE(rig->CreateEditor());
            rig->SetEditorOpen(true);
            Show(*rig->GetEditor());
            out << "== " << traits.name << " " << static_cast<int>(mode) << "\n";
            Dump(out, *rig->GetEditor(), 0);
            rig->SetEditorOpen(false);
        }
    }
}
} // namespace
