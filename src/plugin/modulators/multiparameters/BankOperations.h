#pragma once

class YMultiParameter;

// What the bank page does to a multiparameter's bank tables. Each takes the multiparameter's lock, and changes only the
// banks in use, 0 to the bank count - 1; the value and the targets' parameters stay where they are.

/// The value at which a multiparameter stands on bank `bank`, from 0 for the first to 1 for the last.
double GetBankPosition(const YMultiParameter& multiParameter, int bank);

/// Reorders the banks so that the target at `keyTarget` rises from bank to bank, or falls with `descending`. Every
/// other target's values move with it.
void SortBanks(YMultiParameter& multiParameter, int keyTarget, bool descending);

/// The last bank becomes the first, and so on.
void ReverseBanks(YMultiParameter& multiParameter);

/// Takes bank `from` out of every target's table and puts it in at `to`; those between move up or down by one.
void MoveBank(YMultiParameter& multiParameter, int from, int to);

/// Stores every target parameter's present position as bank `bank`.
void SaveBank(YMultiParameter& multiParameter, int bank);
