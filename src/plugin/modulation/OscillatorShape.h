#pragma once

class YSignalGenerator;
class YString;
class YXMLItem;

/// Loads a generator from the sub-item `name` of an effect's state. Older states have only a shape position, in the
/// attribute of that name; without either, the position stays and the drawn wave is switched off.
void LoadOscillatorShape(YSignalGenerator& generator, const YXMLItem& state, const YString& name);

/// A random position among the first nine basic shapes and their blends.
double DrawBasicShapePosition() noexcept;

/// Makes the generator play the plain basic shape at a position.
void ResetToBasicShape(YSignalGenerator& generator, double position);
