#include "engine/store/Utf8.h"

namespace engine {

bool isValidUtf8(std::string_view text) {
    const auto* byte = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = byte + text.size();
    while (byte < end) {
        const unsigned char lead = *byte++;
        if (lead < 0x80) continue;
        // The length of the sequence and the range its second byte must fall in, which rules
        // out overlong forms, surrogates and code points above U+10FFFF.
        int more = 0;
        unsigned char low = 0x80, high = 0xbf;
        if (lead >= 0xc2 && lead <= 0xdf)
            more = 1;
        else if (lead == 0xe0)
            more = 2, low = 0xa0;
        else if (lead == 0xed)
            more = 2, high = 0x9f;
        else if (lead >= 0xe1 && lead <= 0xef)
            more = 2;
        else if (lead == 0xf0)
            more = 3, low = 0x90;
        else if (lead >= 0xf1 && lead <= 0xf3)
            more = 3;
        else if (lead == 0xf4)
            more = 3, high = 0x8f;
        else
            return false;
        if (end - byte < more || *byte < low || *byte > high) return false;
        for (int i = 1; i < more; ++i)
            if ((byte[i] & 0xc0) != 0x80) return false;
        byte += more;
    }
    return true;
}

}  // namespace engine
