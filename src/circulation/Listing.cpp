#include "circulation/Listing.h"

#include "circulation/Listings.h"

namespace circulation {

QStringList Listing::savedFileLines() const {
    return listings::savedFileLines(heading, header, lines);
}

QString Listing::savedFileName() const {
    return listings::savedFileName(heading);
}

} // namespace circulation
