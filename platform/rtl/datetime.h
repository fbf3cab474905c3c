// Dates and times as the system counts them: `TDateTime` is the number of days
// since 1899-12-30, the fraction being the time of day.
#pragma once

using TDateTime = double;
