// Any bytes given to the bitmap decoder either decode to a picture of the size its header
// states or fail with one of the decoder's two errors; nothing else may happen.
#include "BmpDecoder.h"
#include "Exception.h"

#include <cstddef>
#include <cstdint>

namespace {
constexpr std::uint64_t MaxFuzzPixels = 1u << 20;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        // A lower pixel limit than the program's keeps every run fast; the limit checks are
        // the same code either way.
        const DecodedBitmap bitmap = DecodeBitmap({data, size}, MaxFuzzPixels);
        if (bitmap.Width <= 0 || bitmap.Height <= 0 || bitmap.Width > MaxBitmapSide || bitmap.Height > MaxBitmapSide ||
            bitmap.Pixels.size() != static_cast<std::size_t>(bitmap.Width) * static_cast<std::size_t>(bitmap.Height))
            __builtin_trap();
    } catch (const EInvalidGraphic&) {
    } catch (const EReadError&) {
    }
    return 0;
}
