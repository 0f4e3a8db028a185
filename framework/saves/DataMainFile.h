#pragma once
// The file format of "DataMain.bin": the runtime's generic dictionary from DataMainPeremen to the
// stored pair `DataMainManager+ST` (the boxed value `v` and the check code `s`).
#include <optional>
#include <span>
#include <vector>

#include "framework/saves/DataMain.h"
#include "framework/saves/RotatingSaveFile.h"

namespace zonehold {

std::vector<uint8_t> WriteDataMainFile(const DataMainTable& table);
/// The table a stream holds; null when it holds anything else (another root or value type, a key
/// twice, a member missing or of the wrong kind). A stored value of a kind the store never writes
/// reads back as none, and so as the key's default.
std::optional<DataMainTable> ReadDataMainFile(std::span<const uint8_t> bytes);
SaveCodec<DataMainTable> DataMainFileCodec();

}  // namespace zonehold
