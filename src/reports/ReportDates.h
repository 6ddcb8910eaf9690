#pragma once

#include <QDate>
#include <QString>

// The report window's date rules: which picker dates it accepts, the time passed since an
// issue, and the forms of the letter's date line.
namespace reports {

// A day, month (0 = January) and year of the pickers: refused are February after the 29th,
// 29 February of a year not divisible by 4 (the exact rule for the pickers' years 1980 to
// 2079) and the 31st of April, June, September and November.
bool isAcceptedDate(int day, int monthIndex, int year);

// The time since an issue in years of 365 days and months of 30: Y + "Y:" + M + "M:" + D + "D"
// (400 days: "1Y:1M:5D"; a date 5 days ahead: "-1Y:12M:0D"). "" for an invalid date.
QString timePassed(const QDate& issued, const QDate& today);

// "dd MMMM yyyy" (the defaults), "dd, MMMM yyyy" (at every start) and "dd,MMMM yyyy" (the
// sample), with the English month names.
enum class DateLineForm { Plain, Comma, CommaNoBlank };
QString datedLine(const QDate& today, DateLineForm form); // "Dated: " + the date

} // namespace reports
