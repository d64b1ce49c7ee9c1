// The installed decoder once more, compiled so that the fuzzer and AddressSanitizer see into it.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
