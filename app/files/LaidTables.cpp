#include "LaidTables.h"

namespace laidtables {

namespace {

// The table and its road part encoded alone: the project file's own bytes, so that what a save
// stores and what was laid compare exactly.
std::string Fingerprint(const projectfile::TProject& project, bool ip) {
    projectfile::TProject part;
    if (ip) {
        part.Plan = project.Plan;
        part.IP = project.IP;
    } else {
        part.Profile = project.Profile;
        part.VIP = project.VIP;
    }
    return projectfile::EncodeProject(part);
}

} // namespace

void TLaidTables::Keep(const projectfile::TProject& project, bool ip, bool vip) {
    if (ip) FIP = Fingerprint(project, true);
    if (vip) FVIP = Fingerprint(project, false);
}

void TLaidTables::Forget(bool ip, bool vip) {
    if (ip) FIP.clear();
    if (vip) FVIP.clear();
}

std::uint8_t TLaidTables::Marks(const projectfile::TProject& project) const {
    std::uint8_t marks = 0;
    if (!project.IP.Rows.empty() && !FIP.empty() && Fingerprint(project, true) == FIP)
        marks |= projectfile::IPTableLaid;
    if (!project.VIP.empty() && !FVIP.empty() && Fingerprint(project, false) == FVIP)
        marks |= projectfile::VIPTableLaid;
    return marks;
}

} // namespace laidtables
