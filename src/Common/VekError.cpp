#include "VekError.h"
