#pragma once

#include "core/threads/YLock.h"
#include "dsp/filters/fir/YGaussianFilter.h"
#include "dsp/signal/envelope/YEnvelopeComputer.h"
#include "dsp/signal/generator/YSignalGeneratorSettings.h"
#include "dsp/signal/generator/YWaveTable.h"
#include "dsp/spectrum/YRealFFT.h"

#include <atomic>

class YXMLItem;

/// The periodic wave of the oscillator and of every LFO: settings, and the table of one period that they give.
///
/// An editor changes the settings under GetLock() and calls RecalculateTable(). Automation changes them and sets
/// `changedFlag`, and the audio thread takes that up:
///
///     const bool isNewWave = generator.UpdateIfChanged(); // once a block
///     for (float& sample : block)
///         sample = generator.GetValue(phase += increment);
///
/// Reading takes no lock; all that writes the table takes the generator's. Recalculating allocates only for a curve
/// with more points than before. The object takes about 170 KB: never put it on a stack.
class YSignalGenerator : public YSignalGeneratorSettings
{
public:
    std::atomic<bool> changedFlag = false;           ///< asks UpdateIfChanged() for a new table
    std::atomic<bool> generateHarmonicsFlag = false; ///< and for GenerateHarmonics() before it

    /// The position of the generator's preset among those of its editor. It is stored with the settings.
    std::int32_t currentPresetIndex = 0;

    /// Starts as a sine.
    YSignalGenerator();
    virtual ~YSignalGenerator() = default;
    YSignalGenerator(const YSignalGenerator&) = delete;
    YSignalGenerator& operator=(const YSignalGenerator&) = delete;

    /// Takes the settings, the table and the flags; the lock and the preset index stay. The caller keeps `other`
    /// from changing meanwhile.
    void CopyFrom(const YSignalGenerator& other);

    /// Takes only the table, until the next recalculation. Unlike CopyFrom() it never allocates.
    void CopyTableFrom(const YSignalGenerator& other);

    /// Shares the owner's re-entrant lock, which must outlive the generator; null goes back to its own, which it has
    /// at first. An owner whose lock may change answers it from GetLock() instead.
    void SetLock(YSynchronizer* lock) noexcept { lock_ = lock != nullptr ? lock : &ownLock_; }
    [[nodiscard]] virtual YSynchronizer& GetLock() const noexcept { return *lock_; }

    // Reading

    /// The wave at any phase, in cycles. It has a peak of 1 unless it is nearly silent or its values are transformed.
    [[nodiscard]] double GetValue(double phase) const noexcept { return table_.GetValue(phase); }

    /// GetValue() for a block: the same values from the wave that is current now.
    [[nodiscard]] YWaveTable::Reader GetReader() const noexcept { return table_.GetReader(); }

    /// The samples of the period. Hold GetLock() while using them.
    [[nodiscard]] YWaveView GetTable() const noexcept { return table_.GetSamples(); }

    /// Changes whenever the table does, whoever changed it.
    [[nodiscard]] unsigned GetTableRevision() const noexcept { return table_.GetRevision(); }

    /// Whether the level and the type of the step at `index` shape the table that the settings give: in normal mode,
    /// among the steps in use, where the sequence has a share of the wave and no custom sample replaces it.
    [[nodiscard]] bool PlaysStep(int index) const noexcept;

    // Making the table

    /// Rebuilds the table from the settings, having first brought those into their ranges.
    void RecalculateTable();

    /// Does what the two flags ask for and clears them. Returns whether the table is new: made now, or ahead of it by
    /// MakeTableAhead() since the last call.
    bool UpdateIfChanged();

    /// Off the audio thread, where what automation asked for is to be heard from the next block on, as a state loaded
    /// while the effect plays: does now what UpdateIfChanged() would, which at 8,192 points costs more than a short
    /// block lasts, and leaves the next UpdateIfChanged() to answer that the table is new, as it would have made it.
    void MakeTableAhead();

    /// Where UpdateIfChanged() would make a new table, starts making it in pieces instead (MakeTablePiece()), from the
    /// settings as they stand, and answers true; a table under way in pieces starts again. False where nothing asks
    /// for a table. The table in use stays until the last piece. Audio thread.
    bool StartTableInPieces();

    /// Makes as much of the table under way in pieces as `work` pays for, in the unit of GetTableWorkLeft(), with
    /// what the pieces before left unspent; the steps go in order, each whole. Returns whether the table is made now,
    /// and in use: the next UpdateIfChanged() then answers nothing new unless the settings have changed since.
    bool MakeTablePiece(double work);

