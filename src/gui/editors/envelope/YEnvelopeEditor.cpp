/*
 * Builds a control and a dialog for editing an envelope from one shared set of parts, and the
 * picture rows of their preset lists. Edits go straight into the envelope handed in, and the
 * graph's `onChange` is relayed to the host's own event. The control can be switched to another
 * envelope or to none, while the dialog stays with one and keeps a copy of it for Cancel. The
 * child controls point into the parts, so both hosts delete their children before the parts go.
 */
#include "gui/editors/envelope/YEnvelopeEditor.h"

#include "core/math/Rounding.h"
#include "core/object/YException.h"
#include "core/text/Translation.h"
#include "core/threads/YLockGuard.h"
#include "data/xml/YXMLArchive.h"
#include "gui/controls/buttons/YButton.h"
#include "gui/controls/windows/YDialogButtons.h"
#include "gui/graphics/bitmaps/YBitmap.h"
#include "gui/graphs/editor/YGraphEditor.h"
#include "gui/presets/YPresetUI.h"
#include "gui/window/style/YDrawerUsingStyle.h"
#include "presets/store/PresetItems.h"

#include <memory>

namespace
{

constexpr YSize kGraphMinimalSize{300, 200};
constexpr int kMarkStep = 20;
constexpr int kPictureSize = 48;
constexpr int kFrameAlpha = 32;

int ToPercent(double value)
{
    // Rounding matters: 0.29 × 100 is slightly below 29 in floating point and would be cut to 28.
    return RoundHalfUpToInt(value * 100.0);
}

} // namespace

// Gives no row for a preset without a caption, a row of text alone for one that is damaged or of
// another range, and otherwise text with a picture.
std::optional<YContent> MakeEnvelopePresetRow(const YXMLItem& preset, YEnvelopePresetBase& face,
                                              const YControl& control)
{
    YContent row(face.GetPresetCaption(preset));
    if (row.GetText().IsEmpty())
        return std::nullopt;

    // Stored presets are compressed; a damaged one shows no picture, and loading it says why.
    YXMLItem content;
    try
    {
        content = ExpandPresetContent(preset);
        YEnvelopePresetBase::CheckPreset(content);
    }
    catch (const YException&)
    {
        return row;
    }

    YEnvelope shown;
    {
        // The lock covers only the comparison and the copying of the four limits. Expanding,
        // loading and drawing use local objects, so the audio thread does not wait for them.
        const YLockGuard guard(face.GetPresetLock());
        const YEnvelope& envelope = *face.GetPresetEnvelope();
        if (!YEnvelopePresetBase::HasRangeOf(content, envelope))
            return row;
        shown.minX = envelope.minX;
        shown.maxX = envelope.maxX;
        shown.minY = envelope.minY;
        shown.maxY = envelope.maxY;
    }
    shown.Serialize(YXMLArchive::Loading(content));

    auto picture =
        std::make_shared<YBitmap>(YSize{control.ScaleWidth(kPictureSize), control.ScaleHeight(kPictureSize)}, true);
    const YColor background = control.GetColor(YStdColor::Blue);
    YDrawerUsingStyle drawer(control);
    drawer.SetBitmap(picture.get());
    drawer.FillRectangle(drawer.GetRect(), background.WithAlpha(0), YColorOp::Copy);
    // Scales the frame's opacity to an eighth: alpha 255 gives 256 × 32 / 256 = 32, alpha 127
    // gives 16.
    drawer.Rectangle(drawer.GetRect(), background.WithAlpha((background.alpha + 1) * kFrameAlpha / 256));
    // The accent colour of the frame, which reads on the dark rows of the preset list as on light menus.
    YEnvelopeGraph::PaintEnvelopePreview(shown, drawer, YColorOp::Overlay, YStdColor::Blue);

    // The closure shares ownership of the bitmap, so the plain pointer it returns stays valid as
    // long as the provider or a copy of it exists.
    row.Edit().SetImageProvider([picture](const YContent&) { return picture.get(); });
    row.Edit().imagePosition = YImagePosition::Left;
    return row;
}

// `graph` is declared before `presets`, so it is already constructed when the manager receives it
// and is destroyed after it.
YEnvelopeEditorParts::YEnvelopeEditorParts() : presets(YEnvelopePresetBase::kPresetType, graph)
{
}

// Defined here, where YPresetUI is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
YEnvelopeEditorParts::~YEnvelopeEditorParts() = default;

