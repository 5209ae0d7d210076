// One mode's progress record inside the player document: integers are taken, anything else
// leaves the value as it was, and the written record reads back the same.
#include "Engine/User/UserData.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UserData record;
    record.parseJson(fuzz::asText(data, size));
    UserData copy;
    copy.parseJson(record.toJson());
    FUZZ_CHECK(copy.level == record.level && copy.hint == record.hint && copy.refresh == record.refresh &&
               copy.score == record.score);
    return 0;
}
