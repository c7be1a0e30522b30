// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringList>

namespace vr::csv {

// One record of a CSV file as RFC 4180 writes it: the fields in UTF-8, separated by commas,
// ended by CR LF. A field holding a comma, a double quote, a CR or a LF goes between double
// quotes, its own double quotes doubled; any other field goes as it is (an empty one too).
QByteArray registro(const QStringList& campos);

} // namespace vr::csv
