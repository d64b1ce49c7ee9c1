/*
 * Picks the band bounds for a sample rate out of constant tables. The result refers to static
 * storage, so BitCounter can keep the reference for as long as it lives.
 */
#include "mp3enc/huffman/scalefactor_bands.h"

namespace mp3enc {
namespace {

constexpr BandBounds bounds_8000{0,   12,  24,  36,  48,  60,  72,  88,  108, 132, 160, 192,
                                 232, 280, 336, 400, 476, 566, 568, 570, 572, 574, 576};
constexpr BandBounds bounds_22050{0,   6,   12,  18,  24,  30,  36,  44,  54,  66,  80, 96,
                                  116, 140, 168, 200, 238, 284, 336, 396, 464, 522, 576};
constexpr BandBounds bounds_24000{0,   6,   12,  18,  24,  30,  36,  44,  54,  66,  80, 96,
                                  114, 136, 162, 194, 232, 278, 332, 394, 464, 540, 576};
constexpr BandBounds bounds_32000{0,  4,   8,   12,  16,  20,  24,  30,  36,  44,  54, 66,
                                  82, 102, 126, 156, 194, 240, 296, 364, 448, 550, 576};
constexpr BandBounds bounds_44100{0,  4,  8,   12,  16,  20,  24,  30,  36,  44,  52, 62,
                                  74, 90, 110, 134, 162, 196, 238, 288, 342, 418, 576};
constexpr BandBounds bounds_48000{0,  4,  8,   12,  16,  20,  24,  30,  36,  42,  50, 60,
                                  72, 88, 106, 128, 156, 190, 230, 276, 330, 384, 576};

} // namespace

const BandBounds& scalefactor_bands(int sample_rate)
{
    switch (sample_rate) {
    case 8000:
        return bounds_8000;
    case 24000:
        return bounds_24000;
    case 32000:
        return bounds_32000;
    case 44100:
        return bounds_44100;
    case 48000:
        return bounds_48000;
    default: // 11025, 12000 and 16000 Hz have the same bands as 22050 Hz.
        // A rate without a case of its own ends up here as well, with no error.
        return bounds_22050;
    }
}

} // namespace mp3enc
