// What the leak checker may ignore: the GL driver keeps allocations for the whole process.
#include "support/LeakSuppressions.h"
