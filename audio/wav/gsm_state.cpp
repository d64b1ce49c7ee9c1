/*
 * Makes libgsm coders in WAV49 mode, which gsm_destroy frees with their owner.
 */
#include "audio/wav/gsm_state.h"

#include <gsm.h>

namespace audio {

GSMState make_gsm_state()
{
    GSMState state(gsm_create(), gsm_destroy);
    int on = 1;
    gsm_option(state.get(), GSM_OPT_WAV49, &on);
    return state;
}

} // namespace audio
