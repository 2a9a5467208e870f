#pragma once
// OLE compound files (the container of a legacy .xls workbook, and of an .xlsx package saved with
// a password), read by this program's own code: the outside reader of .xls workbooks passes over
// some records, and cannot tell an encrypted package from a workbook.
//
//   if (IsCompoundFile(bytes) && CompoundFileHasStream(bytes, "EncryptedPackage")) refuse();
//   const std::string book = CompoundFileStream(bytes, {"Workbook", "Book"});

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Little-endian numbers of a file's bytes at `at`; all bits set past its end.
std::uint16_t LittleEndian16(const std::string& bytes, std::size_t at);
std::uint32_t LittleEndian32(const std::string& bytes, std::size_t at);

// Whether the bytes start with a compound file's signature.
bool IsCompoundFile(std::string_view bytes);

// The first stream of the file (at any depth of its storages) named one of `names`, whole; empty
// when there is none or it cannot be read whole (a sector chain that loops or leaves the file).
std::string CompoundFileStream(const std::string& file, std::initializer_list<std::string_view> names);

// Whether the file holds a stream of that name.
bool CompoundFileHasStream(const std::string& file, std::string_view name);

// A package saved with a password: a compound file holding the encrypted package and how it was
// encrypted, which no workbook holds.
bool IsEncryptedPackage(const std::string& file);
