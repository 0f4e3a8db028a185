#pragma once
// The file format of "DataMain.bin": the runtime's generic dictionary from DataMainPeremen to the
// stored pair `DataMainManager+ST` (the boxed value `v` and the check code `s`). Like the record
// files it carries a check of its content after the stream's end record (engine/nrbf/StreamCheck.h):
// the per-value check codes miss a flipped boolean, float or letter, the stream's check does not. A
// file without one (an earlier build's, or the runtime's own) reads as it stands.
#include <optional>
#include <span>
#include <vector>

#include "framework/saves/DataMain.h"
#include "framework/saves/RotatingSaveFile.h"

namespace zonehold {

/// The table's stream, then its check.
std::vector<uint8_t> WriteDataMainFile(const DataMainTable& table);
/// The table a file's stream holds (a check after it is set aside, not judged: the codec's
/// `checkFault` judges it); null when it holds anything else (another root or value type, a key
/// twice, a member missing or of the wrong kind). A stored value of a kind the store never writes
/// reads back as none, and so as the key's default.
std::optional<DataMainTable> ReadDataMainFile(std::span<const uint8_t> bytes);
SaveCodec<DataMainTable> DataMainFileCodec();

}  // namespace zonehold
