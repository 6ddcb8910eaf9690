#pragma once

#include <QString>

namespace db {
class Connection;
}

// The start-up check: counts the catalogue and says what a failure means.
struct DatabaseCheck {
    enum class Outcome {
        Counted,          // count holds the number of catalogue rows
        NotConnected,     // the data source is missing or broken: create it
        NoCatalogueTable, // the file is not a library database
        OtherFailure,     // nothing to say: start-up goes on with the count it had
    };
    Outcome outcome = Outcome::OtherFailure;
    int count = 0;
    QString failure; // what the database layer said, when not Counted
};

DatabaseCheck checkDatabase(db::Connection& connection);
