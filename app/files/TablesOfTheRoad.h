#pragma once
// The IP and VIP tables after an open. A table is the road's source only while it lays the road's
// plan or profile: an open that replaces the plan (or the profile) and reads no table for it takes
// the old road's table with it, unless that table lays the new plan as well; a table an open
// showed that does not lay the road keeps its rows, but no computed state and no polygon. So no
// save writes one road's table beside another road's plan.

class TF1;

namespace roadtables {

// What an open changed: Plan and Profile, the parts it replaced; IPTable and VIPTable, whether the
// page's table was replaced by the file's (an empty one included), the IP page's state already
// computed by the reader; IPLaid, the file says its IP table laid its plan and the open compared
// them.
struct TOpened {
    bool Plan = false, IPTable = false, IPLaid = false;
    bool Profile = false, VIPTable = false;
};

// Settles the IP page (table, IPCalcState, the IP records, the laid polygon and the laid table's
// fingerprint) and the VIP table after an open, as above. Draws nothing.
void SettleTables(TF1& form, const TOpened& opened);

} // namespace roadtables
