#pragma once
// The record of which IP and VIP tables the road was last laid from. The pages that lay a road
// from a table keep the pair here (TF1::KeepLaidTables); a project save asks which tables are
// still as laid and marks the file so that its open compares them with the stored road
// (TableAgreement.h). The record knows the project file's form only: neither the pages nor the
// project reader are reached through it.

#include <cstdint>
#include <string>

#include "roadcore/ProjectFile.h"

namespace laidtables {

class TLaidTables {
public:
    // The IP table with the plan (ip) or the VIP table with the profile (vip), as project holds
    // them, were laid from one another just now.
    void Keep(const projectfile::TProject& project, bool ip, bool vip);
    // No table is known to have laid that part of the road (a table that cannot be stored).
    void Forget(bool ip, bool vip);
    // The marks a save of project carries (projectfile::IPTableLaid, VIPTableLaid): each table
    // with its road part still as they were laid, a table with no rows never.
    [[nodiscard]] std::uint8_t Marks(const projectfile::TProject& project) const;

private:
    // The bytes that stand for a table and the road part laid from it: equal bytes, equal pair.
    std::string FIP, FVIP;
};

} // namespace laidtables
