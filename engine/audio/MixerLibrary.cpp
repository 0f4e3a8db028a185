// SDL2_mixer is opened when sound is first asked for (see engine/platform/LazyLibrary.h): a run
// without sound never loads it, nor the codec libraries it pulls in.
#include <SDL_mixer.h>

#include "engine/platform/LazyLibrary.h"

namespace {
engine::LazyLibrary mixer("libSDL2_mixer-2.0.so.0", [](const char* why) { SDL_SetError("%s", why); });
}  // namespace

ZH_LAZY_FORWARD(mixer, int, Mix_OpenAudio, (int frequency, Uint16 format, int channels, int chunksize),
                (frequency, format, channels, chunksize), -1)
ZH_LAZY_FORWARD(mixer, int, Mix_QuerySpec, (int* frequency, Uint16* format, int* channels),
                (frequency, format, channels), 0)
ZH_LAZY_FORWARD(mixer, int, Mix_AllocateChannels, (int numchans), (numchans), 0)
ZH_LAZY_FORWARD(mixer, Mix_Chunk*, Mix_QuickLoad_RAW, (Uint8 * mem, Uint32 len), (mem, len), nullptr)
ZH_LAZY_FORWARD(mixer, void, Mix_FreeChunk, (Mix_Chunk * chunk), (chunk), void())
ZH_LAZY_FORWARD(mixer, int, Mix_PlayChannel, (int channel, Mix_Chunk* chunk, int loops), (channel, chunk, loops), -1)
ZH_LAZY_FORWARD(mixer, int, Mix_Volume, (int channel, int volume), (channel, volume), 0)
ZH_LAZY_FORWARD(mixer, int, Mix_HaltChannel, (int channel), (channel), 0)
ZH_LAZY_FORWARD(mixer, int, Mix_Playing, (int channel), (channel), 0)
ZH_LAZY_FORWARD(mixer, Mix_Chunk*, Mix_GetChunk, (int channel), (channel), nullptr)
ZH_LAZY_FORWARD(mixer, void, Mix_CloseAudio, (void), (), void())
