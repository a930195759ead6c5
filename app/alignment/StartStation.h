#pragma once
// The IP page's start-station box ("edIPSSta"): the station of BP, read before the table is laid.

#include <QString>
#include <optional>

namespace ipgrid {

// The station (m) the box's text gives, by the strict conversion; nullopt when it is empty or no
// number, with message set to what the box must hold (Korean, UTF-8).
[[nodiscard]] std::optional<double> ReadStartStation(const QString& text, QString& message);

} // namespace ipgrid
