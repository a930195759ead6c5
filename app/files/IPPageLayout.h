#pragma once
// What a reader does to the IP page before it puts a table of some IP type into it: the page's
// own type question (asked before anything changes), and the page's layout for the type (the
// combo box, its Tag, the grid's columns and titles, the page not computed), as choosing the
// type on the page does.

class TF1;

namespace ippage {

// True when a table of type may replace the page's: the page already has that type, its table
// holds fewer than four filled cells, or the user answers Yes to the type question.
bool MayTakeType(TF1& form, int type);

// Lays the page out for type (0 to 2) and empties the table.
void LayOut(TF1& form, int type);

} // namespace ippage
