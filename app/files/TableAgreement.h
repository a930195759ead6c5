#pragma once
// Whether a project file's IP and VIP tables agree with the plan and profile stored beside them.
// Only a file that says its road was laid from a table (projectfile::TablesLaid) is compared: a
// table changed after the last apply is saved without that mark, so a disagreement is damage to
// the file, named by its row. Which tables a save marks is LaidTables.h's record.

#include <QString>
#include <QStringList>
#include <vector>

#include "roadcore/ProjectFile.h"
#include "roadcore/ReadProgress.h"
#include "roadcore/TRoad.h"

namespace tableagree {

// Empty when the VIP rows are the polygon of the profile: BP at its start, each curve's VIP at
// its middle with the curve's length, each kink between two grade lines with no length, EP at its
// end, every station, elevation and length within TolConsistency. Otherwise the Korean text that
// names the first row that disagrees and by how much.
QString VIPTableFault(const std::vector<projectfile::TTableRow>& rows, const roadcore::TRoad& profile);

// Empty when the IP table (its type, start station and rows as their cells show them) lays the
// plan again: the same start and end stations, and every element's start, middle and end points
// of the table's plan within TolConsistency of the stored plan's points at those stations.
// Otherwise the Korean text that names the row whose curve group (or the straight before it)
// disagrees. The table is checked and read as the apply does (a row it refuses is named by its
// own message as well). The subway type's apply asks its own questions and is not laid again:
// its table is not compared (empty). progress, when given, is told how far the work has come (of
// IPTableFaultUnits).
QString IPTableFault(const projectfile::TIPTable& table, const std::vector<QStringList>& cells,
                     roadcore::TRoad& plan, const roadcore::TReadProgress& progress = {});
constexpr long long IPTableFaultUnits = 100;

} // namespace tableagree
