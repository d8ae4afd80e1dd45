/*
 * Takes one local clock reading and cuts its milliseconds to hundredths: 987 gives 98.
 */
#include "windows/local_time.h"

#include <windows.h>

namespace pavis {

TimeOfDay localTimeOfDay() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {now.wHour, now.wMinute, now.wSecond, now.wMilliseconds / 10};
}

}  // namespace pavis
