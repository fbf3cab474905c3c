// Internal split of a TDateTime into a day number and the millisecond of the
// day, shared by the calendar routines and the date texts. The split rounds to
// the millisecond once, so that date and time never disagree near midnight.
#pragma once

#include <cstdint>

#include "platform/rtl/datetime.h"

namespace rtl_detail {

struct SplitTime {
  int64_t day = 0;  // days since 1899-12-30
  int ms = 0;       // 0 .. 86399999
};

SplitTime Split(TDateTime value);  // EConvertError when out of range
void CivilFromDays(int64_t day, int& year, int& month, int& dom);
int64_t DayNumber(int year, int month, int day);

}  // namespace rtl_detail
