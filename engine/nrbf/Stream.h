#pragma once
// Reading and writing a binary save stream: one root record graph, as the runtime's formatter
// writes it (header, libraries, class records with member types and shared metadata, arrays,
// strings with reuse, null runs, references; every record after the one that refers to it).
//
// Write reproduces the formatter's own spelling: the same record kinds, the same order (records
// referred to are written after their holder, breadth first) and the same ids, so a document that
// mirrors a runtime object graph gives the runtime's bytes.
//
// Read is strict and bounded: a truncated, oversized or malformed stream, an unknown record kind,
// a reference to nothing, a cycle of references, a member holding the wrong kind of record or a text
// that is not well-formed UTF-8 throws ReadError and nothing else. It never reserves what a count or length merely claims: every count
// is checked against the bytes that remain, and array elements are stored as they are read.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/nrbf/Document.h"

namespace engine::nrbf {

class ReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class WriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Records nested inside one another (structs in structs) deeper than this are refused.
inline constexpr int kMaxNesting = 64;

/// The stream of `doc` from its root (an object, array or string). Throws WriteError when the
/// document does not fit its own types (a primitive member holding a string, a missing root).
std::vector<uint8_t> Write(const Document& doc);
/// Appends the stream to `out` (which keeps its capacity for the next save); on a WriteError `out`
/// is left as it was.
void Write(const Document& doc, std::vector<uint8_t>& out);

/// The document held by `bytes`, or ReadError with a sentence that says what is wrong and where.
Document Read(std::span<const uint8_t> bytes);

}  // namespace engine::nrbf
