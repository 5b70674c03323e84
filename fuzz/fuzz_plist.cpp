// A bundle's Info.plist, read by the portal for its own version and for running applications.
#include "fuzzsupport.h"
#include "platform/plist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    (void)Plist::parse(Fuzz::bytes(data, size));
    return 0;
}