void YEnvelopeEditorParts::SetMarks(const YEnvelope* envelope)
{
    horizontalMarks.SetPercentMarks(envelope != nullptr ? ToPercent(envelope->minX) : 0,
                                    envelope != nullptr ? ToPercent(envelope->maxX) : 100, kMarkStep);
    verticalMarks.SetPercentMarks(envelope != nullptr ? ToPercent(envelope->minY) : 0,
                                  envelope != nullptr ? ToPercent(envelope->maxY) : 100, kMarkStep);
}

// Called once per host, before anything uses `graphEditor`. The new child belongs to `owner`, and
// `graphEditor` only points to it.
void YEnvelopeEditorParts::Build(YControl& owner, const YString& editorName)
{
    graphEditor = &owner.AddChild<YGraphEditor>(editorName);
    graphEditor->minimalClientSize = kGraphMinimalSize;
    // The editor keeps plain pointers to these members, so the parts must stay at their address
    // while it exists.
    graphEditor->xAxisRenderer = &horizontalMarks;
    graphEditor->yAxisRenderer = &verticalMarks;
    graphEditor->AddGraph(graph, true);
    {
        const auto lock = owner.LockForWriting();
        owner.SetClientControl(graphEditor);
    }
    // The row maker captures these parts and the owner by address; both must outlive `presetUI`.
    presetUI = std::make_unique<YPresetUI>(
        presets, [this, &owner](const YXMLItem& preset) { return MakeEnvelopePresetRow(preset, graph, owner); });
    presetUI->CreatePresetsButton(owner);
}

YEnvelopeEditorControl::YEnvelopeEditorControl(YControl* parent, YString controlName, YEnvelope* envelope,
                                               YSynchronizer* lock)
    : YControl(parent, std::move(controlName))
{
    captionType = YCaptionType::Small; // a bar for the preset buttons
    parts_.SetMarks(envelope);
    parts_.Build(*this, "Graph");
    parts_.graph.onChange.Connect(&onChange, &YEvent<>::Relay);
    // Has to follow Build(), since SetEnvelope() goes through `graphEditor`, which is null until
    // then.
    SetEnvelope(envelope, lock);
}

YEnvelopeEditorControl::~YEnvelopeEditorControl()
{
    // The graph editor shows the graph and may save its state while the control base goes, so it goes first.
    DeleteChildren();
}

void YEnvelopeEditorControl::SetEnvelope(YEnvelope* envelope, YSynchronizer* lock)
{
    parts_.graph.SetEnvelope(envelope, lock);
    parts_.SetMarks(envelope);
    // With a null envelope the graph has just made an empty one with ranges 0..1, so there is a
    // range to show here too, matching the marks 0 to 100.
    parts_.graphEditor->SetRange(parts_.graph.GetRange());
    const auto guard = LockForWriting();
    SetEnabled(envelope != nullptr);
}

YEnvelopeEditor::YEnvelopeEditor(YString windowName, const YString& caption, YEnvelope& envelope, YSynchronizer* lock)
    : YWindow(std::move(windowName), nullptr, caption)
{
    saveSubControlState = false;
    SetCaptionType(YCaptionType::Normal);
    SetStandardCaptionButtons(YStandardButtons::Help);
    {
        const YLockGuard guard(lock);
        // The copy is taken before the graph gets the envelope, so no edit of this dialog can be
        // in it.
        backup_ = envelope;
    }
    parts_.SetMarks(&envelope);
    parts_.graph.SetEnvelope(&envelope, lock);
    parts_.graph.onChange.Connect(&onChange, &YEvent<>::Relay);
    parts_.Build(*this, "graph");

    const YDialogButtons buttons(*this);
    // OK needs no handler for the envelope, because the edits are already in it.
    buttons.cancel->onClick.Connect(this, [this] { OnCancel(); });
}

YEnvelopeEditor::~YEnvelopeEditor()
{
    // The graph editor shows the graph and may save its state while the control base goes, so it goes first.
    DeleteChildren();
}

// Assigns the whole envelope, not only its points. The backup is left unchanged, so a second call
// gives the same result.
void YEnvelopeEditor::OnCancel()
{
    YEnvelopeGraph& graph = parts_.graph;
    // A running drag refers to points that are about to be replaced, so it ends first.
    graph.EndDrag();
    const YLockGuard guard(graph.GetLock());
    graph.GetEnvelope() = backup_;
}
