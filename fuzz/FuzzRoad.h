#pragma once
// What the fuzz targets of the project codecs do with decoded records: hand every plan and
// profile record to the road's adders, as the readers do, and compute the road's lengths. A
// record an adder refuses is passed over; none may do harm.

#include <vector>

#include "roadcore/ProjectFile.h"
#include "roadcore/TRoad.h"

inline void LayRecords(const std::vector<projectfile::THRecord>& plan,
                       const std::vector<projectfile::TVRecord>& profile) {
    roadcore::TRoad road;
    for (const projectfile::THRecord& h : plan)
        static_cast<void>(projectfile::AddPlanRecord(road, h)); // a refused record is passed over
    for (const projectfile::TVRecord& v : profile)
        static_cast<void>(projectfile::AddProfileRecord(road, v)); // likewise
    road.CalcLength();
}
