#pragma once
// The steps of the main window's project file operations that need no window: a file read and
// checked whole into what a reader may take, the cross slopes a road holds after taking a file's
// sections, and the IP and VIP tables gathered from their grids for a save. TF1::ReadProject and
// TF1::WriteProject (ProjectIO.cpp) ask, apply and show around them.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <string>
#include <vector>

#include "roadcore/ProjectFile.h"
#include "roadcore/ReadProgress.h"
#include "roadcore/TRoad.h"

namespace platform {
class TAdvStringGrid;
}

namespace projectio {

// A project file read whole: its blocks, its plan and profile built on scratch roads by the
// road's adders, and its IP and VIP tables as their cells show them (the row's name, then one
// cell per value, empty for NoValue).
struct TReadProject {
    projectfile::TProject File;
    roadcore::TRoad Plan, Profile;
    std::vector<QStringList> IPCells, VIPCells;
    // With Refused for a record that disagrees: the record and what disagrees; with
    // TablesDisagree the rows of the tables that do.
    std::string Refusal;
    std::uint8_t Disagreeing = 0; // with TablesDisagree: projectfile::IPTableLaid, VIPTableLaid
};

enum class TReadResult {
    Ok,
    Unreadable,   // the file cannot be opened, read or held in memory, or is larger than
                  // MaxProjectFileBytes
    WrongVersion, // another version's file
    Refused,      // short or damaged, a record the road refuses, or a name that is no code
                  // page 949 text
    TablesDisagree // whole and sound, but a table the file marks as the road's source no longer
                   // lays the stored road part: out is complete and may be taken without those
                   // tables (DropTables)
};

// Reads and checks the whole file, whatever part a reader takes of it, into out (a new one). out
// is complete only with Ok (or TablesDisagree); nothing but out changes.
// progress, when given, is told how far the records are added and the tables compared.
TReadResult ReadProjectFile(const QString& path, TReadProject& out, const roadcore::TReadProgress& progress = {});

// The checks an open applies to a decoded project (out.File): every plan and profile record
// through the road's adders and the element check (onto out.Plan and out.Profile, which start
// empty), the table names, and the marked tables against the stored road. A save runs them on
// the bytes it is about to write, so that it never writes what its open refuses. progress as
// ReadProjectFile's.
TReadResult CheckProject(TReadProject& out, const roadcore::TReadProgress& progress = {});

// What the project open would refuse in the bytes a save is about to write: the element record
// or row and what disagrees, "" when the open takes them. The plan, profile and tables are
// checked as CheckProject checks them (the cross slopes are the road's own, which its adders
// took). A marked table that no longer lays the stored road loses its mark in bytes: the table
// is saved as one the road was not laid from, and the file opens without a question.
std::string RefusalBeforeSave(std::string& bytes);

// The file as if it held none of the given tables (projectfile::IPTableLaid, VIPTableLaid), and
// no mark for them.
void DropTables(TReadProject& out, std::uint8_t tables);

// A table's rows as their cells show them. False when a name is no code page 949 text: shown
// empty, the name would end the table at its row when the project is saved again.
bool TableCells(const std::vector<projectfile::TTableRow>& rows, std::vector<QStringList>& cells);

// The cross slopes of a road that takes a file's sections, built on the empty scratch road
// slopes: the file's alone when they replace the road's, otherwise the road's followed by the
// file's. False at the first section the road's adders refuse.
bool BuildSlopes(const roadcore::TRoad& road, const projectfile::TProject& file, bool replace,
                 roadcore::TRoad& slopes);

// The IP table's rows as stored: the rows up to the first one whose name, N or E is empty, each
// with its name and one value per column after it (NoValue for an empty cell). The VIP table's
// rows: up to the first one whose station or elevation is empty, each with its three values.
// Both throw Exception for a name without code page 949 form or a cell that is no number.
std::vector<projectfile::TTableRow> IPRows(const platform::TAdvStringGrid& grid);
std::vector<projectfile::TTableRow> VIPRows(const platform::TAdvStringGrid& grid);

// Why the tables cannot be saved as they are shown, naming the cell, or empty: an IP row below
// the first with a point but no name (the stored table would end above it, so the rows after it
// would be lost; the apply refuses such a table too), or a name of a stored row without code page
// 949 form.
QString TableSaveFault(const platform::TAdvStringGrid& ipGrid, const platform::TAdvStringGrid& vipGrid);

} // namespace projectio