    /// Whether a table is under way in pieces. Making a table whole, or changing the one in use, drops it.
    [[nodiscard]] bool IsMakingTable() const noexcept { return nextStep_ < kStepCount; }

    /// Drops the table under way in pieces, which the flags then ask for again.
    void StopTableInPieces();

    /// About how long what is left of the table under way in pieces takes to make, in nanoseconds of a present-day
    /// core; with none under way, or where the settings have changed since it started (`changedFlag`), as long as a
    /// table of the present settings takes, with what the flags ask for.
    [[nodiscard]] double GetTableWorkLeft() const noexcept;

    /// The most that any table takes to make, in the same unit.
    [[nodiscard]] static double GetLongestTableWork() noexcept;

    /// Goes back to the plain basic shape, default harmonics and a new seed, and recalculates. The shape position,
    /// the steps' levels and types and the points of all curves stay.
    void ResetToDefaults();

    /// Replaces the table by its normalised running sum, until the next recalculation. With `closeLoop`, a sum that
    /// does not return to its start is faded back to it over the second half.
    void IntegrateTable(bool closeLoop);

    /// Stretches the table over -1..1, until the next recalculation. A flat one becomes 0.
    void NormalizeTable();

    // Harmonics

    /// Switches to harmonics mode with the harmonics of a wave, which may be GetTable(), and recalculates.
    void ConvertToHarmonics(YWaveView wave);

    /// Fills `harmonics` from `sample` and `harmonicsGenerator`; RecalculateTable() makes them heard.
    /// A sample with a pitch also switches to harmonics mode.
    void GenerateHarmonics();

    /// See YHarmonicsGenerator::Randomize(). GenerateHarmonics() applies the result.
    void RandomizeHarmonics(double amount) noexcept { harmonicsGenerator.Randomize(amount); }

    // Storage. The caller keeps other threads from changing the settings.

    void SaveToXml(YXMLItem& element);

    /// Ends with RecalculateTable(). Damaged data throws YException and leaves the table as it was.
    void LoadFromXml(const YXMLItem& element);

private:
    void Serialize(YXMLArchive archive);
    void ComposeShape();
    void ComposeOverEnvelope();
    void ComposeOverBasicShape();
    void RenderBasicShape(YWave& wave) const noexcept;
    void RenderEnvelope(YWave& wave);
    void Smooth(double amount);
    void TakeHarmonicsFrom(YWaveView wave) noexcept;

    // A table is made in steps: new harmonics where they are asked for, the wave composed, each operation, the
    // smoothing, and the normalisation that puts it in use. RecalculateTable() runs them all at once.
    static constexpr int kGenerateStep = 0;
    static constexpr int kComposeStep = 1;
    static constexpr int kFirstOperationStep = 2;
    static constexpr int kSmoothStep = kFirstOperationStep + YShapeOperations::kStepCount;
    static constexpr int kFinishStep = kSmoothStep + 1;
    static constexpr int kStepCount = kFinishStep + 1;

    void MakeTableWhole(bool generatesHarmonics);
    void StartTable(bool generatesHarmonics) noexcept;
    void MakeStep(int step);
    void ComposeTable();
    void FinishTable();
    void GenerateHarmonicsNow();
    [[nodiscard]] double GetStepWork(int step, bool generatesHarmonics) const noexcept;
    /// Whether the table under way in pieces has new harmonics still to generate.
    [[nodiscard]] bool GeneratesHarmonicsAhead() const noexcept
    {
        return IsMakingTable() && generatesHarmonics_ && nextStep_ <= kGenerateStep;
    }
    /// Before anything else uses the work space: drops a table under way in pieces, and asks for it again where
    /// `asksAgain`, or where it was to generate harmonics first, which a table made whole in its place does not.
    void DropTableInPieces(bool asksAgain) noexcept;

    YWaveTable table_;
    bool isIntegrated_ = false;
    std::atomic<bool> madeAhead_ = false; ///< by MakeTableAhead(), since the last UpdateIfChanged()
    int nextStep_ = kStepCount;           ///< of the table under way; kStepCount where none is
    bool generatesHarmonics_ = false;     ///< the table under way starts with new harmonics
    double pieceWork_ = 0.0;              ///< what the pieces made so far left unspent

    YLock ownLock_;
    std::atomic<YSynchronizer*> lock_ = &ownLock_;

    // Work space, under the lock
    YWave wave_{};
    YWave scratch_{};
    YEnvelopeComputer computer_;
    YGaussianFilter smoothingFilter_;
    YRealFFT transform_;
    YHarmonicsGenerator::Factors harmonicsFactors_;
};
