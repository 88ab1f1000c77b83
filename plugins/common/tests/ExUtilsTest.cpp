#include "plugins/common/ExFormat.h"
