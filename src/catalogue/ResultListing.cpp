#include "catalogue/ResultListing.h"

#include "common/Dates.h"

namespace catalogue {

ResultListing resultListing(const QList<SearchHit>& hits, bool dateLines) {
    ResultListing listing;
    listing.lines.reserve(hits.size());
    listing.keys.reserve(hits.size());
    for (const SearchHit& hit : hits) {
        const QString lead =
            dateLines ? (hit.published.isValid() ? dates::resultLineDate(hit.published) : QString())
                      : hit.documentId;
        listing.lines.append(lead + "  " + hit.title);
        listing.keys.append(hit.recordNo);
    }
    return listing;
}

} // namespace catalogue
