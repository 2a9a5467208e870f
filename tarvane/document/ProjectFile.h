#pragma once
// Reading and writing a whole project file.
//
//   CProjet project;
//   ResetProjectRecords(project);                  // a project is read into reset records
//   ReadReport report;
//   if (ReadProjectFile(project, path, report) < 0) show(report.error);      // refused: nothing read
//   else if (report.Damaged()) show(DescribeDamagedFile(name, report));     // read, with defaults kept
//
//   std::string error;
//   if (!WriteProjectFile(project, path, error)) show(error);               // the old file is intact
//
// The file is UTF-16 little-endian without byte-order mark, lines ended by a bare line feed: line 1
// "Tarvane V1.4.8", then the sections in a fixed order. Older files (8-bit, 27 older headers) are
// read with the layouts of their version. The readers and writers take the project as an argument
// and never touch the program's current project.
//
// Reals are read as doubles whatever their format in the file, then rounded as each field says: a
// value written with six decimals comes back exactly (a single-precision reading would turn 0.2 into
// 0.200000003 and lose the eighth significant digit of an elevation).

#include <cstddef>
#include <filesystem>
#include <string>

#include "tarvane/document/ReadReport.h"

class CProjet;

// Results of ReadProjectFile.
inline constexpr int kProjectReadOk = 0;
inline constexpr int kProjectRefused = -1;

// Largest project file read (a guard against opening a wrong, huge file).
inline constexpr std::size_t kMaxProjectFileBytes = std::size_t(256) << 20;

// Reads a project file held in memory into `project`, whose records the caller has reset. 0 when the
// file was read to its end (report.issues then lists what a damaged file could not give); -1 when the
// first line gives no known version (report.error says so, nothing else is read and the end-of-file
// steps are not run).
int ReadProjectFile(CProjet& project, std::string bytes, ReadReport& report);
// The same from a file; -1 also when the file cannot be read (report.error says why).
int ReadProjectFile(CProjet& project, const std::filesystem::path& path, ReadReport& report);

// The text of the project file for `project` in UTF-8, before its encoding: the user's texts stand on
// lines of their own, and no number in it is "nan" or "inf" (such a value is written 0).
std::string ProjectFileText(const CProjet& project);
// The bytes of the project file for `project`.
std::string WriteProjectFile(const CProjet& project);
// Saves `project` to `path` through a temporary file renamed over the target: a failure (reported in
// `error`, in the user's language) leaves the previous file as it was.
bool WriteProjectFile(const CProjet& project, const std::filesystem::path& path, std::string& error);
