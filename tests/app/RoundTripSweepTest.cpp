// Roads laid through the pages as a user types them, saved in every file the program writes for
// them (the project file, the plan and profile text files of the element pages, the IP table with
// its plan file and the VIP table with its profile file) and opened again from the files listed
// for their kind. Every apply lays its road without a word, every save says only that it saved,
// every open lays the road again without a word, within 0.1 mm as the files' decimals give it
// (plan points, elevations and cross slopes at every element end and every 20 m). Before each
// open the pages it fills are reset, so an open that lays nothing cannot pass for one that laid
// the same road.
//
// The roads (RoundTripSweep.h), listed before the first is laid, and the files each is opened
// from:
// - IP chains of simple curves, clothoids (symmetric and asymmetric) and corners without a curve,
//   IPs typed to cm, mm and 0.1 mm, with straights of 0.5 m to 100 m between the curves (clothoid
//   IPs with A2 empty among them, also before a simple curve); egg-shaped
//   IP chains (R1 - egg - R2), the worked chain scaled, turned and mirrored; cubic-parabola chains:
//   the project, the profile text, the IP and VIP tables, and the plan text for the cubic chains
//   to cm and mm, the egg chains and the chains with one-sided clothoids to mm;
// - subway chains of one IP (design radius, transition, offsets and gauge, the IP's station as its
//   leg gives it), typed to cm, mm and 0.1 mm: every file (the IP file is the subway IP report);
// - element tables of a circle within 1 degree of a half turn (R 30 to 1950), first with a
//   straight after it, in the middle between two straights, and last after a straight, typed to
//   mm and to 4 decimals: every file;
// - profiles from the vertical element table on a straight: grade lines of 100 m to 3 km with
//   grades typed to 2 and 3 decimals as reports print them, stations and elevations to mm: every
//   file;
// - VIP tables whose grade breaks lie at the end of the curve before or the start of the next:
//   the project, the plan text, the IP and VIP tables;
// - cross slopes of two lanes a side at two to four stations: the project, the profile text, the
//   IP and VIP tables.

#include "RoundTripSweep.h"

namespace {

using namespace roundtrip;

TEST_F(RoundTrip, EveryRoadThePagesLayOpensAgainFromEveryFileItIsSavedIn) {
    Sweep({IPChainRoads(), EggChainRoads(), CubicChainRoads(), SubwayChainRoads(), HalfTurnRoads(0),
           HalfTurnRoads(1), HalfTurnRoads(2), ProfileRoads(), VIPTableRoads(), CrossSlopeRoads()},
          {
              {"IP chains to 2 decimals", fProject | fProfileText | fIPTable | fVIPTable},
              {"IP chains to 3 decimals", fProject | fProfileText | fIPTable | fVIPTable},
              {"IP chains to 4 decimals", fProject | fProfileText | fIPTable | fVIPTable},
              {"IP chains with one-sided clothoids to 2 decimals", fProject | fProfileText | fIPTable | fVIPTable},
              {"IP chains with one-sided clothoids to 3 decimals", fEveryFile},
              {"IP chains with one-sided clothoids to 4 decimals", fProject | fProfileText | fIPTable | fVIPTable},
              {"egg chains to 2 decimals", fEveryFile},
              {"egg chains to 3 decimals", fEveryFile},
              {"egg chains to 4 decimals", fEveryFile},
              {"cubic chains to 2 decimals", fEveryFile},
              {"cubic chains to 3 decimals", fEveryFile},
              {"cubic chains to 4 decimals", fProject | fProfileText | fIPTable | fVIPTable},
              {"subway chains to 2 decimals", fEveryFile},
              {"subway chains to 3 decimals", fEveryFile},
              {"subway chains to 4 decimals", fEveryFile},
              {"half-turn circles first", fEveryFile},
              {"half-turn circles in the middle", fEveryFile},
              {"half-turn circles last", fEveryFile},
              {"profiles with grades to 2 decimals", fEveryFile},
              {"profiles with grades to 3 decimals", fEveryFile},
              {"VIP tables with breaks at curve ends", fProject | fPlanText | fIPTable | fVIPTable},
              {"cross slopes", fProject | fProfileText | fIPTable | fVIPTable},
          });
}

} // namespace
