#pragma once

#include <QDate>
#include <QStringList>

class QComboBox;

// Month, year and day pickers: drop-down lists with fixed items. A month picker lists the
// month names in order (item i is month i + 1); a year picker lists consecutive years in
// ascending order (item i is the first year + i); a day picker lists "1" to "31".
namespace pickers {

// Write_Months: replaces the items by the 12 names and selects the preset month (1..12).
void fillMonths(QComboBox* picker, const QStringList& monthNames, int presetMonth);
// Write_Years: replaces the items by firstYear..lastYear and selects the preset year. A preset
// outside the range selects the nearer end and returns false.
bool fillYears(QComboBox* picker, int firstYear, int lastYear, int presetYear);
// WriteDates: replaces the items by "1".."31" and selects the preset day (1..31).
void fillDays(QComboBox* picker, int presetDay);

// The first day of the chosen month and year (1 March 2004 for March, 2004); invalid when a
// picker has no choice.
QDate dateOf(const QComboBox* month, const QComboBox* year);
// The chosen day of the chosen month and year; invalid when it forms no date (31 April).
QDate dateOf(const QComboBox* day, const QComboBox* month, const QComboBox* year);

// Selects the month and year of a date. When the year lies outside the year picker's range,
// the year picker keeps its selection and the result is false.
bool showDate(QComboBox* month, QComboBox* year, const QDate& date);

} // namespace pickers
