#include "state/state.h"

std::string HexByte(int value) {
    static const char Digits[] = "0123456789ABCDEF";
    return {Digits[(value >> 4) & 15], Digits[value & 15]};
}
