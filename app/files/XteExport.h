#pragma once
// The steps of the cross-section template export that need no window: the table of every piece
// of the road's sections, the grouping of its rows, the templates and station ranges, the files'
// bytes, and writing them all or none. TF1::pmXteXSelClick (XteExport.cpp) checks, asks and shows
// around them; the templates' format and the table's checks are XteTemplate.h.

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "XteTemplate.h"
#include "platform/win/SaveFailure.h"

namespace roadcore {
class TRoad;
}

namespace xte {

// A row of GridXS2: template number and station text.
struct TIdRow {
    int Id;
    QString Sta;
};

// What the export writes and shows: one template per group (named by its number, in the order of
// the numbers), the station ranges, and GridXS2's rows sorted by station.
struct TExport {
    std::vector<CXTemp> Templates;
    std::vector<CSelXTemp> Ranges;
    std::vector<TIdRow> Rows;
};

// One file of the export: its path and its bytes.
struct TOutFile {
    QString Path;
    std::string Bytes;
};

// The table shown (the page's GridXS, its lane lists offering leftItems and rightItems lanes)
// holds what a refill from the road would put there, numbers written alike counting as equal
// ("3.50" and "3.5"): no edit awaits its apply.
bool TableShowsRoad(const platform::TAdvStringGrid& shown, const roadcore::TRoad& road, int leftItems,
                    int rightItems);

// The cross-slope table of the road with a column for every piece of its sections (the page's
// table shows two lanes a side at most), rows as the page's refill makes them.
void FillTableOfRoad(const roadcore::TRoad& road, platform::TAdvStringGrid& table);

// The steps of the road's pieces for the rows of its table (FillTableOfRoad): the section of the
// row's side at the row's station (within a millimetre, as the refill matches them).
TStepOf StepsOfRoad(const roadcore::TRoad& road, const platform::TAdvStringGrid& table);

// Rows 1 to lastRow of the table with their template numbers (GroupRows), in row order.
std::vector<TIdRow> GroupedRows(const platform::TAdvStringGrid& table, int lastRow, const TStepOf& stepOf);

// The templates of the grouped rows and the ranges that assign them to stations: the first range
// starts 0.001 m before the first station, each ends at its row's station and the next starts
// there.
TExport BuildExport(const platform::TAdvStringGrid& table, std::vector<TIdRow> rows, const TStepOf& stepOf);

// The files beside the selection file selPath: each template as "<base>_<number>.XTE" (a file
// already there keeps the case of its extension), then the selection file, the templates and
// ranges named "<base>_<number>". False when a name or the folder has no code page 949 form.
bool ExportFiles(const TExport& e, const QString& selPath, std::vector<TOutFile>& files);

// The names of the template files (all files but the last) already there.
QStringList ExistingTemplates(const std::vector<TOutFile>& files);

// Writes every file or none: when one cannot be written, the files written before it get back
// what they held (or go, when they were not there) and the answer is that file's failure.
platform::TSaveResult WriteAllOrNone(const std::vector<TOutFile>& files);

} // namespace xte
