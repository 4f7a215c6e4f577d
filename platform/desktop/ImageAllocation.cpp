#include "desktop/ImageAllocation.h"

#include <QImageReader>

namespace platform {

void setImageAllocationLimit() { QImageReader::setAllocationLimit(IMAGE_ALLOCATION_LIMIT_MB); }

} // namespace platform
