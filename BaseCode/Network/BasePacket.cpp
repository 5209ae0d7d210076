/*
 * Writes and reads the header fields in one order, which both methods must share: command,
 * controller, aux code.
 */
#include "Network/BasePacket.h"

void BasePacket::packHeader() {
    putInt(static_cast<uint32_t>(commandId));
    put(controllerId);
    putShort(static_cast<uint16_t>(auxCode));
}

void BasePacket::unpackHeader() {
    commandId = static_cast<int32_t>(getInt());
    controllerId = get();
    auxCode = static_cast<int16_t>(getShort());
}
